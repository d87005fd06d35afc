#pragma once

#include "catalogue/cataloguefile.h"

#include <QPixmap>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class QGridLayout;

namespace ts {
class ClickLabel;
}

namespace ts::pictures {
class PictureCache;
}

namespace ts::quicksearch {

class ShapeControl;

// One icon per enabled engine, a fixed number in a row, 3 pixels apart; a dotted frame marks the icon under the
// pointer. An icon knows its engine by the engine's row in the list it was built from, never by its title:
// titles may repeat once letter case or blanks differ. Each icon is a widget of its own, which takes the clicks,
// the keyboard focus and the hint, but the grid draws all their pictures at once from one sheet: with many
// engines, painting one widget after another was most of the first frame.
class EngineGrid final : public QWidget {
public:
    using ClickHandler = std::function<void(std::size_t row)>;

    explicit EngineGrid(QWidget& parent);

    // Pictures come from the cache where it vouches for them, else from `pictureFolder`, and are drawn for the
    // given device pixel ratio.
    void showEngines(const std::vector<SearchEngine>& engines, const pictures::PictureCache& cache,
                     const std::string& pictureFolder, int iconsPerRow, qreal devicePixelRatio, ClickHandler onClick);

    const std::vector<ClickLabel*>& icons() const { return m_icons; }
    bool holds(const QWidget* control) const;

    void markHovered(const QWidget& icon);
    void clearHovered();
    // Whether Tab leads to the icons.
    void setReachable(bool reachable);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void drawSheet();

    QGridLayout* m_grid = nullptr;
    ShapeControl* m_hoverFrame = nullptr;
    std::vector<ClickLabel*> m_icons;
    std::vector<QPixmap> m_pictures; // one for each icon
    QPixmap m_sheet;                 // every picture in its icon's place; drawn at the first paint after a resize
};

} // namespace ts::quicksearch
