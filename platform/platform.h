#pragma once

#include "platform/addressopener.h"
#include "platform/autostart.h"
#include "platform/moduleloader.h"
#include "platform/screengeometry.h"
#include "platform/selection.h"
#include "platform/windowsystem.h"

#include <memory>

namespace ts::platform {

// The window system services, made for one operation. Each window system has its own implementation, chosen
// when the program is built; callers see only these interfaces.
struct Platform {
    std::unique_ptr<Selection> selection;
    std::unique_ptr<AddressOpener> opener;
    std::unique_ptr<ScreenGeometry> screens;
    std::unique_ptr<WindowSystem> windows;
    // The resident program's alone: the quick search module leaves them empty and so links none of their code.
    std::unique_ptr<Autostart> autostart;
    std::unique_ptr<ModuleLoader> modules;
};

// The window system services alone. Needs a QGuiApplication (or QApplication) in this process.
Platform createPlatform();

// Every service, the resident program's too (declared here, defined in ts_platform_resident).
Platform createResidentPlatform();

} // namespace ts::platform
