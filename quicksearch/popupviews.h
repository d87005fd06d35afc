#pragma once

#include <QPoint>
#include <QSize>

class QWidget;

namespace ts::platform {
struct Platform;
}

namespace ts::quicksearch {

class IconView;
class OptionsPanel;
class SearchTextPanel;

// Which of the popup's views shows: the icons, the icons above the search text field, or the options panel in
// place of both. Every view keeps the whole window inside the work area of the pointer's screen. The place itself
// stays as the user left it, so that a smaller view comes back exactly where it was before a larger one pushed it
// aside.
class PopupViews {
public:
    // The platform's screens are asked only once a view shows.
    PopupViews(QWidget& window, platform::Platform& platform, IconView& icons, SearchTextPanel& field,
               OptionsPanel& options);

    // The icon view at the place given.
    void start(QPoint place);
    // The user dragged the window: its place is where it was dropped.
    void keepDroppedPlace();

    void toggleSearchField();
    void openOptions();
    void closeOptions();

private:
    void setViewSize(QSize size);
    bool showsIconsOnly() const;

    QWidget& m_window;
    platform::Platform& m_platform;
    IconView& m_icons;
    SearchTextPanel& m_field;
    OptionsPanel& m_options;
    QPoint m_place;
    QSize m_base;
    bool m_fieldWanted = false;
};

} // namespace ts::quicksearch
