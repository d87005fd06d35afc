#pragma once

#include "platform/windowsystem.h"

namespace ts::test {

// A window system that activates every window at once; whether it offers opacity is the test's choice.
class FakeWindows final : public platform::WindowSystem {
public:
    explicit FakeWindows(bool opacity = true);
    bool opacityAvailable() const override;
    bool activate(QWidget& window) override;

private:
    bool m_opacity;
};

} // namespace ts::test
