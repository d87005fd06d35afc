/*
 * Holds the popup's geometry as integer arithmetic without state: icon index to cell and
 * rectangle, position back to index, and the sizes and place of the window. Grid and popup sizes
 * build on the same step of icon plus gap. iconAt reverses iconRect, so a change to the inset or
 * step arithmetic in one must be made in the other.
 */
#include "quicksearch/popuplayout.h"

#include <algorithm>

namespace ts::quicksearch::layout {
namespace {

int place(int position, int extent, int areaStart, int areaEnd)
{
    // The far edge is handled first and the start last, so the start wins: in an area from 0 to
    // 1000, an extent of 1200 gives -200 and then 0.
    if (position + extent > areaEnd) {
        position = areaEnd - extent;
    }
    return std::max(position, areaStart);
}

} // namespace

Cell iconCell(int index, int iconsPerRow)
{
    const int perRow = std::max(iconsPerRow, 1);
    return Cell{index / perRow, index % perRow};
}

QRect iconRect(int index, int iconsPerRow)
{
    const Cell cell = iconCell(index, iconsPerRow);
    return QRect(kIconInset + cell.column * kIconStep, kIconInset + cell.row * kIconStep, kIconSize, kIconSize);
}

std::optional<int> iconAt(QPoint position, int iconCount, int iconsPerRow)
{
    const int perRow = std::max(iconsPerRow, 1);
    const int x = position.x() - kIconInset;
    const int y = position.y() - kIconInset;
    // Negative offsets need their own test, because -1 / 21 is 0 and would count as the first
    // column. Remainders 18 to 20 are the gap.
    if (x < 0 || y < 0 || x % kIconStep >= kIconSize || y % kIconStep >= kIconSize) {
        return std::nullopt;
    }
    const int column = x / kIconStep;
    const int index = (y / kIconStep) * perRow + column;
    // Without the column test, a point right of a full row would hit the next row's first icon:
    // with 5 per row, column 5 of row 0 gives index 5.
    if (column >= perRow || index >= iconCount) {
        return std::nullopt;
    }
    return index;
}

QSize iconGridSize(int iconCount, int iconsPerRow)
{
    if (iconCount <= 0) {
        return QSize(0, 0);
    }
    const int perRow = std::max(iconsPerRow, 1);
    const int columns = std::min(iconCount, perRow);
    // Division rounded up: 7 icons at 3 per row make 9 / 3 = 3 rows.
    const int rows = (iconCount + perRow - 1) / perRow;
    return QSize(kIconInset + columns * kIconStep - kIconGap, kIconInset + rows * kIconStep - kIconGap);
}

QSize popupSize(int iconCount, int iconsPerRow)
{
    const int perRow = std::max(iconsPerRow, 1);
    const int rows = std::max(1, (iconCount + perRow - 1) / perRow);
    // Four icons need 4 * 21 + 26 = 110 and are raised to 130; five need 131.
    const int width = kIconStep * std::min(iconCount, perRow) + kMargins;
    return QSize(std::max(width, kMinWidth), kIconStep * rows + kMargins);
}

QSize fitInWorkArea(QSize popup, QSize workArea, int scrollBarExtent)
{
    // Both cuts are judged on the size before any scroll bar is added. A popup of 130 by 1100 in
    // an area of 1000 by 800 with a bar of 16 becomes 146 by 755.
    const bool cutAcross = popup.width() > workArea.width();
    const bool cutDown = popup.height() > workArea.height();
    const int width = cutAcross ? std::max(workArea.width(), kMinWidth)
                                : std::min(popup.width() + (cutDown ? scrollBarExtent : 0), workArea.width());
    const int height = cutDown ? std::max(workArea.height() - kSearchFieldHeight, kIconStep + kMargins)
                               : std::min(popup.height() + (cutAcross ? scrollBarExtent : 0), workArea.height());
    return QSize(width, height);
}

QPoint placeInWorkArea(QPoint pointer, QSize size, const QRect& workArea)
{
    // Computed by hand because QRect::right() and bottom() lie one pixel short of the exclusive
    // edge that place expects.
    const int right = workArea.x() + workArea.width();
    const int bottom = workArea.y() + workArea.height();
    return QPoint(place(pointer.x(), size.width(), workArea.x(), right),
                  place(pointer.y(), size.height(), workArea.y(), bottom));
}

} // namespace ts::quicksearch::layout
