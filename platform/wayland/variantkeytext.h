#pragma once

#include <QByteArrayList>
#include <QString>
#include <optional>

namespace ts::platform {

// The text form in which gsettings prints and reads a setting's value (GVariant's), through GLib's own parser and
// printer: a hand-made reader loses whatever it did not foresee, such as a path that gsettings prints in double
// quotes because it holds a '.

// A list of strings ("as"), each as its UTF-8 bytes; nothing when the text is no such list.
std::optional<QByteArrayList> parseVariantStrings(const QString& text);
// A string ("s") or a list of them ("as"), as key settings hold one or several accelerators; nothing for any
// other value.
std::optional<QByteArrayList> parseVariantStringOrStrings(const QString& text);
QString printVariantStrings(const QByteArrayList& strings);
QString printVariantString(const QString& text);

} // namespace ts::platform
