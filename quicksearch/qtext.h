#pragma once

#include <QString>
#include <string>
#include <string_view>

// Conversions between the plain rules' UTF-8 and the window texts. QString::fromUtf8 copies the bytes: the
// module is unloaded after every call, so no Qt text may point into its constant data.
namespace ts::quicksearch {

inline QString toQString(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string toUtf8(const QString& text)
{
    return text.toStdString();
}

// Language files break lines with CR LF; the widgets want LF alone.
inline QString windowText(std::string_view utf8)
{
    QString text = toQString(utf8);
    text.replace(QString::fromUtf8("\r\n"), QString::fromUtf8("\n"));
    return text;
}

} // namespace ts::quicksearch
