#include "common/fileownership.h"
#include "platform/runtimefolders.h"
#include "platform/x11/xdgbasedirectories.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QSysInfo>
#include <iostream>
#include <unistd.h>

namespace ts::platform {
namespace {

QStringList instanceFolderCandidates()
{
    QStringList candidates;
    const QString runtime = xdgRuntimeDir();
    if (!runtime.isEmpty()) {
        candidates << runtime + QStringLiteral("/tapseek");
    }
    candidates << QDir::tempPath() + QStringLiteral("/tapseek-") + QString::number(::getuid());
    // Anyone may make the name above in the shared temporary folder before the user's first start. The home
    // is the user's own; the host name keeps machines that share a home apart.
    const QString home = QDir::homePath();
    if (!home.isEmpty() && home != QDir::rootPath()) {
        candidates << home + QStringLiteral("/.cache/tapseek-") + QSysInfo::machineHostName();
    }
    return candidates;
}

} // namespace

std::string configHome()
{
    return xdgConfigHome().toStdString();
}

QString instanceFolder()
{
    const QStringList candidates = instanceFolderCandidates();
    for (const QString& folder : candidates) {
        if (makePrivateFolder(folder)) {
            if (folder != candidates.first()) {
                std::cerr << "tapseek: " << QFile::encodeName(candidates.first()).constData()
                          << " is not the user's own; using " << QFile::encodeName(folder).constData() << '\n';
            }
            return folder;
        }
    }
    return candidates.first();
}

bool makePrivateFolder(const QString& folder)
{
    return ts::makePrivateFolder(QFile::encodeName(folder).toStdString());
}

// Desktops here keep no one folder for documents that every user has; the home folder is where people look.
QString userFilesFolder()
{
    return QDir::homePath();
}

std::string runningExecutableFile()
{
    return "/proc/self/exe";
}

} // namespace ts::platform
