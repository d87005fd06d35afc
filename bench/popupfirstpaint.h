#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

class QWidget;

namespace ts::bench {

// Ends a shown popup as soon as its first paint is complete, the way a click would end a hotkey press, and
// calls `painted` just before. A popup that never paints is closed by a watchdog, so a broken build cannot
// hang the run; painted() then stays false.
class PopupFirstPaint final : public QObject {
public:
    PopupFirstPaint(QWidget& popup, std::function<void()> painted);
    ~PopupFirstPaint() override;
    PopupFirstPaint(const PopupFirstPaint&) = delete;
    PopupFirstPaint& operator=(const PopupFirstPaint&) = delete;

    bool painted() const { return m_painted; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void finish();

    QWidget& m_popup;
    std::function<void()> m_onPainted;
    bool m_paintSeen = false;
    bool m_painted = false;
    QTimer m_watchdog;
};

} // namespace ts::bench
