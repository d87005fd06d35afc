#pragma once

#include <future>

class QWidget;

namespace ts::platform {

// Services of the window system for top-level windows.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // Whether a window's opacity shows at all; without a compositing manager it does not.
    virtual bool opacityAvailable() const = 0;

    // Raises the shown window and gives it the keyboard focus, asking the window manager where the plain
    // request is refused. Returns whether the request could be made; the window manager decides.
    virtual bool activate(QWidget& window) = 0;

    // Readies the buffer of a window just shown for its first paint, on another thread, while the window
    // manager maps the window. The returned future waits for that work when it goes, and must go before the
    // window. By default, and wherever it was not measured to help, the buffer is left to the first paint.
    virtual std::future<void> prepareFirstPaint(QWidget& window)
    {
        static_cast<void>(window);
        return {};
    }
};

} // namespace ts::platform
