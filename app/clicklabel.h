#pragma once

#include <QLabel>
#include <functional>

namespace ts {

// A label or picture that does something when clicked, with the hand cursor.
class ClickLabel final : public QLabel {
public:
    ClickLabel(const QString& name, QWidget* parent);

    void setOnClick(std::function<void()> onClick) { m_onClick = std::move(onClick); }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_onClick;
};

} // namespace ts
