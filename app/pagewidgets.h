#pragma once

#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace ts {

class ClickLabel;

// The pieces the pages of the main window are built from, so that every page looks the same.
QFont verdana(int points, bool bold = false);
// A page on a white ground; the bar it goes into shows and enables it.
void makePage(QWidget& page, const QString& name);
// Labels show titles, addresses and versions from outside: never as markup, which could load files or links.
QLabel* plainLabel(const QString& name, const QString& caption, QWidget* parent);
// Underlined and blue, with the hand cursor; grey and plain while disabled.
ClickLabel* linkLabel(const QString& name, const QString& caption, QWidget* parent);

} // namespace ts
