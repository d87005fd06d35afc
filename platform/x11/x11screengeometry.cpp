#include "platform/x11/x11screengeometry.h"

#include "platform/wayland/waylandsession.h"
#include "platform/x11/pointeroverlay.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace ts::platform {

namespace {

// The compositor answers within a frame or two; the popup waits no longer than a hotkey's usual pause.
constexpr std::chrono::milliseconds kOverlayDeadline{150};

} // namespace

QPoint X11ScreenGeometry::cursorPosition() const
{
    return QCursor::pos();
}

// On a Wayland session the position X11 knows may be the last one over an X11 window, long ago; without the
// true one, the middle of that position's screen is nearer to wherever the user looks than a stale point.
QPoint X11ScreenGeometry::currentCursorPosition() const
{
    const QPoint known = QCursor::pos();
    if (runningCompositor() == Compositor::None) {
        return known;
    }
    if (const std::optional<QPoint> position = truePointerPosition(kOverlayDeadline)) {
        return *position;
    }
    const QScreen* screen = QGuiApplication::screenAt(known);
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen != nullptr ? screen->geometry().center() : known;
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
