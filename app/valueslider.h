#pragma once

#include <QAbstractSlider>

namespace ts {

// A horizontal slider that shows its value as a number on its thumb.
class ValueSlider final : public QAbstractSlider {
public:
    ValueSlider(const QString& name, int minimum, int maximum, int value, QWidget* parent);

    // A value outside the range is ignored: the slider keeps the one it has.
    void setValueIfInRange(int value);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QRect thumbRect() const;
    int valueAt(int x) const;
};

} // namespace ts
