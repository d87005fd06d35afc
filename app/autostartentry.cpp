/*
 * Represents "start at login" by one desktop entry per name in the user's autostart folder.
 * Creating, checking and deleting all derive the path from the name through shortcutPath, so they
 * must be given the same name; the file itself is the only state.
 */
#include "app/autostartentry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace ts {
namespace {

// An empty result means there is no folder to use, and each caller tests for it before touching
// the disk.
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
    // A percent sign starts a field code in an Exec line, so a literal one is doubled:
    // /opt/50%/app becomes "/opt/50%%/app".
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

QString StartupFolder()
{
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative value is treated like an unset one, as the XDG base directory rules demand.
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
    // The autostart folder may not exist yet, and opening the file would not create it.
    if (!QDir().mkpath(QFileInfo(shortcutPath).absolutePath())) {
        return false;
    }
    // Both arguments go in with one call, so a "%2" inside the description stays text instead of
    // being replaced.
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=%1\n"
                                         "Comment=%1\n"
                                         "Exec=%2 /auto\n"
                                         "Icon=tapseek\n"
                                         "Terminal=false\n"
                                         "X-GNOME-Autostart-enabled=true\n")
                              .arg(description, quotedExecArgument(targetProgram));
    QSaveFile file(shortcutPath);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    // The result needs no check here: QSaveFile remembers a failed write, and commit then returns
    // false and leaves an existing file as it was.
    file.write(entry.toUtf8());
    return file.commit();
}

void CreateAutostartShortcut(const QString& targetProgram, const QString& name)
{
    const QString path = shortcutPath(name);
    if (!path.isEmpty() && !QFileInfo::exists(path)) {
        // The result is dropped; AutostartShortcutExists tells whether the entry is there.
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

} // namespace ts
