#include "quicksearch/foregroundmessagebox.h"

#include "platform/windowsystem.h"

namespace ts::quicksearch {

ForegroundMessageBox::ForegroundMessageBox(const QString& text, platform::WindowSystem& windows)
    : QMessageBox(QMessageBox::NoIcon, QString::fromUtf8("Tapseek"), text, QMessageBox::Ok, nullptr,
                  Qt::Dialog | Qt::WindowStaysOnTopHint),
      m_windows(windows)
{
    setObjectName(QString::fromUtf8("ts_message"));
    // Texts come from language files, which anybody can make: markup in one must not become a link or a picture.
    setTextFormat(Qt::PlainText);
    // Activation is asked for once the window system has the window, that is after the show request went out.
    m_activation.setSingleShot(true);
    m_activation.setInterval(0);
    connect(&m_activation, &QTimer::timeout, this, [this] { m_windows.activate(*this); });
}

void ForegroundMessageBox::showEvent(QShowEvent* event)
{
    QMessageBox::showEvent(event);
    m_activation.start();
}

} // namespace ts::quicksearch
