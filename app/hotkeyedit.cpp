/*
 * Turns key presses into a hotkey value and shows it as text. event() sees a press before window
 * shortcuts and focus movement do and hands it to keyPressEvent(), which empties the field, stores
 * what fromKeyPress() makes of the press, or leaves a lone Escape to the window. Changes go
 * through setCombination(), so value and text stay in step.
 */
#include "app/hotkeyedit.h"

#include "platform/virtualkeytable.h"

#include <QKeyEvent>

namespace ts {

HotkeyEdit::HotkeyEdit(const QString& name, KeyCombination initial, QWidget* parent) : QLineEdit(parent)
{
    setObjectName(name);
    setReadOnly(true);
    setCursor(Qt::PointingHandCursor);
    setContextMenuPolicy(Qt::NoContextMenu);
    setCombination(initial);
}

void HotkeyEdit::setCombination(KeyCombination combination)
{
    m_combination = combination;
    setText(QString::fromStdString(shortcutDisplayText(combination, m_language, platform::keyNameLookup())));
}

void HotkeyEdit::setLanguage(int languageIndex)
{
    m_language = languageIndex;
    setCombination(m_combination);
}

KeyCombination HotkeyEdit::fromKeyPress(int qtKey, Qt::KeyboardModifiers modifiers)
{
    const auto virtualKey = platform::virtualKeyForQtKey(qtKey, (modifiers & Qt::KeypadModifier) != 0);
    if (!virtualKey) {
        return 0;
    }
    KeyCombination bits = platform::modifierBitsForQt(static_cast<int>(modifiers));
    // Ctrl replaces Shift here rather than joining it: W and Shift+W both become Ctrl+W, while
    // Ctrl+Shift+W keeps both modifiers.
    if (bits == 0 || bits == keys::kShift) {
        bits = keys::kCtrl;
    }
    return static_cast<KeyCombination>(bits | *virtualKey);
}

bool HotkeyEdit::clearsField(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // The keypad flag is masked out so that the keypad's Delete clears too; Ctrl+Delete remains a
    // combination to capture.
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    return (qtKey == Qt::Key_Backspace || qtKey == Qt::Key_Delete) &&
           (held == Qt::NoModifier || held == Qt::ShiftModifier);
}

// Combinations that are shortcuts elsewhere in the window, and Tab with a modifier, come here first.
bool HotkeyEdit::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) {
            // Accepting the override makes Qt deliver the keys as an ordinary KeyPress instead of
            // triggering the shortcut.
            event->accept();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Tab and Shift+Tab stay with the base class, so the keyboard can still leave the field.
        const bool plainTab = (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
                              (key->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier;
        if (!plainTab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void HotkeyEdit::keyPressEvent(QKeyEvent* event)
{
    // Escape alone belongs to the window, which hides on it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->ignore();
        return;
    }
    if (clearsField(event->key(), event->modifiers())) {
        setCombination(0);
        event->accept();
        return;
    }
    const KeyCombination combination = fromKeyPress(event->key(), event->modifiers());
    // Pressing Ctrl on its own gives 0, which must not wipe the combination already held.
    if (combination != 0) {
        setCombination(combination);
    }
    event->accept();
}

} // namespace ts
