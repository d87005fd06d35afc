#pragma once

#include <QWidget>
#include <optional>
#include <vector>

class QHBoxLayout;
class QLabel;
class QScrollArea;

namespace ts {
class ClickLabel;
}

namespace ts::quicksearch {

class EngineGrid;
class ShapeControl;

// The popup's first view: the engine icons under a title line, and left of them a column with the buttons close,
// options and edit. The title line names what the pointer or the keyboard focus rests on.
class IconView final : public QWidget {
public:
    IconView(QWidget& parent, qreal devicePixelRatio);

    EngineGrid& engines() const { return *m_engines; }
    ClickLabel& closeButton() const { return *m_close; }
    ClickLabel& optionsButton() const { return *m_options; }
    ClickLabel& editButton() const { return *m_edit; }
    // Close, options and edit, in that order.
    std::vector<ClickLabel*> buttons() const { return {m_close, m_options, m_edit}; }

    // Sized by the design's rules for the icons it shows, as far as the work area allows; beyond that the icons
    // scroll.
    void fitIcons(int iconCount, int iconsPerRow, QSize workArea);
    // Scrolls an icon that the keyboard reached into view, with room for its focus frame.
    void revealIcon(int icon);

    // The title of the engine or the hint of the button under the pointer, or the program's name.
    void showHovered(QPoint globalPosition);
    void showHoveredIcon(std::optional<int> icon);
    void showTitle(const QString& text);
    // The focused icon's title, after the text typed to filter the icons when there is one.
    void showFocusedIcon(std::optional<int> icon);
    void showProgramName();

    // Options and edit act on the search text: without one they are shown disabled.
    void setTextButtonsEnabled(bool enabled);
    // Whether Tab leads to the buttons and icons.
    void setReachable(bool reachable);

    // Pressing these drags the window: the title, the lines and the space around the icons.
    std::vector<QWidget*> dragHandles();

private:
    void scrollIcons();

    QLabel* m_title = nullptr;
    QLabel* m_digitHint = nullptr; // made when the pointer first rests on an icon
    QHBoxLayout* m_titleRow = nullptr;
    ClickLabel* m_close = nullptr;
    ClickLabel* m_options = nullptr;
    ClickLabel* m_edit = nullptr;
    ShapeControl* m_titleLine = nullptr;
    ShapeControl* m_buttonLine = nullptr;
    EngineGrid* m_engines = nullptr;
    QScrollArea* m_scroller = nullptr; // only for icons that do not fit the work area
};

} // namespace ts::quicksearch
