#pragma once

#include "app/apphotkey.h"
#include "app/quicksearchcaller.h"
#include "app/startvalues.h"

#include <memory>

class QWidget;

namespace ts {

namespace platform {
struct Platform;
}

// The two hotkeys of the resident program, the popup's and the standard search's: they are registered while
// the window is hidden and released while it is shown, and a press calls the quick search.
class HotkeyController {
public:
    // Messages (a refused combination, a failed call) are owned by the window while it is shown.
    HotkeyController(platform::Platform& platform, platform::HotkeyRegistry& registry, QWidget& window,
                     const StartValues& values);
    ~HotkeyController();
    HotkeyController(const HotkeyController&) = delete;
    HotkeyController& operator=(const HotkeyController&) = delete;

    KeyCombination quickCombination() const { return m_quick.combination(); }
    KeyCombination standardCombination() const { return m_standard.combination(); }
    void setCombinations(KeyCombination quick, KeyCombination standard);

    // Registering reports a refused combination; the next activation tries it again.
    void activate();
    void release();

private:
    void reportRefusal();
    void onPress(KeyCombination combination);
    void quickSearch(std::int32_t mode);

    platform::HotkeyRegistry& m_registry;
    QWidget& m_window;
    const StartValues& m_values;
    // None where the platform has no module loader (the quick search module's own platform, tests of texts).
    std::unique_ptr<QuickSearchCaller> m_caller;
    AppHotkey m_quick;
    AppHotkey m_standard;
};

} // namespace ts
