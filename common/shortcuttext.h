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
// The hotkeys a new user starts with. They differ by platform, which the build chooses (defaulthotkeys.cpp and
// its Windows counterpart): Windows reads AltGr as Ctrl+Alt, so there they must be keys that type no character.
extern const KeyCombination kDefaultQuickSearch;
extern const KeyCombination kDefaultStandardSearch;
} // namespace keys

// Names of the keys outside the fixed table, as the active keyboard layout calls them; empty for none.
using KeyNameLookup = std::function<std::string(std::uint8_t virtualKey)>;

// The fixed German key names ("Rück", "Pos1", "Left", ...), independent of the program's language.
std::string virtualKeyName(std::uint8_t virtualKey, const KeyNameLookup& otherKeys = {});

// "Umsch+", "Strg+", "Alt+" in this order, then the key's name; empty when the key has no name.
std::string shortcutToText(KeyCombination combination, const KeyNameLookup& otherKeys = {});

// The combination as the user reads it in the program's language (0 German, 1 English): "Strg+Alt+W",
// "Ctrl+Alt+W". Modifiers in the order desktops show them. Never stored: files keep shortcutToText's form.
std::string shortcutDisplayText(KeyCombination combination, int languageIndex, const KeyNameLookup& otherKeys = {});

// Prefixes in any order and case ("^" for Ctrl too); 0 when the text names no key.
KeyCombination textToShortcut(std::string_view text, const KeyNameLookup& otherKeys = {});

} // namespace ts
