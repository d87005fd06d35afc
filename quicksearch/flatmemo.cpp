#include "quicksearch/flatmemo.h"

#include "quicksearch/popupnames.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>

namespace ts::quicksearch {

FlatMemo::FlatMemo(QWidget& parent, const QString& name, const QColor& borderColour) : QPlainTextEdit(&parent)
{
    setObjectName(name);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, borderColour);
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    setPalette(colours);
    setTabChangesFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The scroll bar's own menu would speak the toolkit's English whatever the popup's language.
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    document()->setDocumentMargin(2);

    m_undo = addMenuEntry(names::kUndo, "Undo", &QPlainTextEdit::undo);
    m_redo = addMenuEntry(names::kRedo, "Redo", &QPlainTextEdit::redo);
    m_cut = addMenuEntry(names::kCut, "Cut", &QPlainTextEdit::cut);
    m_copy = addMenuEntry(names::kCopy, "Copy", &QPlainTextEdit::copy);
    m_paste = addMenuEntry(names::kPaste, "Paste", &QPlainTextEdit::paste);
    m_delete = addMenuEntry(names::kDelete, "Delete", &FlatMemo::deleteSelection);
    m_selectAll = addMenuEntry(names::kSelectAll, "Select all", &QPlainTextEdit::selectAll);
}

QAction* FlatMemo::addMenuEntry(const char* name, const char* text, void (FlatMemo::*act)())
{
    auto* entry = new QAction(QString::fromUtf8(text), this);
    entry->setObjectName(QString::fromUtf8(name));
    connect(entry, &QAction::triggered, this, act);
    return entry;
}

// The toolkit's own menu would speak English in a German popup and name the shortcuts in English too; this one
// has the same entries, translated, without the shortcuts. Paste stays offered: finding out whether the clipboard
// holds text would mean asking its owner on every right click.
void FlatMemo::contextMenuEvent(QContextMenuEvent* event)
{
    const bool selected = textCursor().hasSelection();
    m_undo->setEnabled(document()->isUndoAvailable());
    m_redo->setEnabled(document()->isRedoAvailable());
    m_cut->setEnabled(selected);
    m_copy->setEnabled(selected);
    m_delete->setEnabled(selected);
    m_selectAll->setEnabled(!document()->isEmpty());
    QMenu menu(this);
    menu.addActions({m_undo, m_redo});
    menu.addSeparator();
    menu.addActions({m_cut, m_copy, m_paste, m_delete});
    menu.addSeparator();
    menu.addAction(m_selectAll);
    menu.exec(event->globalPos());
}

void FlatMemo::deleteSelection()
{
    textCursor().removeSelectedText();
}

// Tab reaches this only when no other control could take the focus; as text it would replace a selected search
// text (Enter selects it all) by a blank, and the popup would have nothing left to search. Escape goes on to the
// popup, which closes.
void FlatMemo::keyPressEvent(QKeyEvent* event)
{
    if (isEnterKey(event->key()) || event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        event->accept();
        return;
    }
    if (!m_takesTyping && event->key() != Qt::Key_Escape) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void FlatMemo::inputMethodEvent(QInputMethodEvent* event)
{
    if (!m_takesTyping) {
        event->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace ts::quicksearch
