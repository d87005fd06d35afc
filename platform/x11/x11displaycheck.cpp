#include "platform/displaycheck.h"

#include <cstdlib>

namespace ts::platform {
namespace {

bool hasEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

} // namespace

// A Wayland session serves X11 programs through XWayland; QT_QPA_PLATFORM may name any plug-in, offscreen too.
bool displayNamed(bool platformOnCommandLine)
{
    return hasEnvironment("DISPLAY") || hasEnvironment("WAYLAND_DISPLAY") || hasEnvironment("QT_QPA_PLATFORM") ||
           platformOnCommandLine;
}

// Without DISPLAY there is no XWayland to run on, and Qt's own choice is the only one that can start.
void preferX11Client(bool platformOnCommandLine)
{
    if (!platformOnCommandLine && !hasEnvironment("QT_QPA_PLATFORM") && hasEnvironment("DISPLAY")) {
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    }
}

// Qt puts a window's buffer in shared memory by default, new memory for each window. The popup is a new window at
// every press, so every press made and attached a segment and paid for its fresh pages in the first paint (about
// 250 of them for a popup of 500 engines, over a millisecond on a virtual machine). Sent over the connection, the
// pixels come from the program's heap, whose pages the previous popup left behind: measured, the popup is painted
// sooner at every size, and the main window no later.
void chooseWindowBufferTransport()
{
    if (!hasEnvironment("QT_XCB_NO_MITSHM")) {
        setenv("QT_XCB_NO_MITSHM", "1", 1);
    }
}

} // namespace ts::platform
