#include "platform/platform.h"
#include "platform/wayland/waylandsession.h"
#include "platform/wayland/wlpasteselection.h"
#include "platform/x11/x11screengeometry.h"
#include "platform/x11/x11selection.h"
#include "platform/x11/x11windowsystem.h"
#include "platform/x11/xdgaddressopener.h"

namespace ts::platform {
namespace {

// mutter hands the Wayland selections to X11 programs whatever has the focus; KWin and wlroots only while an
// X11 window is active, which it never is when a hotkey is pressed in a Wayland program.
std::unique_ptr<ForeignSelection> waylandSelection()
{
    const Compositor compositor = runningCompositor();
    if (compositor == Compositor::None || compositor == Compositor::Gnome) {
        return nullptr;
    }
    return std::make_unique<WlPasteSelection>();
}

} // namespace

Platform createPlatform()
{
    Platform platform;
    platform.selection = std::make_unique<X11Selection>(waylandSelection());
    platform.opener = std::make_unique<XdgAddressOpener>();
    platform.screens = std::make_unique<X11ScreenGeometry>();
    platform.windows = std::make_unique<X11WindowSystem>();
    return platform;
}

} // namespace ts::platform
