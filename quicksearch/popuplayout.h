#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

// The design's measures of the popup's icon view and the rules that place the popup itself.
namespace ts::quicksearch::layout {

inline constexpr int kIconSize = 18;
inline constexpr int kIconGap = 3;
inline constexpr int kIconStep = kIconSize + kIconGap; // across and down
inline constexpr int kMinWidth = 130;
// The button column, the title line and the margin around the icons take 26 pixels across and down.
inline constexpr int kMargins = 26;
// The button column is 15 pixels wide, the title row 15 pixels high; a one-pixel line follows each, and the
// first icon keeps 4 pixels from both lines.
inline constexpr int kStripExtent = 15;
inline constexpr int kIconInset = 4;
inline constexpr int kButtonInset = 3;
inline constexpr int kButtonGap = 2;
inline constexpr int kTitleInset = 2;
inline constexpr int kSearchFieldHeight = 45;

struct Cell {
    int row = 0;
    int column = 0;
    bool operator==(const Cell& other) const { return row == other.row && column == other.column; }
};

// The grid cell of icon `index` (from 0) with `iconsPerRow` icons in a row; fewer than one counts as one.
Cell iconCell(int index, int iconsPerRow);

// The place of icon `index` in the icon grid, whose first icon keeps kIconInset pixels from both lines.
QRect iconRect(int index, int iconsPerRow);

// The icon at `position` in the icon grid: none on the gaps between the icons, on the margins around them and
// beyond the last icon of a row that is not full.
std::optional<int> iconAt(QPoint position, int iconCount, int iconsPerRow);

// The icon grid's extent for `iconCount` icons: the inset, the icons and the gaps between them.
QSize iconGridSize(int iconCount, int iconsPerRow);

// 21 pixels per icon across and per row down, 26 pixels of margins, at least 130 wide; one row at least.
QSize popupSize(int iconCount, int iconsPerRow);

// The popup's icon view as large as the design makes it where that fits the work area. A catalogue too large for
// the area gets a view no larger than the area, whose icons scroll: across to the area's width, and down to its
// height less the room for the search field, which opens below the icons. Cut one way only, the view grows the
// other way by the scroll bar's extent as far as the area allows, so that the bar covers no icons. Never below
// one row of kMinWidth.
QSize fitInWorkArea(QSize popup, QSize workArea, int scrollBarExtent);

// At the pointer, kept inside the work area on all four sides. A window larger than the area keeps its
// top left corner inside.
QPoint placeInWorkArea(QPoint pointer, QSize size, const QRect& workArea);

} // namespace ts::quicksearch::layout
