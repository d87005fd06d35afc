#pragma once

#include <QObject>

class QWidget;

namespace ts {

// Timing marks (TimingLog) for the benchmark's start-up figures: "tray icon painted" at the first paint of the
// notification-area icon, "main window painted" at the first paint after each showing of the main window, each
// once the paint has been flushed. Watches nothing, and costs nothing, unless the timing log is on.
class PaintMarks final : public QObject {
public:
    explicit PaintMarks(QWidget& mainWindow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void markAfterThisPaint(const char* label);

    QWidget& m_mainWindow;
    bool m_trayPainted = false;
    bool m_mainWindowShown = false;
};

} // namespace ts
