#pragma once

#include "app/apphotkey.h"
#include "app/boundsearchkey.h"
#include "app/quicksearchcaller.h"
#include "app/searchrequest.h"
#include "app/startvalues.h"

#include <memory>

class QWidget;

namespace ts {

namespace platform {
struct Platform;
}

// The two hotkeys of the resident program, the popup's and the standard search's: they are registered while
// the window is hidden and released while it is shown, and a press calls the quick search. On a Wayland
// session they are bindings of the desktop instead, which run the searches' commands.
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

    // A search asked for by a command (a desktop's binding, a later start) runs as a press of its hotkey would,
    // once the current event has been handled: dropped while the window is open or a call runs, after the keys
    // are up. It is taken even where the desktop refused the combination: that is when users bind it themselves.
    void runRequested(SearchRequest request);

    // None on an X11 session, where the keys are grabbed.
    const platform::DesktopBindings* desktopBindings() const { return m_bindings.get(); }

private:
    void reportRefusal(KeyCombination combination);
    void onPress(KeyCombination combination);
    void quickSearch(std::int32_t mode);
    platform::HotkeyRegistry& registryFor(platform::DesktopBindings::Search search);
    bool bindingsReachable() const;

    platform::HotkeyRegistry& m_registry;
    std::unique_ptr<platform::DesktopBindings> m_bindings;
    std::unique_ptr<BoundSearchKey> m_quickBinding;
    std::unique_ptr<BoundSearchKey> m_standardBinding;
    QWidget& m_window;
    const StartValues& m_values;
    // None where the platform has no module loader (the quick search module's own platform, tests of texts).
    std::unique_ptr<QuickSearchCaller> m_caller;
    AppHotkey m_quick;
    AppHotkey m_standard;
    bool m_answering = false;
};

} // namespace ts
