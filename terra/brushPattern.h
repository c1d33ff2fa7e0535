// Building patterns: small grids of slope shape codes that the building tool
// turns and converts into tiles of the chosen block.
#pragma once

#include "terra/tile.h"

#include <cstdint>
#include <vector>

namespace terra {

class BrushPattern {
public:
    // A cell the pattern leaves empty.
    static constexpr std::uint8_t emptyCell = 255;

    // Cells row-major; the height is the cell count divided by the width.
    BrushPattern(int width, const std::vector<std::uint8_t>& cells);

    int height() const { return width > 0 ? static_cast<int>(cells.size()) / width : 0; }
    // n quarter turns clockwise, one at a time; codes turn with the pattern.
    void rotate(int n);
    // width x height tiles in the same order: default tiles, with front id and
    // front shape from each non-empty cell.
    std::vector<Tile> toTiles(std::uint16_t blockId) const;

    std::vector<std::uint8_t> cells;
    std::int32_t width;
};

// The 13 building patterns, filled by buildBrushPatterns.
extern std::vector<BrushPattern> brushPatterns;
// Fills brushPatterns when it is empty; otherwise does nothing.
void buildBrushPatterns();

} // namespace terra
