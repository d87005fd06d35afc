#include "quicksearch/imagecontrol.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace ts::quicksearch {

ImageControl::ImageControl(QWidget& parent, const QString& name, const QPixmap& picture, QSize size)
    : QWidget(&parent), m_picture(picture)
{
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    if (!size.isValid()) {
        size = picture.isNull() ? QSize(1, 1) : picture.deviceIndependentSize().toSize();
    }
    setFixedSize(size);
}

// A disabled button is drawn faint, so the user sees why a click does nothing.
void ImageControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!isEnabled()) {
        painter.setOpacity(0.35);
    }
    const QSize size = m_picture.deviceIndependentSize().toSize();
    painter.drawPixmap((width() - size.width()) / 2, (height() - size.height()) / 2, m_picture);
}

void ImageControl::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event)
{
    const bool clicked = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (clicked && m_onClick) {
        m_onClick();
    }
}

void ImageControl::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Taken even when repeated, so that a held key never reaches the popup's own Enter handling.
    event->accept();
    if (!event->isAutoRepeat() && m_onClick) {
        m_onClick();
    }
}

} // namespace ts::quicksearch
