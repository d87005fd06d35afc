/*
 * Opens a connection of its own to the X server and wraps the few requests made on it. A failed
 * open leaves the connection null, and the request methods pass it on unchecked, so isOpen() has
 * to be asked first. Requests block until their reply is there; waitForEvent alone keeps to a
 * deadline.
 */
#include "platform/x11/xcbconnection.h"

#include <cstring>
#include <poll.h>

namespace ts::platform {

XcbConnection::XcbConnection()
{
    xcb_connection_t* connection = xcb_connect(nullptr, &m_screenNumber);
    // xcb_connect returns a connection object even when it fails, and that object still has to be
    // freed with xcb_disconnect.
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        return;
    }
    m_connection = connection;
}

XcbConnection::~XcbConnection()
{
    if (m_connection != nullptr) {
        xcb_disconnect(m_connection);
    }
}

xcb_window_t XcbConnection::rootWindow() const
{
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int i = 0; i < m_screenNumber && it.rem > 0; ++i) {
        xcb_screen_next(&it);
    }
    return it.rem > 0 ? it.data->root : xcb_window_t{XCB_WINDOW_NONE};
}

xcb_atom_t XcbConnection::atom(const char* name) const
{
    // With 0 the server creates an atom it does not know yet, so XCB_ATOM_NONE means that the
    // request failed.
    const auto cookie = xcb_intern_atom(m_connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    const XcbPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(m_connection, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_window_t XcbConnection::selectionOwner(xcb_atom_t selection) const
{
    const auto cookie = xcb_get_selection_owner(m_connection, selection);
    const XcbPtr<xcb_get_selection_owner_reply_t> reply(xcb_get_selection_owner_reply(m_connection, cookie, nullptr));
    return reply ? reply->owner : xcb_window_t{XCB_WINDOW_NONE};
}

XcbPtr<xcb_generic_event_t> XcbConnection::waitForEvent(std::chrono::steady_clock::time_point deadline) const
{
    for (;;) {
        if (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            return XcbPtr<xcb_generic_event_t>(event);
        }
        if (xcb_connection_has_error(m_connection) != 0) {
            return nullptr;
        }
        // Worked out anew on each turn, since poll can wake before a whole event is there; a rest
        // below one millisecond counts as none.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return nullptr;
        }
        pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        ::poll(&fd, 1, static_cast<int>(left.count()));
    }
}

} // namespace ts::platform
