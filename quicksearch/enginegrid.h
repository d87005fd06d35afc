#pragma once

#include "catalogue/cataloguefile.h"
#include "quicksearch/iconkeys.h"

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QPainter;

namespace ts::pictures {
class PictureCache;
}

namespace ts::quicksearch {

class ShapeControl;

// One icon per enabled engine, a fixed number in a row, 3 pixels apart; a dotted frame marks the icon under the
// pointer. An icon knows its engine by the engine's row in the list it was built from, never by its title:
// titles may repeat once letter case or blanks differ.
//
// The icons are no widgets: with many engines, creating, showing and painting one widget per engine was most
// of the popup's time. The grid draws every picture itself, places the icons by the grid rules and acts
// for each of them as a control of its own: the pointer entering and leaving it, its click, its place in the Tab
// order and its accessible name. A test probe finds them by their names IMG_1, IMG_2, ... (NamedPartsQuery).
// The space between the icons belongs to the window below: a press there drags the window.
class EngineGrid final : public QWidget {
public:
    using ClickHandler = std::function<void(std::size_t row)>;
    // The pointer left the icon `left` and came onto `entered`; none of them is the space between the icons.
    using HoverHandler = std::function<void(std::optional<int> left, std::optional<int> entered)>;
    // The keyboard focus moved to an icon, or away from the icons (none).
    using FocusHandler = std::function<void(std::optional<int> icon)>;
    // What is typed to filter the icons changed; empty when the filter went.
    using TypedHandler = std::function<void(const QString& typed)>;

    static constexpr std::size_t kNoGroups = static_cast<std::size_t>(-1);

    explicit EngineGrid(QWidget& parent);

    // Pictures come from the cache where it vouches for them, else from `pictureFolder`, and are drawn for the
    // given device pixel ratio. The rows from `firstGroupRow` on are groups of engines, shown with the group
    // picture.
    void showEngines(const std::vector<SearchEngine>& engines, const pictures::PictureCache& cache,
                     const std::string& pictureFolder, int iconsPerRow, qreal devicePixelRatio, ClickHandler onClick,
                     std::size_t firstGroupRow = kNoGroups);
    void setOnHover(HoverHandler onHover) { m_onHover = std::move(onHover); }
    void setOnFocus(FocusHandler onFocus) { m_onFocus = std::move(onFocus); }
    void setOnTyped(TypedHandler onTyped) { m_onTyped = std::move(onTyped); }

    int iconCount() const { return static_cast<int>(m_icons.size()); }
    std::optional<int> iconAt(QPoint position) const;
    QRect iconRect(int icon) const;
    QString title(int icon) const;
    int focusedIcon() const { return m_focused; }
    // What has been typed to filter the icons, and which icons it names.
    const TypedFilter& typed() const { return m_keys.typed(); }
    // Whether a key typed elsewhere in the view is one to choose an icon with: an arrow, Home, End, a letter or
    // digit, or Backspace while a filter is typed.
    bool choosesWith(const QKeyEvent& event) const;

    void markHovered(int icon);
    void clearHovered();
    // Whether Tab leads to the icons.
    void setReachable(bool reachable);

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct Icon {
        std::size_t row; // of the engine in the list the grid was built from
        QString title;
        QPixmap picture;
    };

    void drawIcon(QPainter& painter, int icon);
    // `report` tells the handler, as a move from one icon to another does; the window hears of the pointer
    // entering and leaving the grid itself.
    void moveHover(std::optional<int> icon, bool report);
    void moveFocus(int icon);
    void apply(const IconKeys::Answer& answer, bool repeated);
    void filterChanged();

    ShapeControl* m_hoverFrame = nullptr;
    std::vector<Icon> m_icons;
    int m_iconsPerRow = 1;
    ClickHandler m_onClick;
    HoverHandler m_onHover;
    FocusHandler m_onFocus;
    TypedHandler m_onTyped;
    IconKeys m_keys;
    std::optional<int> m_hovered; // under the pointer
    std::optional<int> m_pressed; // a mouse button went down on it and has not come up yet
    int m_focused = 0;            // where Return acts while the grid has the keyboard focus
    bool m_reachable = true;
};

} // namespace ts::quicksearch
