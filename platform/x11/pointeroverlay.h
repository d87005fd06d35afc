#pragma once

#include <QPoint>
#include <chrono>
#include <optional>

namespace ts::platform {

// Under XWayland the X server knows where the pointer is only while it is over an X11 window; over a Wayland
// window the last position X saw stays. A nearly transparent window over the whole screen, mapped for an
// instant, puts the pointer over an X11 window wherever it is, and the compositor says so at once. Nothing when
// the compositor did not hand the pointer over before the deadline (a seat without a pointer).
std::optional<QPoint> truePointerPosition(std::chrono::milliseconds deadline);

} // namespace ts::platform
