// How a key press in the hotkey field becomes a combination; the field's display is in widgets_test.
#include "app/hotkeyedit.h"

#include <Qt>
#include <gtest/gtest.h>

namespace {

using ts::KeyCombination;
namespace keys = ts::keys;

TEST(HotkeyEdit, CaptureRules)
{
    struct Case {
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        KeyCombination expected;
    };
    const Case cases[] = {
        {Qt::Key_W, Qt::ControlModifier, keys::kCtrl | 'W'},
        {Qt::Key_W, Qt::NoModifier, keys::kCtrl | 'W'},    // a bare key gets Ctrl
        {Qt::Key_W, Qt::ShiftModifier, keys::kCtrl | 'W'}, // Shift alone is replaced by Ctrl
        {Qt::Key_W, Qt::ShiftModifier | Qt::AltModifier, keys::kShift | keys::kAlt | 'W'},
        {Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier, keys::kShift | keys::kCtrl | 'Q'},
        {Qt::Key_F5, Qt::AltModifier, keys::kAlt | 0x74},
        {Qt::Key_5, Qt::ControlModifier | Qt::KeypadModifier, keys::kCtrl | 0x65},
        {Qt::Key_Control, Qt::ControlModifier, 0}, // a modifier on its own is no combination
        {Qt::Key_unknown, Qt::ControlModifier, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ts::HotkeyEdit::fromKeyPress(c.qtKey, c.modifiers), c.expected) << c.qtKey;
    }
}

// Backspace and Delete empty the field instead of becoming Ctrl+Backspace; with Ctrl or Alt they are a
// combination like any other.
TEST(HotkeyEdit, BackspaceAndDeleteClearTheField)
{
    struct Case {
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        bool clears;
    };
    const Case cases[] = {
        {Qt::Key_Backspace, Qt::NoModifier, true},
        {Qt::Key_Delete, Qt::NoModifier, true},
        {Qt::Key_Delete, Qt::KeypadModifier, true},
        {Qt::Key_Backspace, Qt::ShiftModifier, true},
        {Qt::Key_Delete, Qt::ControlModifier | Qt::AltModifier, false},
        {Qt::Key_Backspace, Qt::AltModifier, false},
        {Qt::Key_W, Qt::NoModifier, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ts::HotkeyEdit::clearsField(c.qtKey, c.modifiers), c.clears) << c.qtKey << " " << c.modifiers;
    }
}

} // namespace
