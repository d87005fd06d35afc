#include "popupfirstpaint.h"

#include <QEvent>
#include <QWidget>

namespace ts::bench {
namespace {

constexpr int kWatchdogMs = 30000;

} // namespace

PopupFirstPaint::PopupFirstPaint(QWidget& popup, std::function<void()> painted)
    : m_popup(popup), m_onPainted(std::move(painted))
{
    m_popup.installEventFilter(this);
    m_watchdog.setSingleShot(true);
    m_watchdog.setInterval(kWatchdogMs);
    connect(&m_watchdog, &QTimer::timeout, this, [this] { m_popup.close(); });
    m_watchdog.start();
}

PopupFirstPaint::~PopupFirstPaint()
{
    m_popup.removeEventFilter(this);
}

// The window's own paint event comes first; its children are painted in the same pass, before the backing
// store is flushed. A queued call therefore runs once the whole first picture is done.
bool PopupFirstPaint::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_popup && event->type() == QEvent::Paint && !m_paintSeen) {
        m_paintSeen = true;
        QMetaObject::invokeMethod(
            this, [this] { finish(); }, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void PopupFirstPaint::finish()
{
    m_watchdog.stop();
    m_painted = true;
    m_onPainted();
    m_popup.close();
}

} // namespace ts::bench
