#include "common/shortcuttext.h"

namespace ts::keys {

// Ctrl+W and Ctrl+E close a tab and reach the search field in browsers, editors and terminals; with Alt added no
// common desktop or program uses them, and AltGr is a modifier of its own here, so no layout loses a character.
const KeyCombination kDefaultQuickSearch = kCtrl | kAlt | 'W';
const KeyCombination kDefaultStandardSearch = kCtrl | kAlt | 'E';

} // namespace ts::keys
