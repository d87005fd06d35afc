/*
 * Answers cursor and work-area questions through Qt, with an overlay window finding the pointer on
 * Wayland sessions.
 */
#pragma once

#include "platform/screengeometry.h"

namespace ts::platform {

class X11ScreenGeometry final : public ScreenGeometry {
public:
    QPoint cursorPosition() const override;
    QPoint currentCursorPosition() const override;
    void moveCursor(QPoint position) override;
    QRect workAreaAt(QPoint point) const override;
};

} // namespace ts::platform
