/*
 * Answers opacity, focus and first-paint requests for the popup's windows on X11, one window per
 * call.
 */
#pragma once

#include "platform/windowsystem.h"

namespace ts::platform {

class X11WindowSystem final : public WindowSystem {
public:
    bool opacityAvailable() const override;
    bool activate(QWidget& window) override;
    std::future<void> prepareFirstPaint(QWidget& window) override;
};

} // namespace ts::platform
