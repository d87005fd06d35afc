// Linux's own part of the common shortcuts: Ctrl+Alt with a function key switches to a text console before any
// desktop sees it. (Windows has none: tests/windows checks that those keys are free there.)
#include "common/commonshortcuts.h"

#include <gtest/gtest.h>

namespace {

namespace keys = ts::keys;

TEST(ConsoleSwitch, CtrlAltWithAFunctionKeyIsTheConsoles)
{
    const struct {
        const char* what;
        ts::KeyCombination combination;
        bool common;
    } cases[] = {
        {"the first console", keys::kCtrl | keys::kAlt | 0x70, true},
        {"the graphical session", keys::kCtrl | keys::kAlt | 0x76, true},
        {"the last console", keys::kCtrl | keys::kAlt | 0x7B, true},
        {"with Shift added", keys::kCtrl | keys::kAlt | keys::kShift | 0x71, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ts::isCommonShortcut(c.combination), c.common) << c.what;
    }
}

} // namespace
