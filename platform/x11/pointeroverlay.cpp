/*
 * Finds the pointer by mapping a nearly transparent window over the screen on a private
 * connection, waiting for an enter or motion event, and only then asking the server for the
 * position. The end time is fixed at the start, so unrelated events do not prolong the wait.
 * Without a connection, a screen or a 32-bit visual no window is made and the result is empty.
 */
#include "platform/x11/pointeroverlay.h"

#include "platform/x11/xcbconnection.h"

namespace ts::platform {
namespace {

// A visual with an alpha channel, so the overlay shows nothing of itself; none when the server offers none.
xcb_visualid_t alphaVisual(const xcb_screen_t& screen)
{
    for (auto depths = xcb_screen_allowed_depths_iterator(&screen); depths.rem != 0; xcb_depth_next(&depths)) {
        if (depths.data->depth != 32) {
            continue;
        }
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem != 0; xcb_visualtype_next(&visuals)) {
            if (visuals.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR) {
                return visuals.data->visual_id;
            }
        }
    }
    return XCB_NONE;
}

xcb_screen_t* screenOf(const XcbConnection& connection)
{
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
    // Steps forward screenNumber() times, so number 1 gives the second screen; a number past the
    // end gives null.
    for (int i = 0; i < connection.screenNumber() && screens.rem != 0; ++i) {
        xcb_screen_next(&screens);
    }
    return screens.rem != 0 ? screens.data : nullptr;
}

bool pointerArrived(const xcb_generic_event_t& event)
{
    const auto type = event.response_type & 0x7f;
    return type == XCB_ENTER_NOTIFY || type == XCB_MOTION_NOTIFY;
}

} // namespace

std::optional<QPoint> truePointerPosition(std::chrono::milliseconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    const XcbConnection connection;
    const xcb_screen_t* screen = connection.isOpen() ? screenOf(connection) : nullptr;
    const xcb_visualid_t visual = screen != nullptr ? alphaVisual(*screen) : XCB_NONE;
    if (visual == XCB_NONE) {
        return std::nullopt;
    }
    xcb_connection_t* c = connection.get();
    const xcb_colormap_t colormap = xcb_generate_id(c);
    // A visual other than the parent's needs a colormap of its own, or the server refuses the
    // window.
    xcb_create_colormap(c, XCB_COLORMAP_ALLOC_NONE, colormap, screen->root, visual);
    const xcb_window_t overlay = xcb_generate_id(c);
    // Alpha 1 of 255: some compositors give no input to a surface that is wholly transparent.
    const std::uint32_t values[] = {0x01000000, 0, 1, XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_POINTER_MOTION,
                                    colormap};
    // The values must follow the order of the mask bits, lowest first. The border pixel is needed
    // because the depth may differ from the root's, where the default border would be refused.
    // Override redirect keeps the window manager from placing or decorating the overlay.
    xcb_create_window(c, 32, overlay, screen->root, 0, 0, screen->width_in_pixels, screen->height_in_pixels, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK |
                          XCB_CW_COLORMAP,
                      values);
    xcb_map_window(c, overlay);
    xcb_flush(c);
    bool arrived = false;
    while (!arrived) {
        const XcbPtr<xcb_generic_event_t> event = connection.waitForEvent(end);
        if (!event) {
            break;
        }
        arrived = pointerArrived(*event);
    }
    std::optional<QPoint> position;
    if (arrived) {
        // Asked while the overlay is still mapped: once it is destroyed, the pointer may be over a
        // Wayland window again.
        const XcbPtr<xcb_query_pointer_reply_t> pointer(
            xcb_query_pointer_reply(c, xcb_query_pointer(c, screen->root), nullptr));
        if (pointer) {
            position = QPoint(pointer->root_x, pointer->root_y);
        }
    }
    xcb_destroy_window(c, overlay);
    xcb_free_colormap(c, colormap);
    xcb_flush(c);
    return position;
}

} // namespace ts::platform
