#include "widgets/clicklabel.h"

#include "widgets/activationkey.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace ts {

ClickLabel::ClickLabel(const QString& name, QWidget* parent) : QLabel(parent)
{
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
    setTextFormat(Qt::PlainText);
}

ClickLabel::ClickLabel(QWidget& parent, const QString& name, const QPixmap& picture, QSize size)
    : ClickLabel(name, &parent)
{
    m_picture = picture;
    setFocusPolicy(Qt::TabFocus);
    if (!size.isValid()) {
        size = picture.isNull() ? QSize(1, 1) : picture.deviceIndependentSize().toSize();
    }
    setFixedSize(size);
}

void ClickLabel::paintEvent(QPaintEvent* event)
{
    if (m_picture.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    if (!isEnabled()) {
        painter.setOpacity(0.35);
    }
    const QSize size = m_picture.deviceIndependentSize().toSize();
    painter.drawPixmap((width() - size.width()) / 2, (height() - size.height()) / 2, m_picture);
}

// Taken, so that a press on the control never reaches the window below (the popup would start a drag). The
// release comes to the pressed widget wherever the pointer is: a click is a release that is still on it.
void ClickLabel::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool clicked = event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    event->accept();
    if (clicked && m_onClick) {
        m_onClick();
    }
}

void ClickLabel::keyPressEvent(QKeyEvent* event)
{
    if (!isActivationKey(event->key())) {
        QLabel::keyPressEvent(event);
        return;
    }
    // Taken even when repeated, so that a held key never reaches the popup's own Enter handling.
    event->accept();
    if (!event->isAutoRepeat() && m_onClick) {
        m_onClick();
    }
}

} // namespace ts
