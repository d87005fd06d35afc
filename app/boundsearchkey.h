#pragma once

#include "platform/desktopbindings.h"
#include "platform/hotkeyregistry.h"

namespace ts {

// One search's hotkey as a binding of the desktop, behind the registry a hotkey registers with: registering
// binds the combination to the search's command, releasing removes the binding. Presses come back as the
// command (or the desktop's own signal), never through the registry's press handler.
class BoundSearchKey final : public platform::HotkeyRegistry {
public:
    // keyboard: still asked whether a modifier key is down.
    BoundSearchKey(platform::DesktopBindings& bindings, platform::DesktopBindings::Search search,
                   platform::HotkeyRegistry& keyboard);

    bool grab(KeyCombination combination) override;
    void release(KeyCombination combination) override;
    void setPressHandler(PressHandler handler) override;
    bool modifierKeyDown() const override;

private:
    platform::DesktopBindings& m_bindings;
    platform::DesktopBindings::Search m_search;
    platform::HotkeyRegistry& m_keyboard;
};

} // namespace ts
