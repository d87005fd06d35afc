#include "platform/wayland/bindingkeytext.h"

#include "platform/virtualkeytable.h"

#include <QStringList>
#include <X11/Xlib.h>

namespace ts::platform {
namespace {

// X's keysym names are the ones both sway and GNOME read.
QString keysymName(KeyCombination combination)
{
    const auto keysym = keysymForVirtualKey(static_cast<std::uint8_t>(combination & 0xff));
    if (!keysym) {
        return QString();
    }
    const char* name = XKeysymToString(*keysym);
    return name == nullptr ? QString() : QString::fromLatin1(name);
}

QString withModifiers(KeyCombination combination, const char* shift, const char* ctrl, const char* alt)
{
    const QString key = keysymName(combination);
    if (key.isEmpty()) {
        return QString();
    }
    QString text;
    for (const auto& [bit, name] : {std::pair{keys::kShift, shift}, {keys::kCtrl, ctrl}, {keys::kAlt, alt}}) {
        if ((combination & bit) != 0) {
            text += QString::fromLatin1(name);
        }
    }
    return text + key;
}

// The names both syntaxes allow for one modifier, unified, sorted and joined before the key with '+'.
QString sortedModifiers(QStringList modifiers, const QString& key)
{
    for (QString& part : modifiers) {
        if (part == QLatin1String("control") || part == QLatin1String("primary") || part == QLatin1String("ctl")) {
            part = QStringLiteral("ctrl");
        } else if (part == QLatin1String("mod1")) {
            part = QStringLiteral("alt");
        } else if (part == QLatin1String("mod4")) {
            part = QStringLiteral("super");
        } else if (part == QLatin1String("shft")) {
            part = QStringLiteral("shift");
        }
    }
    modifiers.sort();
    modifiers.removeDuplicates();
    modifiers << key;
    return modifiers.join(QLatin1Char('+'));
}

} // namespace

QString swayKeyText(KeyCombination combination)
{
    return withModifiers(combination, "Shift+", "Ctrl+", "Alt+");
}

QString gnomeAccelerator(KeyCombination combination)
{
    return withModifiers(combination, "<Shift>", "<Control>", "<Alt>");
}

QString normalizedSwayKeys(const QString& keys)
{
    QStringList parts = keys.toLower().split(QLatin1Char('+'));
    const QString key = parts.isEmpty() ? QString() : parts.takeLast();
    return sortedModifiers(parts, key);
}

// GTK's accelerator syntax: modifiers in angle brackets, any order and case, then the key.
QString normalizedGnomeAccelerator(const QString& accelerator)
{
    QStringList modifiers;
    QString rest = accelerator.trimmed().toLower();
    while (rest.startsWith(QLatin1Char('<'))) {
        const qsizetype end = rest.indexOf(QLatin1Char('>'));
        if (end < 0) {
            return QString();
        }
        modifiers << rest.mid(1, end - 1);
        rest = rest.mid(end + 1);
    }
    return rest.isEmpty() ? QString() : sortedModifiers(modifiers, rest);
}

} // namespace ts::platform
