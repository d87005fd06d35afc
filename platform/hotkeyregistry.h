#pragma once

#include "common/shortcuttext.h"

#include <functional>
#include <memory>

namespace ts::platform {

// System-wide hotkeys: a combination grabbed here reaches this program whichever window has the focus.
class HotkeyRegistry {
public:
    // Runs on the main thread, after the native event that carried the press has been handled completely.
    using PressHandler = std::function<void(KeyCombination)>;

    virtual ~HotkeyRegistry() = default;

    // All or nothing: false when the window system refused the combination (another program holds it, or
    // the key does not exist on this keyboard); nothing stays grabbed then.
    virtual bool grab(KeyCombination combination) = 0;
    virtual void release(KeyCombination combination) = 0;
    virtual void setPressHandler(PressHandler handler) = 0;

    // Whether any Shift, Ctrl or Alt key is held down right now.
    virtual bool modifierKeyDown() const = 0;
};

// Needs a QGuiApplication (or QApplication) in this process.
std::unique_ptr<HotkeyRegistry> createHotkeyRegistry();

} // namespace ts::platform
