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
    QString key = parts.isEmpty() ? QString() : parts.takeLast();
    for (QString& part : parts) {
        if (part == QLatin1String("control")) {
            part = QStringLiteral("ctrl");
        } else if (part == QLatin1String("mod1")) {
            part = QStringLiteral("alt");
        } else if (part == QLatin1String("mod4")) {
            part = QStringLiteral("super");
        }
    }
    parts.sort();
    parts.removeDuplicates();
    parts << key;
    return parts.join(QLatin1Char('+'));
}

} // namespace ts::platform
