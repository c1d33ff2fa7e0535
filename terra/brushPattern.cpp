// The building patterns and their turning and conversion into tiles.
#include "terra/brushPattern.h"

#include <utility>

namespace terra {

// This stays empty until buildBrushPatterns fills it.
std::vector<BrushPattern> brushPatterns;

// Only the width is stored; height() is worked out from the cell count. For the mound, 15 cells at
// width 5 give 3 rows.
BrushPattern::BrushPattern(int width, const std::vector<std::uint8_t>& cells) : cells(cells), width(width) {}

// n <= 0 leaves the pattern unchanged. Each turn builds a new grid with the same number of cells,
// keeps empty cells empty and maps every other code through rotatedShape.
void BrushPattern::rotate(int n)
{
    for (int turn = 0; turn < n; ++turn) {
        const int w = width, h = height();
        std::vector<std::uint8_t> turned(cells.size(), emptyCell);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint8_t code = cells[static_cast<std::size_t>(x + y * w)];
                // New width is the old height: old (x, y) goes to (h - 1 - y, x).
                turned[static_cast<std::size_t>((h - 1 - y) + x * h)] =
                    code == emptyCell ? emptyCell : static_cast<std::uint8_t>(rotatedShape(code * 4 + 1));
            }
        cells = std::move(turned);
        // Only the width needs resetting, because height() then gives the old width.
        // BrushPattern(3, {2, 3, 4}) turns into a column one cell wide and three cells tall.
        width = h;
    }
}

std::vector<Tile> BrushPattern::toTiles(std::uint16_t blockId) const
{
    // A width of 0 or less gives no tiles. Tile i matches cell i, so rows stay in the same order.
    std::vector<Tile> tiles(static_cast<std::size_t>(width > 0 ? width : 0) * height());
    for (std::size_t i = 0; i < tiles.size(); ++i)
        if (cells[i] != emptyCell) {
            tiles[i].frontId = blockId;
            tiles[i].frontShape = cells[i];
        }
    return tiles;
}

namespace {

constexpr std::uint8_t E = BrushPattern::emptyCell;

// A side-by-side square in which every cell is fullSquareShape.
BrushPattern square(int side)
{
    return BrushPattern(side, std::vector<std::uint8_t>(static_cast<std::size_t>(side) * side, fullSquareShape));
}

} // namespace

void buildBrushPatterns()
{
    // This guard makes repeated calls harmless.
    if (!brushPatterns.empty())
        return;
    brushPatterns = {
        square(1),
        square(2),
        square(4),
        square(8),
        square(16),
        // Three-tile, two-tile and 45-degree slopes, then their steep forms.
        BrushPattern(3, {2, 3, 4}),
        BrushPattern(2, {20, 21}),
        BrushPattern(1, {36}),
        BrushPattern(1, {18, 26}),
        BrushPattern(1, {0, 8, 16}),
        // Mound side.
        BrushPattern(4, {E, E, E, 18, E, E, E, 26, E, E, 36, 38, 20, 21, 38, 38}),
        // Mound.
        BrushPattern(5, {E, 36, 38, 37, E, 18, 38, 38, 38, 19, 26, 38, 38, 38, 27}),
        // Quarter disc.
        BrushPattern(13,
            {
                38, 38, 38, 38, 38, 38, 38, 38, 38, 38, 13, 14, 15, //
                38, 38, 38, 38, 38, 38, 38, 38, 30, 31, E, E, E,    //
                38, 38, 38, 38, 38, 38, 30, 31, E, E, E, E, E,      //
                38, 38, 38, 38, 38, 45, E, E, E, E, E, E, E,        //
                38, 38, 38, 38, 45, E, E, E, E, E, E, E, E,         //
                38, 38, 38, 45, E, E, E, E, E, E, E, E, E,          //
                38, 38, 35, E, E, E, E, E, E, E, E, E, E,           //
                38, 38, 43, E, E, E, E, E, E, E, E, E, E,           //
                38, 35, E, E, E, E, E, E, E, E, E, E, E,            //
                38, 43, E, E, E, E, E, E, E, E, E, E, E,            //
                25, E, E, E, E, E, E, E, E, E, E, E, E,             //
                33, E, E, E, E, E, E, E, E, E, E, E, E,             //
                41, E, E, E, E, E, E, E, E, E, E, E, E,             //
            }),
    };
}

} // namespace terra
