#pragma once

#include "platform/desktopbindings.h"

namespace ts::platform {

// A Wayland desktop Tapseek cannot reach (another compositor, or the desktop's service is missing): nothing is
// bound, and the settings page names the two commands for the user to bind in the desktop's own settings.
class ManualBindings final : public DesktopBindings {
public:
    Place place() const override { return Place::None; }
    bool bind(Search, KeyCombination) override { return false; }
    void unbind(Search) override {}
};

} // namespace ts::platform
