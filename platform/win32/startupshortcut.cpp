#include "platform/win32/startupshortcut.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <shlobj.h>
#include <windows.h>

namespace ts::platform {
namespace {

QString shortcutPath(const QString& name)
{
    const QString folder = StartupShortcut::startupFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + name + QStringLiteral(".lnk");
}

// Qt takes a shortcut for a link and answers for its target, which need not be there; the file itself is asked.
bool fileThere(const QString& path)
{
    return ::GetFileAttributesW(QDir::toNativeSeparators(path).toStdWString().c_str()) != INVALID_FILE_ATTRIBUTES;
}

template <typename T> class ComPtr final {
public:
    ComPtr() = default;
    ~ComPtr()
    {
        if (m_pointer != nullptr) {
            m_pointer->Release();
        }
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    T* operator->() const { return m_pointer; }
    T** out() { return &m_pointer; }
    explicit operator bool() const { return m_pointer != nullptr; }

private:
    T* m_pointer = nullptr;
};

// COM for the calling thread, for as long as the object lives; a thread that has it already keeps its own.
class ComScope final {
public:
    ComScope() : m_result(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComScope()
    {
        if (SUCCEEDED(m_result)) {
            ::CoUninitialize();
        }
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    HRESULT m_result;
};

} // namespace

QString StartupShortcut::startupFolder()
{
    PWSTR path = nullptr;
    QString folder;
    if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_Startup, KF_FLAG_DEFAULT, nullptr, &path))) {
        folder = QDir::fromNativeSeparators(QString::fromWCharArray(path));
    }
    ::CoTaskMemFree(path);
    return folder;
}

bool StartupShortcut::writeShortcut(const QString& program, const QString& path, const QString& description)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        return false;
    }
    const ComScope com;
    ComPtr<IShellLinkW> link;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  reinterpret_cast<void**>(link.out())))) {
        return false;
    }
    const std::wstring target = QDir::toNativeSeparators(program).toStdWString();
    const std::wstring folder = QDir::toNativeSeparators(QFileInfo(program).absolutePath()).toStdWString();
    const std::wstring comment = description.toStdWString();
    link->SetPath(target.c_str());
    link->SetArguments(L"/auto");
    link->SetWorkingDirectory(folder.c_str());
    link->SetDescription(comment.c_str());
    ComPtr<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file.out())))) {
        return false;
    }
    const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    return SUCCEEDED(file->Save(native.c_str(), TRUE));
}

// The program an existing shortcut starts; empty when the file is no shortcut that can be read.
QString StartupShortcut::shortcutTarget(const QString& path)
{
    const ComScope com;
    ComPtr<IShellLinkW> link;
    ComPtr<IPersistFile> file;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  reinterpret_cast<void**>(link.out()))) ||
        FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file.out())))) {
        return QString();
    }
    const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    std::wstring target(32768, L'\0');
    if (FAILED(file->Load(native.c_str(), STGM_READ)) ||
        FAILED(link->GetPath(target.data(), static_cast<int>(target.size()), nullptr, SLGP_RAWPATH))) {
        return QString();
    }
    return QDir::fromNativeSeparators(QString::fromWCharArray(target.c_str()));
}

bool StartupShortcut::exists(const QString& name) const
{
    const QString path = shortcutPath(name);
    return !path.isEmpty() && fileThere(path);
}

bool StartupShortcut::create(const QString& program, const QString& name)
{
    const QString path = shortcutPath(name);
    if (path.isEmpty()) {
        return false;
    }
    // A shortcut left by a copy that has moved or gone would start nothing, or another program: it is replaced.
    // One that starts this program already is left as the user may have changed it.
    if (fileThere(path) && shortcutTarget(path).compare(program, Qt::CaseInsensitive) == 0) {
        return true;
    }
    return writeShortcut(program, path, name);
}

void StartupShortcut::remove(const QString& name)
{
    const QString path = shortcutPath(name);
    if (!path.isEmpty()) {
        QFile::remove(path);
    }
}

std::unique_ptr<Autostart> createAutostart()
{
    return std::make_unique<StartupShortcut>();
}

} // namespace ts::platform
