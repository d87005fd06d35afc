#pragma once

#include "common/shortcuttext.h"

#include <functional>

namespace ts {

namespace platform {
class HotkeyRegistry;
}

// One application hotkey: a combination and whether it is registered with the window system. A combination
// set while active is registered at once; while inactive it is only kept.
class AppHotkey {
public:
    using Refusal = std::function<void()>;

    AppHotkey(platform::HotkeyRegistry& registry, KeyCombination combination, Refusal onRefused);
    ~AppHotkey();
    AppHotkey(const AppHotkey&) = delete;
    AppHotkey& operator=(const AppHotkey&) = delete;

    KeyCombination combination() const { return m_combination; }
    bool isActive() const { return m_active; }

    void setCombination(KeyCombination combination);
    // Activating registers the combination; a refusal is reported and leaves the hotkey inactive, so the next
    // activation tries again. A hotkey without a combination (0) is off and stays inactive without a word.
    void setActive(bool active);

private:
    void registerCombination();

    platform::HotkeyRegistry& m_registry;
    KeyCombination m_combination;
    bool m_active = false;
    Refusal m_onRefused;
};

} // namespace ts
