// The CPU half of the lighting: one 8-byte cell per tile around the view
// (light colour, then absorption per channel) and the directional maximum
// sweeps that spread the light from cell to cell.
#pragma once

#include <cstdint>
#include <vector>

namespace terra::engine {

struct LightCell {
    // Red, green, blue, alpha; alpha is written 255 and never read.
    std::uint8_t light[4];
    std::uint8_t absorption[4];

    bool operator==(const LightCell&) const = default;
};

static_assert(sizeof(LightCell) == 8, "a light cell is 8 bytes");

class LightGrid {
public:
    // Cells around a view of that many pixels: the view's tiles plus a border
    // of 22 cells left and right and 24 above and below.
    static constexpr int borderX = 22;
    static constexpr int borderY = 24;

    LightGrid() = default;
    LightGrid(int viewWidth, int viewHeight) { allocate(viewWidth, viewHeight); }

    void allocate(int viewWidth, int viewHeight);

    // One iteration: rows left to right, rows right to left, columns top to
    // bottom, columns bottom to top; each channel independently.
    void propagate();

    LightCell& at(int i, int j) { return cells[static_cast<std::size_t>(i + j * width)]; }
    const LightCell& at(int i, int j) const { return cells[static_cast<std::size_t>(i + j * width)]; }
    bool inside(int i, int j) const { return i >= 0 && j >= 0 && i < width && j < height; }

    int width = 0;
    int height = 0;
    // Row-major, width x height.
    std::vector<LightCell> cells;
};

} // namespace terra::engine
