#include "platform/desktopbindings.h"
#include "platform/wayland/gnomebindings.h"
#include "platform/wayland/kdebindings.h"
#include "platform/wayland/manualbindings.h"
#include "platform/wayland/swaybindings.h"
#include "platform/wayland/waylandsession.h"

namespace ts::platform {

std::unique_ptr<DesktopBindings> createDesktopBindings(const QString& executable)
{
    switch (runningCompositor()) {
    case Compositor::None:
        return nullptr;
    case Compositor::Sway:
        if (SwayBindings::reachable()) {
            return std::make_unique<SwayBindings>(executable);
        }
        break;
    case Compositor::Gnome:
        if (auto gnome = std::make_unique<GnomeBindings>(executable); gnome->reachable()) {
            return gnome;
        }
        break;
    case Compositor::Kde:
        if (KdeBindings::reachable()) {
            return std::make_unique<KdeBindings>();
        }
        break;
    case Compositor::Other:
        break;
    }
    return std::make_unique<ManualBindings>();
}

} // namespace ts::platform
