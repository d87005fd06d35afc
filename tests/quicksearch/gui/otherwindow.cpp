/*
 * Opens a separate X connection, creates a window on the first screen, names and maps it. The
 * object owns the connection, and closing it makes the server destroy the window.
 */
#include "otherwindow.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace ts::test {

OtherWindow::OtherWindow() : m_connection(xcb_connect(nullptr, nullptr))
{
    // A failed connect still returns an object that has to be released. That happens here because
    // the destructor does not run when the constructor throws.
    if (xcb_connection_has_error(m_connection) != 0) {
        xcb_disconnect(m_connection);
        throw std::runtime_error("no X connection");
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    m_window = xcb_generate_id(m_connection);
    const std::uint32_t background = screen->white_pixel;
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 600, 500, 200, 120, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, &background);
    const char* name = "Other window";
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        std::strlen(name), name);
    xcb_map_window(m_connection, m_window);
    // Waiting for any reply sends the buffered requests and makes sure the server has processed
    // them before the constructor returns.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

OtherWindow::~OtherWindow()
{
    xcb_disconnect(m_connection);
}

} // namespace ts::test
