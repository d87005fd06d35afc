/*
 * Leaves raising and activating to Qt, and reports success whether or not the window gets the
 * focus.
 */
#pragma once

#include "platform/windowsystem.h"

#include <QWidget>

namespace ts::platform {

class DummyWindowSystem final : public WindowSystem {
public:
    bool opacityAvailable() const override { return false; }
    bool activate(QWidget& window) override
    {
        window.raise();
        window.activateWindow();
        return true;
    }
};

} // namespace ts::platform
