// Lattice helpers shared by the Perlin and simplex generators: the cell of a
// coordinate, the fade curve, period wrapping and the gradient tables.
#pragma once

#include "core/truncation.h"

#include <cmath>
#include <cstdint>

namespace amb::noise_lattice {

// The lattice cell of a coordinate: its floor (saturated at the int range).
// Above -32768 an offset makes truncation the floor and spares a floor call
// (a negative coordinate within 2^-38 of 0 rounds into cell 0 there).
inline int latticeCell(float v)
{
    const double d = v;
    if (d > -32768.0 && d < 2147450880.0)
        return static_cast<int>(d + 32768.0) - 32768;
    return truncToInt(std::floor(d));
}

// Low byte of a cell, the index into the doubled permutation.
inline unsigned cellByte(std::int64_t cell) { return static_cast<unsigned>(cell & 255); }

// Lower and upper permutation index along one axis; a period other than 0
// wraps both cells (remainders keep the sign of the cell, as C++ gives them).
struct AxisCells {
    unsigned lo;
    unsigned hi;
};

inline AxisCells axisCells(int cell) { return {cellByte(cell), cellByte(cell) + 1u}; }

inline AxisCells periodicAxisCells(int cell, int period)
{
    // A period of 0 has no remainder: that axis is left unwrapped.
    if (period == 0)
        return axisCells(cell);
    const std::int64_t c = cell;
    return {cellByte(c % period), cellByte((c + 1) % period)};
}

inline float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

inline float blend(float a, float b, float t) { return a + (b - a) * t; }

// The eight gradients of the 2D generators, chosen by hash & 7.
inline constexpr float kGrad2[8][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// The twelve cube-edge gradients (simplex 3D, hash mod 12), then four repeats
// that complete the sixteen of improved Perlin noise (hash & 15).
inline constexpr float kGrad3[16][3] = {{1, 1, 0}, {-1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {1, 0, 1}, {-1, 0, 1},
    {1, 0, -1}, {-1, 0, -1}, {0, 1, 1}, {0, -1, 1}, {0, 1, -1}, {0, -1, -1}, {1, 1, 0}, {-1, 1, 0}, {0, -1, 1},
    {0, -1, -1}};

inline float dot2(unsigned hash, float x, float y)
{
    const float* g = kGrad2[hash & 7u];
    return g[0] * x + g[1] * y;
}

inline float dot3(const float* g, float x, float y, float z) { return g[0] * x + g[1] * y + g[2] * z; }

} // namespace amb::noise_lattice
