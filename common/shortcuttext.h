#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace ts {

// A hotkey as stored: the low byte is a Windows virtual-key code, the high bits the modifiers. The stored
// file format keeps these codes on every platform; the platform layer translates them for grabbing.
using KeyCombination = std::uint16_t;

namespace keys {
constexpr KeyCombination kShift = 0x2000;
constexpr KeyCombination kCtrl = 0x4000;
constexpr KeyCombination kAlt = 0x8000;
constexpr KeyCombination kModifierMask = kShift | kCtrl | kAlt;
constexpr KeyCombination kDefaultQuickSearch = kCtrl | 'W';    // 16471
constexpr KeyCombination kDefaultStandardSearch = kCtrl | 'E'; // 16453
} // namespace keys

// Names of the keys outside the fixed table, as the active keyboard layout calls them; empty for none.
using KeyNameLookup = std::function<std::string(std::uint8_t virtualKey)>;

// The fixed German key names ("Rück", "Pos1", "Left", ...), independent of the program's language.
std::string virtualKeyName(std::uint8_t virtualKey, const KeyNameLookup& otherKeys = {});

// "Umsch+", "Strg+", "Alt+" in this order, then the key's name; empty when the key has no name.
std::string shortcutToText(KeyCombination combination, const KeyNameLookup& otherKeys = {});

// Prefixes in any order and case ("^" for Ctrl too); 0 when the text names no key.
KeyCombination textToShortcut(std::string_view text, const KeyNameLookup& otherKeys = {});

} // namespace ts
