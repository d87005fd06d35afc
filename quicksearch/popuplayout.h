#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the popup puts its icons and itself.
namespace ts::quicksearch::layout {

inline constexpr int kIconSize = 18;
inline constexpr int kIconStep = 21; // 18 pixels and a gap of 3, across and down
inline constexpr int kFirstIcon = 20;
inline constexpr int kMinWidth = 130;
inline constexpr int kOutOfView = 900;

// The top left corner of icon `index` (from 0) with `iconsPerRow` icons in a row.
QPoint iconPosition(int index, int iconsPerRow);

// 21 pixels per icon across and per row down, 26 pixels of margins, at least 130 wide; one row at least.
QSize popupSize(int iconCount, int iconsPerRow);

// At the pointer, kept inside the work area on all four sides. A window larger than the area keeps its
// top left corner inside.
QPoint placeInWorkArea(QPoint pointer, QSize size, const QRect& workArea);

} // namespace ts::quicksearch::layout
