#pragma once

#include <vector>

namespace ts::quicksearch {

enum class IconMove { Left, Right, Up, Down, First, Last };

// Where the keyboard focus goes from icon `current` in a grid of `iconCount` icons, `iconsPerRow` in a row, as
// the grid is drawn. Down from a column that the last, shorter row lacks goes to the last icon. Only lit icons
// are landed on (every icon when `lit` is empty): from the place a move reaches, the search goes on in the
// move's direction, and the focus stays where it was when no lit icon lies that way.
int iconAfterMove(int current, IconMove move, int iconCount, int iconsPerRow, const std::vector<bool>& lit);

} // namespace ts::quicksearch
