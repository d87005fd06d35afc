// Where the arrows, Home and End take the keyboard focus in the popup's icon grid, with and without a filter.
#include "quicksearch/iconmoves.h"

#include <gtest/gtest.h>

namespace {

using ts::quicksearch::iconAfterMove;
using ts::quicksearch::IconMove;

// Ten icons, four in a row: rows 0-3, 4-7 and the short last row 8-9.
TEST(IconMoves, TheArrowsFollowTheGridAsItIsDrawn)
{
    struct Case {
        int from;
        IconMove move;
        int to;
    };
    const Case cases[] = {
        {0, IconMove::Left, 0},  {0, IconMove::Right, 1}, {3, IconMove::Right, 4}, {4, IconMove::Left, 3},
        {9, IconMove::Right, 9}, {1, IconMove::Up, 1},    {5, IconMove::Up, 1},    {1, IconMove::Down, 5},
        {5, IconMove::Down, 9},  {4, IconMove::Down, 8},  {6, IconMove::Down, 9}, // the short row lacks column 2
        {7, IconMove::Down, 9},  {9, IconMove::Down, 9},  {8, IconMove::Up, 4},    {6, IconMove::First, 0},
        {2, IconMove::Last, 9},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(iconAfterMove(c.from, c.move, 10, 4, {}), c.to) << c.from << " move " << static_cast<int>(c.move);
    }
}

TEST(IconMoves, OnlyLitIconsAreLandedOn)
{
    //                          0      1     2      3      4      5     6      7      8      9
    const std::vector<bool> lit{false, true, false, false, false, true, false, false, false, true};
    struct Case {
        int from;
        IconMove move;
        int to;
    };
    const Case cases[] = {
        {1, IconMove::Right, 5}, {5, IconMove::Left, 1},  {1, IconMove::Left, 1}, // nothing lit that way
        {9, IconMove::Right, 9}, {1, IconMove::Down, 5},  {5, IconMove::Down, 9}, {9, IconMove::Up, 5},
        {5, IconMove::Up, 1},    {9, IconMove::First, 1}, {1, IconMove::Last, 9},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(iconAfterMove(c.from, c.move, 10, 4, lit), c.to) << c.from << " move " << static_cast<int>(c.move);
    }
}

TEST(IconMoves, AGridWithOneIconOrNoneKeepsTheFocus)
{
    for (const IconMove move : {IconMove::Left, IconMove::Right, IconMove::Up, IconMove::Down, IconMove::Last}) {
        EXPECT_EQ(iconAfterMove(0, move, 1, 4, {}), 0);
        EXPECT_EQ(iconAfterMove(0, move, 0, 4, {}), 0);
    }
}

} // namespace
