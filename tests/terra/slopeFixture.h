// A slope mask picture drawn from geometry, for tests that need real slope
// outlines without the asset file: shallow and steep slope pieces are drawn
// directly and every other code is one of them turned.
#pragma once

#include "image/image.h"
#include "terra/slopeShape.h"

#include <array>
#include <utility>

namespace terraTest {

using Cell = std::array<std::array<bool, 16>, 16>; // [y][x]

// Solid below a surface rising from h0 at the left edge to h1 at the right
// (heights in pixels from the bottom); a pixel counts when any of it is below.
inline Cell shallow(float h0, float h1)
{
    Cell c{};
    for (int x = 0; x < 16; ++x) {
        const float a = h0 + (h1 - h0) * x / 16, b = h0 + (h1 - h0) * (x + 1) / 16;
        const float top = a > b ? a : b;
        for (int y = 0; y < 16; ++y)
            c[y][x] = static_cast<float>(15 - y) < top;
    }
    return c;
}

// Solid at the right, widening from w0 at the top edge to w1 at the bottom.
inline Cell steep(float w0, float w1)
{
    Cell c{};
    for (int y = 0; y < 16; ++y) {
        const float a = w0 + (w1 - w0) * y / 16, b = w0 + (w1 - w0) * (y + 1) / 16;
        const float wide = a > b ? a : b;
        for (int x = 0; x < 16; ++x)
            c[y][x] = static_cast<float>(15 - x) < wide;
    }
    return c;
}

// One quarter turn clockwise on screen: the top edge becomes the right edge.
inline Cell turned(const Cell& c)
{
    Cell t{};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            t[y][x] = c[15 - x][y];
    return t;
}

inline std::array<Cell, terra::slopeShapeCount> slopeCells()
{
    std::array<Cell, terra::slopeShapeCount> cells{};
    const float third = 16.0f / 3;
    const std::pair<int, Cell> bases[] = {
        {2, shallow(0, third)},
        {3, shallow(third, 2 * third)},
        {4, shallow(2 * third, 16)},
        {20, shallow(0, 8)},
        {21, shallow(8, 16)},
        {36, shallow(0, 16)},
        {0, steep(0, third)},
        {8, steep(third, 2 * third)},
        {16, steep(2 * third, 16)},
        {18, steep(0, 8)},
        {26, steep(8, 16)},
    };
    for (const auto& [code, cell] : bases) {
        Cell c = cell;
        for (int k = 0; k < 4; ++k) {
            const int to = terra::rotatedShape(code * 4 + k);
            cells[to] = c;
            c = turned(c);
        }
    }
    for (auto& row : cells[terra::fullSquareShape])
        row.fill(true);
    // 39, 46 and 47 stay empty.
    return cells;
}

// 128 x 96 pixels, red 255 where solid, code s in cell (s % 8, s / 8).
inline amb::Image slopePicture()
{
    amb::Image picture(128, 96);
    const auto cells = slopeCells();
    for (int s = 0; s < terra::slopeShapeCount; ++s)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (cells[s][y][x])
                    picture.setpixel(16 * (s % 8) + x, 16 * (s / 8) + y, 0xFF0000FFu);
    return picture;
}

// Every test calls this before anything builds the masks: the first build
// of the run is the one that stays.
// Built with TERRA_ASSET_MASKS, the tests use the shipped picture instead.
inline void useTestSlopeMasks()
{
#ifdef TERRA_ASSET_MASKS
    terra::buildSlopeMasks();
#else
    terra::buildSlopeMasks(slopePicture());
#endif
}

} // namespace terraTest
