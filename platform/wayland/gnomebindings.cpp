#include "platform/wayland/gnomebindings.h"

#include "platform/wayland/bindingkeytext.h"
#include "platform/wayland/toolprocess.h"
#include "platform/wayland/variantkeytext.h"

#include <algorithm>

namespace ts::platform {
namespace {

const QString kSchema = QStringLiteral("org.gnome.settings-daemon.plugins.media-keys");
const QString kListKey = QStringLiteral("custom-keybindings");
const QString kBindingSchema = QStringLiteral("org.gnome.settings-daemon.plugins.media-keys.custom-keybinding");
const QString kPathBase = QStringLiteral("/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/");

// The desktop's own keys: the window manager's, the shell's and those of gsd-media-keys (whose custom shortcuts
// are looked at one by one).
const std::array kKeySchemas{
    "org.gnome.desktop.wm.keybindings",
    "org.gnome.shell.keybindings",
    "org.gnome.settings-daemon.plugins.media-keys",
    "org.gnome.mutter.keybindings",
    "org.gnome.mutter.wayland.keybindings",
};

// value: a setting's value as gsettings prints it.
bool holds(const std::optional<QString>& value, const QString& accelerator)
{
    const std::optional<QByteArrayList> accelerators = value ? parseVariantStringOrStrings(*value) : std::nullopt;
    if (!accelerators) {
        return false;
    }
    return std::any_of(accelerators->begin(), accelerators->end(), [&accelerator](const QByteArray& held) {
        return normalizedGnomeAccelerator(QString::fromUtf8(held)) == accelerator;
    });
}

std::size_t slot(DesktopBindings::Search search)
{
    return search == DesktopBindings::Search::Quick ? 0 : 1;
}

} // namespace

GnomeBindings::GnomeBindings(QString executable, QString gsettings)
    : m_executable(std::move(executable)), m_gsettings(std::move(gsettings))
{}

GnomeBindings::~GnomeBindings()
{
    unbind(Search::Quick);
    unbind(Search::Standard);
}

QString GnomeBindings::bindingPath(Search search)
{
    return kPathBase +
           (search == Search::Quick ? QStringLiteral("tapseek-quick/") : QStringLiteral("tapseek-standard/"));
}

bool GnomeBindings::reachable() const
{
    const std::optional<QString> answer = runTool(m_gsettings, {QStringLiteral("writable"), kSchema, kListKey});
    return answer && answer->trimmed() == QLatin1String("true");
}

// The list is taken apart and put together by GLib, so that every other entry goes back byte for byte; a list
// that cannot be read is not written.
std::optional<QByteArrayList> GnomeBindings::pathList() const
{
    const std::optional<QString> answer = runTool(m_gsettings, {QStringLiteral("get"), kSchema, kListKey});
    if (!answer) {
        return std::nullopt;
    }
    return parseVariantStrings(*answer);
}

bool GnomeBindings::setPathList(const QByteArrayList& paths) const
{
    return runTool(m_gsettings, {QStringLiteral("set"), kSchema, kListKey, printVariantStrings(paths)}).has_value();
}

bool GnomeBindings::setKey(const QString& path, const char* key, const QString& value) const
{
    return runTool(m_gsettings, {QStringLiteral("set"), kBindingSchema + QLatin1Char(':') + path,
                                 QString::fromLatin1(key), printVariantString(value)})
        .has_value();
}

QString GnomeBindings::holder(KeyCombination combination) const
{
    const QString accelerator = normalizedGnomeAccelerator(gnomeAccelerator(combination));
    if (accelerator.isEmpty()) {
        return QString();
    }
    const QString custom = customShortcutHolding(accelerator);
    return custom.isEmpty() ? settingHolding(accelerator) : custom;
}

// Our own two entries are not others': rebinding one moves it.
QString GnomeBindings::customShortcutHolding(const QString& accelerator) const
{
    const std::optional<QByteArrayList> paths = pathList();
    if (!paths) {
        return QString();
    }
    for (const QByteArray& path : *paths) {
        const QString entry = kBindingSchema + QLatin1Char(':') + QString::fromUtf8(path);
        if (path == bindingPath(Search::Quick).toUtf8() || path == bindingPath(Search::Standard).toUtf8() ||
            !holds(runTool(m_gsettings, {QStringLiteral("get"), entry, QStringLiteral("binding")}), accelerator)) {
            continue;
        }
        const std::optional<QString> name =
            runTool(m_gsettings, {QStringLiteral("get"), entry, QStringLiteral("name")});
        const std::optional<QByteArrayList> names = name ? parseVariantStringOrStrings(*name) : std::nullopt;
        return names && !names->isEmpty() && !names->first().isEmpty() ? QString::fromUtf8(names->first())
                                                                       : QString::fromUtf8(path);
    }
    return QString();
}

// One listing per schema gives every key with its value; a schema that is not installed holds nothing.
QString GnomeBindings::settingHolding(const QString& accelerator) const
{
    for (const char* schema : kKeySchemas) {
        const std::optional<QString> listing =
            runTool(m_gsettings, {QStringLiteral("list-recursively"), QString::fromLatin1(schema)});
        for (const QString& line : listing.value_or(QString()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            // "schema key value": the value is the rest, blanks included.
            const QStringList parts = line.split(QLatin1Char(' '));
            if (parts.size() < 3 || parts.at(1) == kListKey) {
                continue;
            }
            if (holds(parts.mid(2).join(QLatin1Char(' ')), accelerator)) {
                return parts.at(0) + QLatin1Char(' ') + parts.at(1);
            }
        }
    }
    return QString();
}

// The entry is complete before it joins the list, so gsd-media-keys never sees a half-written one.
bool GnomeBindings::bind(Search search, KeyCombination combination)
{
    unbind(search);
    if (!holder(combination).isEmpty()) {
        return false;
    }
    const QString accelerator = gnomeAccelerator(combination);
    const QString path = bindingPath(search);
    const QString name =
        search == Search::Quick ? QStringLiteral("Tapseek quick search") : QStringLiteral("Tapseek standard search");
    if (accelerator.isEmpty() || !setKey(path, "name", name) ||
        !setKey(path, "command", searchCommand(m_executable, search)) || !setKey(path, "binding", accelerator)) {
        return false;
    }
    std::optional<QByteArrayList> paths = pathList();
    if (!paths) {
        return false;
    }
    if (!paths->contains(path.toUtf8())) {
        paths->append(path.toUtf8());
        if (!setPathList(*paths)) {
            return false;
        }
    }
    m_bound.at(slot(search)) = true;
    return true;
}

// Our entries are known by their paths; one look at the list suffices when none is left.
void GnomeBindings::removeLeftovers()
{
    const std::optional<QByteArrayList> paths = pathList();
    if (!paths) {
        return;
    }
    for (const Search search : {Search::Quick, Search::Standard}) {
        if (paths->contains(bindingPath(search).toUtf8())) {
            m_bound.at(slot(search)) = true;
            unbind(search);
        }
    }
}

void GnomeBindings::unbind(Search search)
{
    if (!m_bound.at(slot(search))) {
        return;
    }
    m_bound.at(slot(search)) = false;
    const QString path = bindingPath(search);
    if (std::optional<QByteArrayList> paths = pathList(); paths && paths->removeAll(path.toUtf8()) > 0) {
        setPathList(*paths);
    }
    for (const char* key : {"name", "command", "binding"}) {
        runTool(m_gsettings,
                {QStringLiteral("reset"), kBindingSchema + QLatin1Char(':') + path, QString::fromLatin1(key)});
    }
}

} // namespace ts::platform
