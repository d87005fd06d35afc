/*
 * Finds the next focus in two steps: reached gives a target by arithmetic alone, possibly outside
 * the grid, and iconAfterMove walks on from there to a lit icon or falls back to current.
 */
#include "quicksearch/iconmoves.h"

#include <algorithm>

namespace ts::quicksearch {
namespace {

// The icon the move reaches on the bare grid.
int reached(int current, IconMove move, int iconCount, int perRow)
{
    const int last = iconCount - 1;
    switch (move) {
    case IconMove::Left:
        return current - 1;
    case IconMove::Right:
        return current + 1;
    case IconMove::Up:
        return current - perRow;
    case IconMove::Down:
        if (current + perRow <= last) {
            return current + perRow;
        }
        // With 10 icons, 4 per row, Down from 7 gives the last icon, 9; from 8, already in the
        // last row, it gives 10, which is out of range, so the focus stays.
        return current / perRow < last / perRow ? last : iconCount;
    case IconMove::First:
        return 0;
    case IconMove::Last:
        return last;
    }
    return current;
}

bool forward(IconMove move)
{
    return move == IconMove::Right || move == IconMove::Down || move == IconMove::First;
}

} // namespace

int iconAfterMove(int current, IconMove move, int iconCount, int iconsPerRow, const std::vector<bool>& lit)
{
    if (iconCount <= 0) {
        return 0;
    }
    const int perRow = std::max(iconsPerRow, 1);
    const int step = forward(move) ? 1 : -1;
    // A lit list that is not empty needs an entry for every icon, as the index is not checked.
    const auto isLit = [&lit](int icon) {
        return lit.empty() || lit[static_cast<std::size_t>(icon)];
    };
    for (int icon = reached(current, move, iconCount, perRow); icon >= 0 && icon < iconCount; icon += step) {
        if (isLit(icon)) {
            return icon;
        }
    }
    return current;
}

} // namespace ts::quicksearch
