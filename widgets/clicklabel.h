#pragma once

#include <QLabel>
#include <QPixmap>
#include <functional>

namespace ts {

// A label, a picture or a picture button that acts on a left click released on it, with the hand cursor.
class ClickLabel final : public QLabel {
public:
    // Shows what QLabel is given; takes no keyboard focus.
    ClickLabel(const QString& name, QWidget* parent);
    // A picture button: of fixed size (the picture's unless a size is given), the picture drawn centred and never
    // stretched, faint while disabled so the user sees why a click does nothing. Tab reaches it, and Return, Enter
    // or Space act on it while it has the focus; a click does not take the focus.
    ClickLabel(QWidget& parent, const QString& name, const QPixmap& picture, QSize size = QSize());

    void setOnClick(std::function<void()> onClick) { m_onClick = std::move(onClick); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPixmap m_picture;
    std::function<void()> m_onClick;
};

} // namespace ts
