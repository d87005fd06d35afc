/*
 * Paints a slider and moves it with the mouse. thumbRect turns the value into a position and
 * valueAt turns a position back into a value; both must use the same travel, the width less the
 * thumb. The mouse handlers only set the value, and valueChanged brings the repaint.
 */
#include "app/valueslider.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace ts {
namespace {

constexpr int kThumbWidth = 26;
const QColor kThumb(0xED, 0xF0, 0xF8);
const QColor kThumbBorder(0x8C, 0x96, 0xB7);

} // namespace

ValueSlider::ValueSlider(const QString& name, int minimum, int maximum, int value, QWidget* parent)
    : QAbstractSlider(parent)
{
    setObjectName(name);
    setOrientation(Qt::Horizontal);
    // The range comes first, because setValue clamps to the range in force.
    setRange(minimum, maximum);
    setValue(value);
    setPageStep(5);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractSlider::valueChanged, this, qOverload<>(&QWidget::update));
}

void ValueSlider::setValueIfInRange(int value)
{
    if (value >= minimum() && value <= maximum()) {
        setValue(value);
    }
}

QSize ValueSlider::sizeHint() const
{
    return {166, 24};
}

QRect ValueSlider::thumbRect() const
{
    // At least 1, so a range of a single value does not divide by zero.
    const int span = std::max(1, maximum() - minimum());
    const int travel = width() - kThumbWidth;
    const int x = travel * (value() - minimum()) / span;
    return {x, 2, kThumbWidth, height() - 4};
}

int ValueSlider::valueAt(int x) const
{
    const int travel = std::max(1, width() - kThumbWidth);
    // Half a thumb is taken off so that the thumb's centre lands under the pointer. Adding travel
    // / 2 rounds to the nearest value: at width 166 and range 0 to 100, x = 52 gives offset 39 and
    // (3900 + 70) / 140 = 28.
    const int offset = std::clamp(x - kThumbWidth / 2, 0, travel);
    return minimum() + (offset * (maximum() - minimum()) + travel / 2) / travel;
}

void ValueSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const int middle = height() / 2;
    painter.setPen(isEnabled() ? kThumbBorder : QColor(Qt::lightGray));
    painter.drawLine(kThumbWidth / 2, middle, width() - kThumbWidth / 2, middle);
    const QRect thumb = thumbRect();
    painter.fillRect(thumb, isEnabled() ? kThumb : QColor(0xF4, 0xF4, 0xF4));
    // A one-pixel pen draws the right and bottom edges one pixel outside the rectangle, hence the
    // -1.
    painter.drawRect(thumb.adjusted(0, 0, -1, -1));
    if (hasFocus()) {
        painter.setPen(QPen(kThumbBorder, 1, Qt::DotLine));
        painter.drawRect(thumb.adjusted(2, 2, -3, -3));
    }
    QFont number(QStringLiteral("Verdana"), 7);
    painter.setFont(number);
    painter.setPen(isEnabled() ? Qt::black : Qt::gray);
    painter.drawText(thumb, Qt::AlignCenter, QString::number(value()));
}

void ValueSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        setValue(valueAt(static_cast<int>(event->position().x())));
    }
}

void ValueSlider::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) != 0) {
        setValue(valueAt(static_cast<int>(event->position().x())));
    }
}

} // namespace ts
