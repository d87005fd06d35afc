#pragma once

#include <QColor>
#include <QFont>
#include <QString>

// The popup's colours and fonts, shared by its panels.
namespace ts::quicksearch::style {

inline const QColor kOutline(92, 105, 148);
inline const QColor kLineColour(140, 150, 183);

// MS Sans Serif at 11 pixels where it exists: the window's own font.
inline QFont formFont()
{
    QFont font;
    font.setFamilies(
        {QString::fromUtf8("MS Sans Serif"), QString::fromUtf8("DejaVu Sans"), QString::fromUtf8("sans-serif")});
    font.setPixelSize(11);
    return font;
}

// Verdana with a character height of 9 pixels, the options panel's and the title's font.
inline QFont smallFont()
{
    QFont font;
    font.setFamilies({QString::fromUtf8("Verdana"), QString::fromUtf8("DejaVu Sans"), QString::fromUtf8("sans-serif")});
    font.setPixelSize(9);
    return font;
}

} // namespace ts::quicksearch::style
