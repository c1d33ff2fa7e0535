// The light sweeps: plain integer loops over the cells, no allocation.
#include "terra/render/lightGrid.h"

namespace terra::engine {

namespace {

// Light takes the carry when it is brighter; the carry leaves the cell less
// the cell's absorption.
inline void visit(LightCell& cell, int (&carry)[3])
{
    for (int k = 0; k < 3; ++k) {
        int light = cell.light[k];
        if (carry[k] > light) {
            light = carry[k];
            cell.light[k] = static_cast<std::uint8_t>(light);
        }
        const int left = light - cell.absorption[k];
        carry[k] = left > 0 ? left : 0;
    }
}

} // namespace

void LightGrid::allocate(int viewWidth, int viewHeight)
{
    width = viewWidth / 16 + 2 * borderX;
    height = viewHeight / 16 + 2 * borderY;
    if (width < 0)
        width = 0;
    if (height < 0)
        height = 0;
    cells.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), LightCell{});
}

void LightGrid::propagate()
{
    // Column 0 and row 0 are never visited by the sweeps of their direction:
    // they lie in the border.
    for (int j = 0; j < height; ++j) {
        int carry[3] = {0, 0, 0};
        LightCell* row = &at(0, j);
        for (int i = 1; i < width; ++i)
            visit(row[i], carry);
    }
    for (int j = height - 1; j >= 0; --j) {
        int carry[3] = {0, 0, 0};
        LightCell* row = &at(0, j);
        for (int i = width - 1; i >= 1; --i)
            visit(row[i], carry);
    }
    for (int i = 0; i < width; ++i) {
        int carry[3] = {0, 0, 0};
        for (int j = 1; j < height; ++j)
            visit(at(i, j), carry);
    }
    for (int i = 0; i < width; ++i) {
        int carry[3] = {0, 0, 0};
        for (int j = height - 1; j >= 1; --j)
            visit(at(i, j), carry);
    }
}

} // namespace terra::engine
