#pragma once

#include "platform/windowsystem.h"

namespace ts::platform {

class Win32WindowSystem final : public WindowSystem {
public:
    // Layered windows (which Qt makes with SetLayeredWindowAttributes for a window's opacity) exist on every
    // Windows this program runs on.
    bool opacityAvailable() const override { return true; }
    bool activate(QWidget& window) override;
};

} // namespace ts::platform
