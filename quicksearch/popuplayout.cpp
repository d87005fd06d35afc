#include "quicksearch/popuplayout.h"

#include <algorithm>

namespace ts::quicksearch::layout {
namespace {

int place(int position, int extent, int areaStart, int areaEnd)
{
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

QSize popupSize(int iconCount, int iconsPerRow)
{
    const int perRow = std::max(iconsPerRow, 1);
    const int rows = std::max(1, (iconCount + perRow - 1) / perRow);
    const int width = kIconStep * std::min(iconCount, perRow) + kMargins;
    return QSize(std::max(width, kMinWidth), kIconStep * rows + kMargins);
}

QPoint placeInWorkArea(QPoint pointer, QSize size, const QRect& workArea)
{
    const int right = workArea.x() + workArea.width();
    const int bottom = workArea.y() + workArea.height();
    return QPoint(place(pointer.x(), size.width(), workArea.x(), right),
                  place(pointer.y(), size.height(), workArea.y(), bottom));
}

} // namespace ts::quicksearch::layout
