#include "platform/runtimefolders.h"
#include "platform/win32/widetext.h"

#include <QDir>
#include <array>
#include <shlobj.h>
#include <windows.h>

namespace ts::platform {
namespace {

// A known folder of the user's, with "/" between its parts as the rest of the program writes paths.
QString knownFolder(REFKNOWNFOLDERID id)
{
    PWSTR path = nullptr;
    QString folder;
    if (SUCCEEDED(::SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path))) {
        folder = QDir::fromNativeSeparators(QString::fromWCharArray(path));
    }
    ::CoTaskMemFree(path);
    return folder;
}

} // namespace

// %APPDATA%: the program's data folder is "Tapseek" below it.
std::string configHome()
{
    return knownFolder(FOLDERID_RoamingAppData).toStdString();
}

// The lock file lives in the user's local application data; the hand-over's named pipe is reachable by the user
// alone (QLocalServer::UserAccessOption), whatever the folder.
QString instanceFolder()
{
    const QString local = knownFolder(FOLDERID_LocalAppData);
    const QString base = local.isEmpty() ? QDir::tempPath() : local;
    const QString folder = base + QStringLiteral("/Tapseek");
    makePrivateFolder(folder);
    return folder;
}

// Folders below the user's profile are closed to other users by their inherited access rights.
bool makePrivateFolder(const QString& folder)
{
    return QDir().mkpath(folder);
}

QString userFilesFolder()
{
    const QString documents = knownFolder(FOLDERID_Documents);
    return documents.isEmpty() || !QDir(documents).exists() ? QDir::homePath() : documents;
}

std::string runningExecutableFile()
{
    std::array<wchar_t, 32768> path{};
    const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0 || length >= path.size()) {
        return {};
    }
    return win32::utf8FromWide(std::wstring(path.data(), length));
}

} // namespace ts::platform
