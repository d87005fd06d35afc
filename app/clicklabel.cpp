/*
 * Runs its handler when the left button is released inside the label, so dragging off before
 * letting go cancels the click.
 */
#include "app/clicklabel.h"

#include <QMouseEvent>

namespace ts {

ClickLabel::ClickLabel(const QString& name, QWidget* parent) : QLabel(parent)
{
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
    // Characters that look like markup are shown as they are.
    setTextFormat(Qt::PlainText);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onClick) {
        m_onClick();
    }
}

} // namespace ts
