#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <vector>

namespace ts::quicksearch {

class ShapeControl;

// Keeps a frame around whichever followed control has the keyboard focus, so that a user who moves with Tab sees
// where Return will act. The frame lies above every other control and lets the mouse through.
class FocusFrame final : public QObject {
public:
    // Told the control that took the focus, or null when none of them has it any more.
    using FocusHandler = std::function<void(QWidget* control)>;

    // Belongs to the frame.
    FocusFrame(ShapeControl& frame, FocusHandler onFocus);

    void follow(QWidget& control);
    // For a control that draws parts of its own and tells which has the focus: a frame around `area` of it,
    // which goes along when the control moves (scrolls) and hides while the area is out of view.
    void surround(QWidget& control, const QRect& area);
    void clear();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeAround(const QWidget& control, const QRect& area);

    ShapeControl& m_frame;
    FocusHandler m_onFocus;
    std::vector<const QObject*> m_followed;
    QPointer<QWidget> m_surrounded;
    QRect m_area;
};

} // namespace ts::quicksearch
