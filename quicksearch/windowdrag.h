#pragma once

#include <QObject>
#include <QPoint>
#include <functional>

class QWidget;

namespace ts::quicksearch {

// Moves a window while a mouse button is held down on one of its handles, as a title bar would. A move by the
// window manager (startSystemMove) is not used: it takes the keyboard focus from the window for the move, and
// the popup closes whenever it loses the activation, so every press on a handle would close it.
class WindowDrag final : public QObject {
public:
    // onDropped runs when the button is released at the end of a drag.
    WindowDrag(QWidget& window, std::function<void()> onDropped);

    void addHandle(QWidget& handle);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_window;
    std::function<void()> m_onDropped;
    const QObject* m_dragging = nullptr;
    QPoint m_offset;
};

} // namespace ts::quicksearch
