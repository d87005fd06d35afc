#include "platform/wayland/wlpasteselection.h"

#include <QElapsedTimer>
#include <QProcess>

namespace ts::platform {

WlPasteSelection::WlPasteSelection(QString program) : m_program(std::move(program)) {}

// wl-paste says "No selection" on its error channel and ends with 1 when there is nothing to read; any ending
// but a clean one counts as no text.
QString WlPasteSelection::text(Kind kind, std::chrono::milliseconds deadline)
{
    QStringList arguments{QStringLiteral("--no-newline"), QStringLiteral("--type"), QStringLiteral("text")};
    if (kind == Kind::Primary) {
        arguments.prepend(QStringLiteral("--primary"));
    }
    QElapsedTimer clock;
    clock.start();
    QProcess paste;
    paste.setStandardErrorFile(QProcess::nullDevice());
    paste.setStandardInputFile(QProcess::nullDevice());
    paste.start(m_program, arguments, QIODevice::ReadOnly);
    const auto remaining = [&clock, deadline] {
        return static_cast<int>(std::max<qint64>(0, deadline.count() - clock.elapsed()));
    };
    if (!paste.waitForStarted(remaining()) || !paste.waitForFinished(remaining())) {
        paste.kill();
        paste.waitForFinished(-1);
        return QString();
    }
    if (paste.exitStatus() != QProcess::NormalExit || paste.exitCode() != 0) {
        return QString();
    }
    return QString::fromUtf8(paste.readAllStandardOutput());
}

} // namespace ts::platform
