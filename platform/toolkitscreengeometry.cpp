/*
 * Answers pointer and work area questions through Qt alone.
 */
#include "platform/toolkitscreengeometry.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace ts::platform {

QPoint ToolkitScreenGeometry::cursorPosition() const
{
    return QCursor::pos();
}

void ToolkitScreenGeometry::moveCursor(QPoint position)
{
    QCursor::setPos(position);
}

QRect ToolkitScreenGeometry::workAreaAt(QPoint point) const
{
    const QScreen* screen = QGuiApplication::screenAt(point);
    // A point can lie in a gap between screens of different sizes; without any screen the result
    // is an empty rectangle.
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

} // namespace ts::platform
