#pragma once

#include <QColor>
#include <QWidget>

namespace ts::quicksearch {

// The popup's drawn shapes: its frame, the dotted hover frame, the keyboard focus frame and the two dividing
// lines.
class ShapeControl final : public QWidget {
public:
    enum class Kind {
        FilledRectangle, // outline and white fill
        DottedFrame,     // dotted outline, no fill
        Frame,           // solid outline two pixels wide, no fill
        Line,            // the whole control in one colour
    };

    ShapeControl(QWidget& parent, const QString& name, Kind kind, const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind m_kind;
    QColor m_colour;
};

} // namespace ts::quicksearch
