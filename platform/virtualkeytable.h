#pragma once

#include "common/shortcuttext.h"

#include <cstdint>
#include <optional>

namespace ts::platform {

// The stored combinations keep Windows virtual-key codes; this one table translates them to X keysyms for
// grabbing and to the toolkit's keys for the hotkey editor, and back.
std::optional<std::uint32_t> keysymForVirtualKey(std::uint8_t virtualKey);
std::optional<std::uint8_t> virtualKeyForKeysym(std::uint32_t keysym);
// Qt::Key values; 0 when the code has none.
int qtKeyForVirtualKey(std::uint8_t virtualKey);
std::optional<std::uint8_t> virtualKeyForQtKey(int qtKey, bool keypad);

// The name of a key outside the fixed name table, as the toolkit spells the key's symbol ("Print", ";").
KeyNameLookup keyNameLookup();

// Shift, Ctrl and Alt of a Qt::KeyboardModifiers value as combination bits.
KeyCombination modifierBitsForQt(int qtModifiers);

} // namespace ts::platform
