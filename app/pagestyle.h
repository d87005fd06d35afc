#pragma once

#include <QString>
#include <functional>

class QFont;
class QFrame;
class QLabel;
class QWidget;

namespace ts {

class ClickLabel;

// The look the main window's pages share: the design's font, white panels, plain labels and links.
namespace pagestyle {

QFont font(int points, bool bold = false);
// The white ground every page and panel is painted on.
void setWhiteGround(QWidget& widget);
// A white panel that fills a bar's body.
void setUpPanel(QFrame& frame, const char* name);
QFrame* panel(const char* name);
// A logo that leads to the home site, or a plain picture when the build has none.
void linkLogo(ClickLabel& logo, bool linked, const std::function<void()>& onClick);
// Labels show titles, addresses and versions from outside: never as markup, which could load files or links.
QLabel* label(QWidget* parent, const char* name, const QString& caption);
ClickLabel* link(QWidget* parent, const char* name, const QString& caption);

} // namespace pagestyle
} // namespace ts
