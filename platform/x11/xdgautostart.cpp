/*
 * Turns starting at login on and off by creating and deleting one desktop entry per name. The file
 * itself is the only state: each call works out the path again and looks at the disk. Without a
 * settings folder the path is empty, and then exists and create return false and remove does
 * nothing, so no entry ends up in the root folder.
 */
#include "platform/x11/xdgautostart.h"

#include "platform/x11/xdgbasedirectories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace ts::platform {
namespace {

QString entryPath(const QString& name)
{
    const QString folder = XdgAutostart::startupFolder();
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
    // A percent sign starts a field code in an Exec line, so a literal one is doubled: a program
    // /opt/50%/run is written as "/opt/50%%/run".
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// A plain string value: only the backslash and the characters that would end or trim the line are escaped.
QString escapedStringValue(const QString& value)
{
    QString escaped;
    for (const QChar c : value) {
        if (c == QLatin1Char('\\')) {
            escaped += QStringLiteral("\\\\");
        } else if (c == QLatin1Char('\n')) {
            escaped += QStringLiteral("\\n");
        } else if (c == QLatin1Char('\r')) {
            escaped += QStringLiteral("\\r");
        } else if (c == QLatin1Char('\t')) {
            escaped += QStringLiteral("\\t");
        } else {
            escaped += c;
        }
    }
    // Readers drop blanks after the equals sign. Escaping the first one is enough, as the value
    // then starts with a backslash: two leading blanks become "\s" and one blank. Done before the
    // loop, its backslash would be doubled.
    if (escaped.startsWith(QLatin1Char(' '))) {
        escaped.replace(0, 1, QStringLiteral("\\s"));
    }
    return escaped;
}

} // namespace

QString XdgAutostart::startupFolder()
{
    const QString configHome = xdgConfigHome();
    return configHome.isEmpty() ? QString() : configHome + QStringLiteral("/autostart");
}

// Replaces an entry already at the path. The three values are filled in by a single arg() call, so
// a "%1" inside the program's path stays as it is instead of being taken for a placeholder.
bool XdgAutostart::writeEntry(const QString& program, const QString& entryPath, const QString& description)
{
    if (!QDir().mkpath(QFileInfo(entryPath).absolutePath())) {
        return false;
    }
    // TryExec: once the program is removed, sessions skip the entry instead of failing to start it.
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=%1\n"
                                         "Comment=%1\n"
                                         "TryExec=%3\n"
                                         "Exec=%2 /auto\n"
                                         "Icon=tapseek\n"
                                         "Terminal=false\n"
                                         "X-GNOME-Autostart-enabled=true\n")
                              .arg(description, quotedExecArgument(program), escapedStringValue(program));
    QSaveFile file(entryPath);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    // The result needs no check here: QSaveFile remembers a failed write, and commit then returns
    // false and leaves the earlier file as it was.
    file.write(entry.toUtf8());
    return file.commit();
}

bool XdgAutostart::exists(const QString& name) const
{
    const QString path = entryPath(name);
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool XdgAutostart::create(const QString& program, const QString& name)
{
    const QString path = entryPath(name);
    if (path.isEmpty()) {
        return false;
    }
    // An entry that is already there counts as success and is left untouched, whichever program it
    // starts.
    return QFileInfo::exists(path) || writeEntry(program, path, name);
}

void XdgAutostart::remove(const QString& name)
{
    const QString path = entryPath(name);
    if (!path.isEmpty()) {
        QFile::remove(path);
    }
}

std::unique_ptr<Autostart> createAutostart()
{
    return std::make_unique<XdgAutostart>();
}

} // namespace ts::platform
