#pragma once

#include "common/shortcuttext.h"

#include <QString>

namespace ts::platform {

// The character a hotkey would type in one of the user's keyboard layouts instead: Windows reads AltGr as
// Ctrl+Alt, so Ctrl+Alt+E there is the euro sign of a German keyboard and the "ę" of a Polish one, and a hotkey
// registered for it takes that character away. Empty when it types none, and always where AltGr is a modifier of
// its own.
QString characterTyped(KeyCombination combination);

} // namespace ts::platform
