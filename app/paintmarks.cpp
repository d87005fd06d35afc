#include "app/paintmarks.h"

#include "common/timinglog.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <cstdlib>
#include <cstring>

namespace ts {
namespace {

// The widget Qt embeds in an X11 notification area; a tray of another kind shows no widget of ours.
constexpr const char* kTrayIconClass = "QSystemTrayIconSys";

bool timingLogOn()
{
    const char* path = std::getenv(TimingLog::kVariable);
    return path != nullptr && *path != '\0';
}

} // namespace

PaintMarks::PaintMarks(QWidget& mainWindow) : m_mainWindow(mainWindow)
{
    if (timingLogOn()) {
        qApp->installEventFilter(this);
    }
}

bool PaintMarks::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_mainWindow && event->type() == QEvent::Show) {
        m_mainWindowShown = true;
    } else if (event->type() == QEvent::Paint) {
        if (watched == &m_mainWindow && m_mainWindowShown) {
            m_mainWindowShown = false;
            markAfterThisPaint("main window painted");
        } else if (!m_trayPainted && std::strcmp(watched->metaObject()->className(), kTrayIconClass) == 0) {
            m_trayPainted = true;
            markAfterThisPaint("tray icon painted");
        }
    }
    return QObject::eventFilter(watched, event);
}

// Queued: it runs once the paint in progress has been flushed to the window.
void PaintMarks::markAfterThisPaint(const char* label)
{
    QMetaObject::invokeMethod(
        this, [label] { TimingLog::mark(label); }, Qt::QueuedConnection);
}

} // namespace ts
