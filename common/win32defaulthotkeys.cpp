#include "common/shortcuttext.h"

namespace ts::keys {

// Windows reads AltGr as Ctrl+Alt: with a letter, many layouts type a character by it (the euro sign and "@" on
// German keyboards, "ę" on Polish ones, "|" on Czech and Hungarian ones, "å" on US-International), and a hotkey
// would swallow it. A function key types nothing on any layout, and Ctrl+Alt with F9 or F10 means nothing to
// Windows or its common programs.
constexpr KeyCombination kF9 = 0x78;
constexpr KeyCombination kF10 = 0x79;
const KeyCombination kDefaultQuickSearch = kCtrl | kAlt | kF9;
const KeyCombination kDefaultStandardSearch = kCtrl | kAlt | kF10;

} // namespace ts::keys
