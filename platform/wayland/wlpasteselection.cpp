#include "platform/wayland/wlpasteselection.h"

#include "platform/secrethint.h"
#include "platform/wayland/waylandlog.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <optional>

namespace ts::platform {
namespace {

// The calls of wl-paste for one read, which share its deadline.
class PasteCalls {
public:
    PasteCalls(const QString& program, ForeignSelection::Kind kind, std::chrono::milliseconds deadline)
        : m_program(program), m_primary(kind == ForeignSelection::Kind::Primary), m_deadline(deadline)
    {
        m_clock.start();
    }

    // wl-paste says "No selection" on its error channel and ends with 1 when there is nothing to read; any
    // ending but a clean one counts as nothing.
    std::optional<QByteArray> output(QStringList arguments) const
    {
        if (m_primary) {
            arguments.prepend(QStringLiteral("--primary"));
        }
        QProcess paste;
        paste.setStandardErrorFile(QProcess::nullDevice());
        paste.setStandardInputFile(QProcess::nullDevice());
        paste.start(m_program, arguments, QIODevice::ReadOnly);
        if (!paste.waitForStarted(remaining()) || !paste.waitForFinished(remaining())) {
            // An empty selection is wl-paste's ordinary failure; one that never answers is worth telling.
            qCWarning(lcWayland) << m_program << "did not answer in time:" << paste.errorString();
            paste.kill();
            paste.waitForFinished(-1);
            return std::nullopt;
        }
        if (paste.exitStatus() != QProcess::NormalExit || paste.exitCode() != 0) {
            return std::nullopt;
        }
        return paste.readAllStandardOutput();
    }

private:
    int remaining() const { return static_cast<int>(std::max<qint64>(0, m_deadline.count() - m_clock.elapsed())); }

    const QString& m_program;
    bool m_primary;
    std::chrono::milliseconds m_deadline;
    QElapsedTimer m_clock;
};

} // namespace

WlPasteSelection::WlPasteSelection(QString program) : m_program(std::move(program)) {}

QString WlPasteSelection::text(Kind kind, std::chrono::milliseconds deadline)
{
    const PasteCalls run(m_program, kind, deadline);
    const std::optional<QByteArray> types = run.output({QStringLiteral("--list-types")});
    if (!types) {
        return QString();
    }
    const QByteArray hintType(kPasswordManagerHintType);
    // A hint that cannot be read in time may still be one: the text is not read either.
    if (types->split('\n').contains(hintType)) {
        const auto hint =
            run.output({QStringLiteral("--no-newline"), QStringLiteral("--type"), QString::fromUtf8(hintType)});
        if (!hint || isSecretHint(*hint)) {
            return QString();
        }
    }
    const auto text = run.output({QStringLiteral("--no-newline"), QStringLiteral("--type"), QStringLiteral("text")});
    return text ? QString::fromUtf8(*text) : QString();
}

// Looked for in PATH as the start would look, so that a program found here is one a read can start.
QString WlPasteSelection::missingProgram() const
{
    return QStandardPaths::findExecutable(m_program).isEmpty() ? QFileInfo(m_program).fileName() : QString();
}

} // namespace ts::platform
