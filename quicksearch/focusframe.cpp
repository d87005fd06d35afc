/*
 * Watches the followed controls through an event filter and lays one shared frame over the one
 * that gains focus. The frame is placed before the handler runs, so a handler may call surround()
 * again with a smaller area. The surrounded control and its area are remembered, so that a later
 * move can place the frame anew.
 */
#include "quicksearch/focusframe.h"

#include "quicksearch/shapecontrol.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>

namespace ts::quicksearch {
namespace {

// The popup's icons are 3 pixels apart, so a frame 2 pixels out never touches a neighbour.
constexpr int kMargin = 2;

} // namespace

FocusFrame::FocusFrame(ShapeControl& frame, FocusHandler onFocus)
    : QObject(&frame), m_frame(frame), m_onFocus(std::move(onFocus))
{
    m_frame.setAttribute(Qt::WA_TransparentForMouseEvents);
    m_frame.hide();
}

void FocusFrame::follow(QWidget& control)
{
    m_followed.push_back(&control);
    control.installEventFilter(this);
}

bool FocusFrame::eventFilter(QObject* watched, QEvent* event)
{
    // After clear() or the control's destruction the pointer is null, so a move no longer brings
    // the frame back.
    if (watched == m_surrounded.data() && event->type() == QEvent::Move) {
        placeAround(*m_surrounded, m_area);
    }
    if (std::find(m_followed.begin(), m_followed.end(), watched) == m_followed.end()) {
        return QObject::eventFilter(watched, event);
    }
    auto* control = qobject_cast<QWidget*>(watched);
    if (control != nullptr && event->type() == QEvent::FocusIn) {
        surround(*control, control->rect());
        m_onFocus(control);
    } else if (event->type() == QEvent::FocusOut) {
        clear();
        m_onFocus(nullptr);
    }
    return QObject::eventFilter(watched, event);
}

void FocusFrame::surround(QWidget& control, const QRect& area)
{
    // A surrounded control need not be a followed one, and its moves must be seen too.
    if (m_surrounded != &control) {
        control.installEventFilter(this);
    }
    m_surrounded = &control;
    m_area = area;
    placeAround(control, area);
}

void FocusFrame::placeAround(const QWidget& control, const QRect& area)
{
    // A control that is not visible yet still gets its frame placed.
    if (control.isVisible() && !control.visibleRegion().intersects(area)) {
        m_frame.hide();
        return;
    }
    const QWidget* window = m_frame.parentWidget();
    // mapTo() needs the frame's parent to be an ancestor of the control. A 20 by 20 area at (10,
    // 10) gives a 24 by 24 frame at (8, 8).
    const QRect place(control.mapTo(window, area.topLeft()), area.size());
    m_frame.setGeometry(place.adjusted(-kMargin, -kMargin, kMargin, kMargin));
    m_frame.raise();
    m_frame.show();
}

void FocusFrame::clear()
{
    m_surrounded = nullptr;
    m_frame.hide();
}

} // namespace ts::quicksearch
