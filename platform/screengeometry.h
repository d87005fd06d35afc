#pragma once

#include <QPoint>
#include <QRect>

namespace ts::platform {

// Where the pointer is and how much room the screens leave for windows.
class ScreenGeometry {
public:
    virtual ~ScreenGeometry() = default;

    virtual QPoint cursorPosition() const = 0;
    virtual void moveCursor(QPoint position) = 0;
    // The work area (the screen less panels and docks) of the screen that holds the point; the primary
    // screen's when no screen does.
    virtual QRect workAreaAt(QPoint point) const = 0;
};

} // namespace ts::platform
