#pragma once

#include "common/shortcuttext.h"

#include <QLineEdit>

namespace ts {

// Captures a key combination as the user presses it and shows it in the program's language ("Strg+W", "Ctrl+W").
class HotkeyEdit final : public QLineEdit {
public:
    HotkeyEdit(const QString& name, KeyCombination initial, QWidget* parent);

    KeyCombination combination() const { return m_combination; }
    void setCombination(KeyCombination combination);
    // 0 German, 1 English.
    void setLanguage(int languageIndex);

    // What a press makes of the combination: 0 for a press of a modifier alone or of a key without a code.
    // A key without a modifier, or with Shift alone, gets Ctrl in place of its modifiers.
    static KeyCombination fromKeyPress(int qtKey, Qt::KeyboardModifiers modifiers);
    // Backspace or Delete, alone or with Shift, empties the field: the hotkey is off (combination 0).
    static bool clearsField(int qtKey, Qt::KeyboardModifiers modifiers);
    // What an empty field shows, in the window's language.
    void setOffText(const QString& text) { setPlaceholderText(text); }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    KeyCombination m_combination = 0;
    int m_language = 0;
};

} // namespace ts
