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

} // namespace ts::platform
