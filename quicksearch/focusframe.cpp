#include "quicksearch/focusframe.h"

#include "quicksearch/shapecontrol.h"

#include <QEvent>
#include <QWidget>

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
    control.installEventFilter(this);
}

bool FocusFrame::eventFilter(QObject* watched, QEvent* event)
{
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

void FocusFrame::surround(const QWidget& control, const QRect& area)
{
    const QWidget* window = m_frame.parentWidget();
    const QRect place(control.mapTo(window, area.topLeft()), area.size());
    m_frame.setGeometry(place.adjusted(-kMargin, -kMargin, kMargin, kMargin));
    m_frame.raise();
    m_frame.show();
}

void FocusFrame::clear()
{
    m_frame.hide();
}

} // namespace ts::quicksearch
