#include "silentowner.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace ts::test {

SilentOwner::SilentOwner(const char* selection) : m_connection(xcb_connect(nullptr, nullptr))
{
    if (xcb_connection_has_error(m_connection) != 0) {
        xcb_disconnect(m_connection);
        throw std::runtime_error("no X connection");
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    m_window = xcb_generate_id(m_connection);
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    auto* reply = xcb_intern_atom_reply(m_connection,
                                        xcb_intern_atom(m_connection, 0, std::strlen(selection), selection), nullptr);
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    xcb_set_selection_owner(m_connection, m_window, atom, XCB_CURRENT_TIME);
    // A round trip, so the ownership is in place before the caller goes on.
    std::free(xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, atom), nullptr));
}

SilentOwner::~SilentOwner()
{
    xcb_disconnect(m_connection);
}

bool SilentOwner::wasAsked()
{
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST) {
            m_asked = true;
        }
        std::free(event);
    }
    return m_asked;
}

} // namespace ts::test
