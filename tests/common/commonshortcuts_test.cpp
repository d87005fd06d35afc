/*
 * Checks isCommonShortcut against a table of key combinations, both those that must bring a
 * warning and those that must not. Each row stands alone, and its description is printed when the
 * answer differs.
 */
#include "common/commonshortcuts.h"

#include <gtest/gtest.h>

namespace {

using ts::KeyCombination;
namespace keys = ts::keys;

TEST(CommonShortcuts, WarnsOfWhatProgramsAndDesktopsUseAndOfNothingElse)
{
    const struct {
        const char* what;
        // Modifier flags joined by "|" with one key code; letters are given in upper case.
        KeyCombination combination;
        bool common;
    } cases[] = {
        {"copy", keys::kCtrl | 'C', true},
        {"paste", keys::kCtrl | 'V', true},
        {"cut", keys::kCtrl | 'X', true},
        {"undo", keys::kCtrl | 'Z', true},
        {"close tab", keys::kCtrl | 'W', true},
        {"new tab", keys::kCtrl | 'T', true},
        {"save", keys::kCtrl | 'S', true},
        {"find", keys::kCtrl | 'F', true},
        {"browser search field", keys::kCtrl | 'E', true},
        {"address bar", keys::kCtrl | 'L', true},
        {"go to tab 1", keys::kCtrl | '1', true},
        {"next tab", keys::kCtrl | 0x09, true},
        {"reload", keys::kCtrl | 0x74, true},
        {"file menu", keys::kAlt | 'F', true},
        {"close window", keys::kAlt | 0x73, true},
        {"switch windows", keys::kAlt | 0x09, true},
        {"terminal paste", keys::kCtrl | keys::kShift | 'V', true},
        {"reopen closed tab", keys::kCtrl | keys::kShift | 'T', true},
        {"open a terminal", keys::kCtrl | keys::kAlt | 'T', true},
        {"lock the screen", keys::kCtrl | keys::kAlt | 'L', true},
        {"log out", keys::kCtrl | keys::kAlt | 0x2E, true},
        {"switch workspace", keys::kCtrl | keys::kAlt | 0x27, true},
        {"a plain letter", 'W', true},
        {"the popup's default", keys::kDefaultQuickSearch, false},
        {"the standard search's default", keys::kDefaultStandardSearch, false},
        {"Ctrl+Alt+Shift", keys::kCtrl | keys::kAlt | keys::kShift | 'W', false},
        {"Ctrl+Shift with a rare letter", keys::kCtrl | keys::kShift | 'Y', false},
        {"Alt+Shift", keys::kAlt | keys::kShift | 'S', false},
    };
    // Modifiers count as an exact set: Ctrl+W is common, but Ctrl+Alt+Shift+W is not. Within
    // Ctrl+Shift the letter decides, so V and T are common and Y is not. The two default shortcuts
    // must stay uncommon, so changing one to a combination the function knows fails here.
    for (const auto& c : cases) {
        EXPECT_EQ(ts::isCommonShortcut(c.combination), c.common) << c.what;
    }
}

} // namespace
