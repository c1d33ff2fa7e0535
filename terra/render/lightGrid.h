// The CPU half of the lighting: one 8-byte cell per tile around the view
// (light colour, then absorption per channel), the directional maximum
// sweeps that spread the light from cell to cell, and the smoothing pass,
// texel for texel what the lighting shader makes of the cells on the driver.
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

// RGBA words of a textureWidth x textureHeight texture whose top-left gridWidth x gridHeight
// texels hold the cells; the texels outside stay zero, as in a new texture, and are read as
// neighbours, the sides wrapping around as a repeating texture's do.
struct LightPlanes {
    int gridWidth = 0;
    int gridHeight = 0;
    int textureWidth = 0;
    int textureHeight = 0;
    std::vector<std::uint32_t> light;
    std::vector<std::uint32_t> absorption;
};

// One pass from source into target (both textureWidth x textureHeight words); only the grid's
// texels of target are written, alpha 255.
void smoothLightPass(const LightPlanes& planes, const std::uint32_t* source, std::uint32_t* target, bool alongColumns);

} // namespace terra::engine
