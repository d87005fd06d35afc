/*
 * Opens an X connection, creates an unmapped window on it and makes that window the owner of the
 * named selection. Ownership lasts as long as the connection: closing it destroys the window,
 * which leaves the selection without this owner.
 */
#include "ownerconnection.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace ts::test {

OwnerConnection::OwnerConnection(const char* selection) : m_connection(xcb_connect(nullptr, nullptr))
{
    // Even a failed connection must be disconnected, and the destructor will not do it after a
    // throw.
    if (xcb_connection_has_error(m_connection) != 0) {
        xcb_disconnect(m_connection);
        throw std::runtime_error("no X connection");
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    m_window = xcb_generate_id(m_connection);
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t owned = atom(selection);
    xcb_set_selection_owner(m_connection, m_window, owned, XCB_CURRENT_TIME);
    // A round trip, so the ownership is in place before the caller goes on.
    std::free(xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, owned), nullptr));
}

OwnerConnection::~OwnerConnection()
{
    xcb_disconnect(m_connection);
}

// Creates the atom if the server does not know the name yet. A failed request gives XCB_ATOM_NONE,
// and freeing the null reply is harmless.
xcb_atom_t OwnerConnection::atom(const char* name) const
{
    auto* reply =
        xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t value = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return value;
}

} // namespace ts::test
