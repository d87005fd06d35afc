#pragma once

#include <QPoint>
#include <QRect>

namespace ts::platform {

// Where the pointer is and how much room the screens leave for windows.
class ScreenGeometry {
public:
    virtual ~ScreenGeometry() = default;

    // Where the window system last saw the pointer: current while the pointer is over one of our windows.
    virtual QPoint cursorPosition() const = 0;
    // Where the pointer is now, over whatever window. Finding out may cover the screen for an instant (X11 on a
    // Wayland session), which makes the pointer leave our windows and enter them again: never ask from the
    // handler of such an event.
    virtual QPoint currentCursorPosition() const { return cursorPosition(); }
    virtual void moveCursor(QPoint position) = 0;
    // The work area (the screen less panels and docks) of the screen that holds the point; the primary
    // screen's when no screen does.
    virtual QRect workAreaAt(QPoint point) const = 0;
};

} // namespace ts::platform
