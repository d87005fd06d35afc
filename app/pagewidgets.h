#pragma once

#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace ts {

class ClickLabel;

// A control of a page: the object name the language files address it by, and the design's German text (its
// caption, or the hint of a picture).
struct DesignControl {
    const char* name;
    const char* text;

    QString objectName() const { return QString::fromUtf8(name); }
    QString designText() const { return QString::fromUtf8(text); }
};

// The pieces the pages of the main window are built from, so that every page looks the same.
QFont verdana(int points, bool bold = false);
// A page on a white ground; the bar it goes into shows and enables it.
void makePage(QWidget& page, const DesignControl& control);
// Labels show titles, addresses and versions from outside: never as markup, which could load files or links.
QLabel* plainLabel(const DesignControl& control, QWidget* parent);
// Underlined and blue, with the hand cursor; grey and plain while disabled.
ClickLabel* linkLabel(const DesignControl& control, QWidget* parent);

} // namespace ts
