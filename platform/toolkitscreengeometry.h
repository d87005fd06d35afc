#pragma once

#include "platform/screengeometry.h"

namespace ts::platform {

// The toolkit knows the pointer and each screen's work area (less panels, docks or the taskbar) on every system, in
// the same device independent pixels as the windows placed there.
class ToolkitScreenGeometry final : public ScreenGeometry {
public:
    QPoint cursorPosition() const override;
    void moveCursor(QPoint position) override;
    QRect workAreaAt(QPoint point) const override;
};

} // namespace ts::platform
