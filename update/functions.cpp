/*
 * Offers desktop services as free functions without shared state: fetching a page as text, keeping
 * an autostart entry, naming the language, asking about opacity and running a program. HttpGetText
 * hands the fetched bytes to pageText. The autostart functions find their file through
 * shortcutPath, so an entry is found again only under the name it was created with. Failures come
 * back as values, though creating and deleting an entry drop them.
 */
#include "functions.h"

#include "textcodec.h"
#include "webrequest.h"
#include "windowsystem.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QSaveFile>
#include <QUrl>
#include <cerrno>
#include <memory>

namespace ts {
namespace {

constexpr int kBlockSize = 1024;

// An empty result means that no startup folder is known; callers test for it before they touch a
// file.
QString shortcutPath(const QString& name)
{
    const QString folder = StartupFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + name + QStringLiteral(".desktop");
}

// Desktop entry rules: an argument with blanks or special characters goes in double quotes, with the
// characters that are special inside the quotes escaped.
QString quotedExecArgument(const QString& argument)
{
    QString quoted;
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\')) {
            quoted += QLatin1Char('\\');
        }
        quoted += c;
    }
    // A percent sign starts a field code in an Exec line, so a literal one is doubled: 50% $x
    // becomes "50%% \$x", quotes included.
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

QString pageText(const QByteArray& body)
{
    std::string bytes;
    // A NUL at byte 10 drops bytes 10 to 1023, and reading goes on at byte 1024. Decoding waits
    // until the blocks are joined, so a character that spans two of them stays whole.
    for (qsizetype start = 0; start < body.size(); start += kBlockSize) {
        const QByteArray block = body.mid(start, kBlockSize);
        const qsizetype nul = block.indexOf('\0');
        bytes.append(block.constData(), static_cast<std::size_t>(nul < 0 ? block.size() : nul));
    }
    return QString::fromStdString(text::decodeFileText(bytes));
}

HttpText HttpGetText(const QString& url)
{
    const FetchResult fetched = fetchPage(QUrl(url.trimmed()), FetchLimits{});
    HttpText result;
    // Both flags stay false for every other outcome, and the text then stays empty.
    result.connected = fetched.outcome == FetchResult::Outcome::Fetched;
    result.cancelled = fetched.outcome == FetchResult::Outcome::Cancelled;
    if (result.connected) {
        result.text = pageText(fetched.body);
    }
    return result;
}

QString StartupFolder()
{
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative path counts as unset, as the XDG base directory rules ask.
    if (configHome.isEmpty() || QDir::isRelativePath(configHome)) {
        const QString home = QDir::homePath();
        if (home.isEmpty()) {
            return QString();
        }
        configHome = home + QStringLiteral("/.config");
    }
    return configHome + QStringLiteral("/autostart");
}

bool WriteShortcut(const QString& targetProgram, const QString& shortcutPath, const QString& description)
{
    // QSaveFile creates no folders, so a missing one is made first; mkpath also succeeds when it
    // already exists.
    if (!QDir().mkpath(QFileInfo(shortcutPath).absolutePath())) {
        return false;
    }
    // This form of arg fills both markers in one pass, so a %2 inside the description is not taken
    // for a marker.
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=%1\n"
                                         "Comment=%1\n"
                                         "Exec=%2 /auto\n"
                                         "Icon=tapseek\n"
                                         "Terminal=false\n"
                                         "X-GNOME-Autostart-enabled=true\n")
                              .arg(description, quotedExecArgument(targetProgram));
    // The entry goes to a temporary file that commit renames over the target, so a failed write
    // leaves an earlier entry intact. commit also reports errors of write, whose own result is
    // therefore not tested.
    QSaveFile file(shortcutPath);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    file.write(entry.toUtf8());
    return file.commit();
}

void CreateAutostartShortcut(const QString& targetProgram, const QString& name)
{
    const QString path = shortcutPath(name);
    if (!path.isEmpty() && !QFileInfo::exists(path)) {
        WriteShortcut(targetProgram, path, name);
    }
}

bool AutostartShortcutExists(const QString& name)
{
    const QString path = shortcutPath(name);
    return !path.isEmpty() && QFileInfo::exists(path);
}

void DeleteAutostartShortcut(const QString& name)
{
    const QString path = shortcutPath(name);
    if (!path.isEmpty()) {
        QFile::remove(path);
    }
}

QString SystemLanguageName()
{
    const QLocale locale = QLocale::system();
    return locale.nativeLanguageName() + QStringLiteral(" (") + locale.nativeTerritoryName() + QLatin1Char(')');
}

// Answers from the window system's opacity alone; no system version is looked at.
bool IsNT5OrLater(const platform::WindowSystem& windows)
{
    return windows.opacityAvailable();
}

RunResult RunAndWait(const QString& path)
{
    const QFileInfo info(path);
    // Tested beforehand because QProcess reports only that a start failed: a missing file gives
    // ENOENT, a folder or a file without execute permission EACCES.
    if (!info.exists()) {
        return {false, ENOENT};
    }
    if (!info.isFile() || !info.isExecutable()) {
        return {false, EACCES};
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    // The absolute path keeps a bare name from being looked up in PATH. The argument is the path
    // as the caller gave it.
    process.start(info.absoluteFilePath(), {path});
    if (!process.waitForStarted(-1)) {
        return {false, EACCES};
    }
    // The -1 means no time limit, so the calling thread is blocked until the program ends.
    process.waitForFinished(-1);
    // A crashed program has no exit code of its own, so it is reported as started with code -1.
    if (process.exitStatus() != QProcess::NormalExit) {
        return {true, -1};
    }
    return {true, process.exitCode()};
}

} // namespace ts
