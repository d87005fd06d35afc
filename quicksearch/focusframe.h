#pragma once

#include <QObject>
#include <functional>

class QWidget;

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void surround(QWidget& control);

    ShapeControl& m_frame;
    FocusHandler m_onFocus;
};

} // namespace ts::quicksearch
