#include "platform/runtimefolders.h"

#include <QDir>
#include <QStandardPaths>

namespace ts::platform {

std::string configHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString();
}

QString instanceFolder()
{
    return QDir::tempPath() + QStringLiteral("/tapseek-dummy");
}

bool makePrivateFolder(const QString& folder)
{
    return QDir().mkpath(folder);
}

// No version record to read: the version shows as unknown.
// Desktops here keep no one folder for documents that every user has; the home folder is where people look.
QString userFilesFolder()
{
    return QDir::homePath();
}

std::string runningExecutableFile()
{
    return {};
}

} // namespace ts::platform
