// Building patterns: the list, quarter turns and conversion into tiles.
#include "terra/brushPattern.h"

#include <gtest/gtest.h>

#include <vector>

using namespace terra;

namespace {

// E is the library's marker for a cell with no tile; the tests use it to count and place holes.
constexpr std::uint8_t E = BrushPattern::emptyCell;

} // namespace

TEST(BrushPattern, TheListIsBuiltOnce)
{
    buildBrushPatterns();
    // A second call must not add patterns again, so the count stays 13.
    buildBrushPatterns();
    ASSERT_EQ(brushPatterns.size(), 13u);
    // Each pair is {width, height} for the pattern at that index.
    const int sizes[13][2] = {
        {1, 1}, {2, 2}, {4, 4}, {8, 8}, {16, 16}, {3, 1}, {2, 1}, {1, 1}, {1, 2}, {1, 3}, {4, 4}, {5, 3}, {13, 13}};
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(brushPatterns[i].width, sizes[i][0]) << i;
        EXPECT_EQ(brushPatterns[i].height(), sizes[i][1]) << i;
    }
    // The 16 x 16 pattern is 256 cells, all holding shape 38.
    EXPECT_EQ(brushPatterns[4].cells, std::vector<std::uint8_t>(256, 38));
    EXPECT_EQ(brushPatterns[8].cells, (std::vector<std::uint8_t>{18, 26}));
    // The quarter disc: its first row, first column and its empty count.
    const BrushPattern& disc = brushPatterns[12];
    // Cells 10 to 12 of the first 13-wide row hold 13, 14 and 15.
    EXPECT_EQ(std::vector<std::uint8_t>(disc.cells.begin() + 10, disc.cells.begin() + 13),
        (std::vector<std::uint8_t>{13, 14, 15}));
    std::vector<std::uint8_t> column;
    for (int y = 0; y < 13; ++y)
        column.push_back(disc.cells[static_cast<std::size_t>(y * 13)]);
    EXPECT_EQ(column, (std::vector<std::uint8_t>{38, 38, 38, 38, 38, 38, 38, 38, 38, 38, 25, 33, 41}));
    int empty = 0;
    for (auto c : disc.cells)
        empty += c == E;
    // The thirteen addends total 110 empty cells out of 169.
    EXPECT_EQ(empty, 0 + 3 + 5 + 7 + 8 + 9 + 10 + 10 + 11 + 11 + 12 + 12 + 12);
}

TEST(BrushPattern, QuarterTurns)
{
    buildBrushPatterns();
    const struct {
        int pattern, turns, width;
        std::vector<std::uint8_t> cells;
    } cases[] = {
        {5, 1, 1, {1, 9, 17}},
        {5, 4, 3, {2, 3, 4}},
        {5, 0, 3, {2, 3, 4}},
        {5, 2, 3, {13, 14, 15}},
        {11, 2, 5, {34, 38, 38, 38, 35, 42, 38, 38, 38, 43, E, 44, 38, 45, E}},
        {10, 1, 4, {19, E, E, E, 27, E, E, E, 38, 37, E, E, 38, 38, 22, 23}},
    };
    for (const auto& c : cases) {
        // A copy is rotated so that the shared list stays unchanged, as checked below.
        BrushPattern p = brushPatterns[c.pattern];
        // Pattern 5 is three wide and one high. One turn gives width 1 and new shape values {1, 9,
        // 17}. Zero or four turns leave it as it was. Two turns give {13, 14, 15}, so rotating
        // changes the cells' shape values as well as their places.
        p.rotate(c.turns);
        EXPECT_EQ(p.width, c.width) << c.pattern << " turned " << c.turns;
        EXPECT_EQ(p.cells, c.cells) << c.pattern << " turned " << c.turns;
    }
    // The shared list is left as it was.
    EXPECT_EQ(brushPatterns[5].cells, (std::vector<std::uint8_t>{2, 3, 4}));
}

TEST(BrushPattern, ToTiles)
{
    buildBrushPatterns();
    // Pattern 10 is 4 x 4, so it gives 16 tiles, all with front id 9 except the empty ones.
    const std::vector<Tile> tiles = brushPatterns[10].toTiles(9);
    ASSERT_EQ(tiles.size(), 16u);
    int empty = 0;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const Tile& t = tiles[i];
        EXPECT_EQ(t.backId, 0);
        EXPECT_EQ(t.backShape, 38);
        EXPECT_EQ(t.health, 10);
        EXPECT_EQ(t.spare, 0);
        // An empty cell gives front id 0 with shape 38, the same as every back.
        if (brushPatterns[10].cells[i] == E) {
            ++empty;
            EXPECT_EQ(t.frontId, 0);
            EXPECT_EQ(t.frontShape, 38);
        } else {
            EXPECT_EQ(t.frontId, 9);
            EXPECT_EQ(t.frontShape, brushPatterns[10].cells[i]);
        }
    }
    EXPECT_EQ(empty, 8);

    // A pattern without width has no height and makes no tiles.
    BrushPattern none(0, {38, 38});
    // The height comes from the width, so a zero width gives height 0 even with two cells.
    EXPECT_EQ(none.height(), 0);
    EXPECT_TRUE(none.toTiles(6).empty());
    // Rotating a zero-width pattern still leaves nothing to convert.
    none.rotate(1);
    EXPECT_TRUE(none.toTiles(6).empty());
}
