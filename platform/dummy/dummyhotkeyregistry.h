#pragma once

#include "platform/hotkeyregistry.h"

#include <set>

namespace ts::platform {

// Accepts every combination and never reports a press: a build without a window system has no keyboard.
class DummyHotkeyRegistry final : public HotkeyRegistry {
public:
    bool grab(KeyCombination combination) override
    {
        m_grabbed.insert(combination);
        return true;
    }
    void release(KeyCombination combination) override { m_grabbed.erase(combination); }
    void setPressHandler(PressHandler handler) override { m_handler = std::move(handler); }
    bool modifierKeyDown() const override { return false; }

private:
    std::set<KeyCombination> m_grabbed;
    PressHandler m_handler;
};

} // namespace ts::platform
