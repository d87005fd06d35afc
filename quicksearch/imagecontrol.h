#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>

namespace ts::quicksearch {

// A picture of fixed size, drawn centred and never stretched, that acts on a click (press and release on it), or
// on Return, Enter or Space while it has the keyboard focus. Tab reaches it; a click does not take the focus.
class ImageControl final : public QWidget {
public:
    // The control takes the picture's size unless a size is given.
    ImageControl(QWidget& parent, const QString& name, const QPixmap& picture, QSize size = QSize());

    void setOnClick(std::function<void()> onClick) { m_onClick = std::move(onClick); }
    const QPixmap& picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPixmap m_picture;
    std::function<void()> m_onClick;
    bool m_pressed = false;
};

} // namespace ts::quicksearch
