#include "platform/runandwait.h"

#include <QFileInfo>
#include <QProcess>
#include <cerrno>

namespace ts::platform {

// The checks come first so that a missing or plain file reports the error the system would give, not QProcess's.
RunResult runAndWait(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        return {false, ENOENT};
    }
    if (!info.isFile() || !info.isExecutable()) {
        return {false, EACCES};
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(info.absoluteFilePath(), {path});
    if (!process.waitForStarted(-1)) {
        return {false, EACCES};
    }
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit) {
        return {true, -1};
    }
    return {true, process.exitCode()};
}

} // namespace ts::platform
