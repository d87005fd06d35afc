#pragma once

#include <QPlainTextEdit>

class QAction;

namespace ts::quicksearch {

// The popup's search text field: a flat multi-line field with a one-pixel border. Enter never inserts a line
// break (it starts a search) and Tab never inserts a tab; line breaks that came with the captured text stay.
class FlatMemo final : public QPlainTextEdit {
public:
    FlatMemo(QWidget& parent, const QString& name, const QColor& borderColour);

    // Out of view the field keeps the focus (Return searches its text), but what the user types must not change
    // a text that nobody sees: it then lets through only Tab, Shift+Tab, Return, Enter and Escape. On by default.
    void setTakesTyping(bool takes) { m_takesTyping = takes; }
    bool takesTyping() const { return m_takesTyping; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QAction* addMenuEntry(const char* name, const char* text, void (FlatMemo::*act)());
    void deleteSelection();

    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;
    QAction* m_cut = nullptr;
    QAction* m_copy = nullptr;
    QAction* m_paste = nullptr;
    QAction* m_delete = nullptr;
    QAction* m_selectAll = nullptr;
    bool m_takesTyping = true;
};

// Return and the keypad's Enter both count as Enter.
bool isEnterKey(int key);

} // namespace ts::quicksearch
