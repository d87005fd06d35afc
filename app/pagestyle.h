#pragma once

#include <QString>
#include <functional>

class QFont;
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

// The look the main window's pages share: the design's font, white panels, plain labels and links.
namespace pagestyle {

QFont font(int points, bool bold = false);
// The white ground every page and panel is painted on.
void setWhiteGround(QWidget& widget);
// A page that fills a bar's body: white, in the design's font.
void setUpPage(QWidget& page, const DesignControl& control);
// A logo that leads to the home site, or a plain picture when the build has none.
void linkLogo(ClickLabel& logo, bool linked, const std::function<void()>& onClick);
// Labels show titles, addresses and versions from outside: never as markup, which could load files or links.
QLabel* label(const DesignControl& control, QWidget* parent);
// Underlined and blue, with the hand cursor; grey and plain while disabled.
ClickLabel* link(const DesignControl& control, QWidget* parent);

} // namespace pagestyle
} // namespace ts
