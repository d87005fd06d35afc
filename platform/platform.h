#pragma once

#include "platform/addressopener.h"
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
};

// Needs a QGuiApplication (or QApplication) in this process.
Platform createPlatform();

} // namespace ts::platform
