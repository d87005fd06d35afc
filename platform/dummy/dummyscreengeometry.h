#pragma once

#include "platform/screengeometry.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace ts::platform {

// Whatever the toolkit's platform plugin reports (the offscreen plugin has one screen and a virtual pointer).
class DummyScreenGeometry final : public ScreenGeometry {
public:
    QPoint cursorPosition() const override { return QCursor::pos(); }
    void moveCursor(QPoint position) override { QCursor::setPos(position); }
    QRect workAreaAt(QPoint) const override
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen != nullptr ? screen->availableGeometry() : QRect();
    }
};

} // namespace ts::platform
