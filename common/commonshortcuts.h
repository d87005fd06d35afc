#pragma once

#include "common/shortcuttext.h"

namespace ts {

// Whether common programs or desktops use the combination for something of their own (copy, paste, undo, close
// a tab, find, a menu, the terminal, the screen lock, switching windows). A hotkey grabbed system-wide takes it
// away from all of them, so the user is warned; nothing is refused.
bool isCommonShortcut(KeyCombination combination);

} // namespace ts
