#include "flatmemo.h"

#include <QKeyEvent>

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
    document()->setDocumentMargin(2);
}

// Tab reaches this only when no other control could take the focus; as text it would replace a selected search
// text (Enter selects it all) by a blank, and the popup would have nothing left to search.
void FlatMemo::keyPressEvent(QKeyEvent* event)
{
    if (isEnterKey(event->key()) || event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace ts::quicksearch
