#pragma once

#include "platform/hotkeyregistry.h"

#include <set>

namespace ts::test {

// System-wide hotkeys without a window system: a grab succeeds unless the combination was put in `refused`,
// what is held is in `grabbed`, and a press is simulated by calling `press`.
class FakeHotkeys final : public platform::HotkeyRegistry {
public:
    bool grab(KeyCombination combination) override;
    void release(KeyCombination combination) override;
    void setPressHandler(PressHandler handler) override;
    bool modifierKeyDown() const override;

    std::set<KeyCombination> grabbed;
    std::set<KeyCombination> refused;
    PressHandler press;
};

} // namespace ts::test
