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

QPoint iconPosition(int index, int iconsPerRow)
{
    const int perRow = std::max(iconsPerRow, 1);
    return QPoint(kFirstIcon + kIconStep * (index % perRow), kFirstIcon + kIconStep * (index / perRow));
}

QSize popupSize(int iconCount, int iconsPerRow)
{
    const int perRow = std::max(iconsPerRow, 1);
    const int rows = std::max(1, (iconCount + perRow - 1) / perRow);
    const int width = kIconStep * std::min(iconCount, perRow) + 26;
    return QSize(std::max(width, kMinWidth), kIconStep * rows + 26);
}

QPoint placeInWorkArea(QPoint pointer, QSize size, const QRect& workArea)
{
    const int right = workArea.x() + workArea.width();
    const int bottom = workArea.y() + workArea.height();
    return QPoint(place(pointer.x(), size.width(), workArea.x(), right),
                  place(pointer.y(), size.height(), workArea.y(), bottom));
}

} // namespace ts::quicksearch::layout
