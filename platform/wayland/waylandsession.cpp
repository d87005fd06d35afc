#include "platform/wayland/waylandsession.h"

#include <cstdlib>
#include <string_view>

namespace ts::platform {
namespace {

std::string_view environment(const char* name)
{
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view() : std::string_view(value);
}

// XDG_CURRENT_DESKTOP is a colon-separated list, "ubuntu:GNOME" for instance.
bool desktopNamed(std::string_view desktops, std::string_view name)
{
    while (!desktops.empty()) {
        const std::size_t end = desktops.find(':');
        if (desktops.substr(0, end) == name) {
            return true;
        }
        desktops = end == std::string_view::npos ? std::string_view() : desktops.substr(end + 1);
    }
    return false;
}

} // namespace

// The compositor's own socket comes first: a desktop name can be inherited from a session the user left.
Compositor runningCompositor()
{
    if (environment("WAYLAND_DISPLAY").empty()) {
        return Compositor::None;
    }
    if (!environment("SWAYSOCK").empty()) {
        return Compositor::Sway;
    }
    const std::string_view desktops = environment("XDG_CURRENT_DESKTOP");
    if (desktopNamed(desktops, "KDE")) {
        return Compositor::Kde;
    }
    if (desktopNamed(desktops, "GNOME")) {
        return Compositor::Gnome;
    }
    if (desktopNamed(desktops, "sway")) {
        return Compositor::Sway;
    }
    return Compositor::Other;
}

} // namespace ts::platform
