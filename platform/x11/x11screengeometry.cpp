#include "platform/x11/x11screengeometry.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace ts::platform {

QPoint X11ScreenGeometry::cursorPosition() const
{
    return QCursor::pos();
}

void X11ScreenGeometry::moveCursor(QPoint position)
{
    QCursor::setPos(position);
}

QRect X11ScreenGeometry::workAreaAt(QPoint point) const
{
    const QScreen* screen = QGuiApplication::screenAt(point);
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

} // namespace ts::platform
