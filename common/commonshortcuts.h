#pragma once

#include "common/shortcuttext.h"

namespace ts {

// Whether common programs or desktops use the combination for something of their own (copy, paste, undo, close
// a tab, find, a menu, the terminal, the screen lock, switching windows). A hotkey grabbed system-wide takes it
// away from all of them, so the user is warned; nothing is refused.
bool isCommonShortcut(KeyCombination combination);

// Whether Ctrl+Alt with this function key switches to a text console, so the desktop never sees it: on Linux it
// does, Windows has no text consoles. The build chooses the platform's answer.
bool switchesConsole(std::uint8_t functionKey);

} // namespace ts
