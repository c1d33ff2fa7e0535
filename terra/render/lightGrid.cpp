// The light sweeps and the smoothing pass: plain integer loops over the cells, no allocation.
#include "terra/render/lightGrid.h"

#include <algorithm>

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

// One byte of a pass. The shader takes the largest of here, max(before, after) - absorption
// and (before + 2 here + after) / 4 - absorption; the average never exceeds the larger of
// here and max(before, after), so the reached light bounds it, and the bytes the driver rounds
// to are these integers.
inline std::uint8_t passByte(std::uint8_t before, std::uint8_t here, std::uint8_t after, std::uint8_t absorption)
{
    const int reached = std::max(before, after) - absorption;
    return static_cast<std::uint8_t>(std::max(static_cast<int>(here), reached));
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

void smoothLightPass(const LightPlanes& planes, const std::uint32_t* source, std::uint32_t* target, bool alongColumns)
{
    const int tw = planes.textureWidth, th = planes.textureHeight, gw = planes.gridWidth;
    const auto bytes = [](const std::uint32_t* words) { return reinterpret_cast<const std::uint8_t*>(words); };
    for (int j = 0; j < planes.gridHeight; ++j) {
        const std::size_t row = static_cast<std::size_t>(j) * static_cast<std::size_t>(tw);
        const std::uint8_t* here = bytes(source + row);
        const std::uint8_t* absorption = bytes(planes.absorption.data() + row);
        auto* out = reinterpret_cast<std::uint8_t*>(target + row);
        if (alongColumns) {
            // Rows wrap around the texture's height, as the repeating texture does.
            const std::uint8_t* above =
                bytes(source + static_cast<std::size_t>((j + th - 1) % th) * static_cast<std::size_t>(tw));
            const std::uint8_t* below =
                bytes(source + static_cast<std::size_t>((j + 1) % th) * static_cast<std::size_t>(tw));
            for (int k = 0; k < 4 * gw; ++k)
                out[k] = passByte(above[k], here[k], below[k], absorption[k]);
        } else {
            // The first and last cells' outer neighbours wrap around the texture's width.
            const std::uint8_t* first = bytes(source + row + static_cast<std::size_t>(tw - 1));
            const std::uint8_t* last = bytes(source + row + static_cast<std::size_t>(gw % tw));
            for (int k = 0; k < 4; ++k) {
                out[k] = passByte(first[k], here[k], gw > 1 ? here[k + 4] : last[k], absorption[k]);
                if (gw > 1)
                    out[4 * gw - 4 + k] =
                        passByte(here[4 * gw - 8 + k], here[4 * gw - 4 + k], last[k], absorption[4 * gw - 4 + k]);
            }
            for (int k = 4; k < 4 * gw - 4; ++k)
                out[k] = passByte(here[k - 4], here[k], here[k + 4], absorption[k]);
        }
        // The shader writes an opaque texel.
        for (int i = 0; i < gw; ++i)
            out[4 * i + 3] = 255;
    }
}

} // namespace terra::engine
