/*
 * Paints one shape over the whole of a child widget, in the kind and colour given at construction.
 */
#include "quicksearch/shapecontrol.h"

#include <QPainter>

namespace ts::quicksearch {

ShapeControl::ShapeControl(QWidget& parent, const QString& name, Kind kind, const QColor& colour)
    : QWidget(&parent), m_kind(kind), m_colour(colour)
{
    setObjectName(name);
}

void ShapeControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    switch (m_kind) {
    case Kind::FilledRectangle:
        painter.fillRect(rect(), Qt::white);
        painter.setPen(m_colour);
        // drawRect with a one-pixel pen covers one pixel more than the rectangle's size; without
        // the -1 the right and bottom edges would be clipped.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        break;
    case Kind::DottedFrame:
        painter.setPen(QPen(m_colour, 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        break;
    case Kind::Frame:
        painter.setPen(QPen(m_colour, 2));
        // A two-pixel pen reaches to both sides of the line, so left and top move in as well.
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
        break;
    case Kind::Line:
        painter.fillRect(rect(), m_colour);
        break;
    }
}

} // namespace ts::quicksearch
