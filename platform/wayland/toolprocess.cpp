#include "platform/wayland/toolprocess.h"

#include "platform/wayland/waylandlog.h"

#include <QProcess>

namespace ts::platform {
namespace {

// A desktop that takes longer than this to answer is as good as unreachable; the window waits meanwhile.
constexpr int kToolTimeoutMs = 3000;

} // namespace

std::optional<QString> runTool(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.setStandardInputFile(QProcess::nullDevice());
    tool.setStandardErrorFile(QProcess::nullDevice());
    tool.start(program, arguments, QIODevice::ReadOnly);
    if (!tool.waitForStarted(kToolTimeoutMs) || !tool.waitForFinished(kToolTimeoutMs)) {
        qCWarning(lcWayland) << program << arguments.value(0) << "did not answer:" << tool.errorString();
        tool.kill();
        tool.waitForFinished(-1);
        return std::nullopt;
    }
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        qCWarning(lcWayland) << program << arguments.value(0) << "failed with exit code" << tool.exitCode();
        return std::nullopt;
    }
    return QString::fromUtf8(tool.readAllStandardOutput());
}

} // namespace ts::platform
