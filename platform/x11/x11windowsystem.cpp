#include "platform/x11/x11windowsystem.h"

#include "platform/x11/xcbconnection.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <cstdint>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace ts::platform {
namespace {

bool onXcb()
{
    return QGuiApplication::platformName() == QString::fromUtf8("xcb");
}

xcb_atom_t internAtom(xcb_connection_t* c, const char* name)
{
    const auto cookie = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    const XcbPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_window_t rootOf(xcb_connection_t* c, xcb_window_t window)
{
    const XcbPtr<xcb_get_geometry_reply_t> reply(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    return reply ? reply->root : xcb_window_t{XCB_WINDOW_NONE};
}

} // namespace

// A compositing manager announces itself by owning _NET_WM_CM_S<screen>.
bool X11WindowSystem::opacityAvailable() const
{
    if (!onXcb()) {
        return false;
    }
    const XcbConnection connection;
    if (!connection.isOpen()) {
        return false;
    }
    const std::string name = "_NET_WM_CM_S" + std::to_string(connection.screenNumber());
    return connection.selectionOwner(connection.atom(name.c_str())) != XCB_WINDOW_NONE;
}

// The toolkit asks as an application, which a window manager may refuse to keep the focus where the user's
// last input went. The popup answers a hotkey the user just pressed, so it also asks as a pager does (source
// 2), which window managers obey. The message goes on the toolkit's connection, behind its map request.
bool X11WindowSystem::activate(QWidget& window)
{
    window.raise();
    window.activateWindow();
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!onXcb() || x11 == nullptr || x11->connection() == nullptr) {
        return true;
    }
    xcb_connection_t* c = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_window_t root = rootOf(c, id);
    const xcb_atom_t activeWindow = internAtom(c, "_NET_ACTIVE_WINDOW");
    if (root == XCB_WINDOW_NONE || activeWindow == XCB_ATOM_NONE) {
        return false;
    }
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = activeWindow;
    message.data.data32[0] = 2;
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
    return true;
}

// A window's buffer larger than any before, or one in shared memory, is fresh memory, which the system hands out
// page by page as the first paint touches it; in a large window that is most of the first paint (about 3 ms a
// megabyte on a virtual machine). Asking for all of its pages at once, on another core while the window manager
// maps the window, takes it out of the paint's way. The toolkit would make the same buffer at the first paint; nothing
// in it is read or written here. Where the buffer is not there yet (a scaled screen makes it at the first paint)
// nothing is done.
std::future<void> X11WindowSystem::prepareFirstPaint(QWidget& window)
{
    QBackingStore* store = window.isWindow() ? window.backingStore() : nullptr;
    if (!onXcb() || store == nullptr) {
        return {};
    }
    store->resize(window.size());
    const auto* buffer = dynamic_cast<const QImage*>(store->paintDevice());
    if (buffer == nullptr || buffer->isNull()) {
        return {};
    }
    const auto pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(buffer->constBits()) & ~(pageSize - 1);
    const auto end =
        reinterpret_cast<std::uintptr_t>(buffer->constBits()) + static_cast<std::uintptr_t>(buffer->sizeInBytes());
    return std::async(std::launch::async, [begin, end] {
        // Before Linux 5.14 the advice is unknown and changes nothing.
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
    });
}

} // namespace ts::platform
