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
std::string runningExecutableFile()
{
    return {};
}

} // namespace ts::platform
