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

} // namespace ts::platform
