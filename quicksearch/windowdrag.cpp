/*
 * Moves a window by filtering the mouse events of its handles: a press stores the handle and the
 * pointer's distance from the window's position, moves keep that distance, and the release ends
 * the drag.
 */
#include "quicksearch/windowdrag.h"

#include <QMouseEvent>
#include <QWidget>

namespace ts::quicksearch {
namespace {

QPoint globalPosition(const QEvent& event)
{
    // The cast holds for mouse events only; eventFilter checks the type before it calls this.
    return static_cast<const QMouseEvent&>(event).globalPosition().toPoint();
}

} // namespace

WindowDrag::WindowDrag(QWidget& window, std::function<void()> onDropped)
    : m_window(window), m_onDropped(std::move(onDropped))
{}

void WindowDrag::addHandle(QWidget& handle)
{
    handle.installEventFilter(this);
}

bool WindowDrag::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_dragging = watched;
        // With the pointer at (510, 320) and the window at (500, 300) the offset is (10, 20);
        // moving the pointer to (610, 420) then puts the window at (600, 400).
        m_offset = globalPosition(*event) - m_window.pos();
        return true;
    case QEvent::MouseMove:
        if (m_dragging != watched) {
            return false;
        }
        m_window.move(globalPosition(*event) - m_offset);
        return true;
    case QEvent::MouseButtonRelease:
        if (m_dragging != watched) {
            return false;
        }
        m_dragging = nullptr;
        if (m_onDropped) {
            m_onDropped();
        }
        return true;
    default:
        return false;
    }
}

} // namespace ts::quicksearch
