// Simplex noise: corner contributions (r^2 - d^2)^4 times a lattice gradient,
// summed over the corners of the simplex holding the point, then scaled.
#include "math/simplex.h"

#include "math/noiseLattice.h"

#include <cstdint>

namespace amb {

using namespace noise_lattice;

// One dimension.

namespace {

// Gradient 1 to 8 with a random sign, times the distance.
float grad1(unsigned hash, float x)
{
    // The low three bits give a magnitude from 1 to 8 and bit 3 gives the sign, so the sixteen low
    // hash values map to sixteen slopes.
    float g = 1.0f + static_cast<float>(hash & 7u);
    if (hash & 8u)
        g = -g;
    return g * x;
}

// Contribution of one 2D corner at offset (dx, dy) from the point.
float corner2(unsigned hash, float dx, float dy)
{
    // A corner farther than sqrt(0.5) from the point adds nothing. Inside that radius, the falloff
    // t is raised to the fourth power before it weights the gradient dot.
    float t = 0.5f - dx * dx - dy * dy;
    if (t < 0.0f)
        return 0.0f;
    t *= t;
    return t * t * dot2(hash, dx, dy);
}

} // namespace

float Simplex1::noise(float x) const
{
    // 1D has only two corners: the cell's left end at offset x0 and its right end at x1 = x0 - 1.
    // Each falls off as (1 - d^2)^4 within a radius of 1.
    const int i0 = latticeCell(x);
    const float x0 = x - static_cast<float>(i0);
    const float x1 = x0 - 1.0f;
    // c + 1 can reach 256, which is still inside the doubled permutation.
    const unsigned c = cellByte(i0);

    float t0 = 1.0f - x0 * x0;
    t0 *= t0;
    const float n0 = t0 * t0 * grad1(m_perm[c], x0);

    float t1 = 1.0f - x1 * x1;
    t1 *= t1;
    const float n1 = t1 * t1 * grad1(m_perm[c + 1], x1);

    return 0.25f * (n0 + n1);
}

float Simplex1::periodicNoise(float, int) const { return 0.0f; }

// Two dimensions.

float Simplex2::noise(float x, float y) const
{
    // G2x2 is twice G2, because the far corner (1, 1) sits at offset 1 - x0 - 2*G2 after
    // unskewing.
    constexpr float F2 = 0.36602542f;
    constexpr float G2 = 0.21132487f;
    constexpr float G2x2 = 0.42264974f;

    // Skews the point onto the square grid to find the cell, then unskews the cell origin; the
    // int64 sum keeps i + j within range. For (0.3, 0.1), s is about 0.146, the cell is (0, 0), t
    // = 0, x0 = 0.3 and y0 = 0.1, so x0 > y0 picks the lower triangle.
    const float s = (x + y) * F2;
    const int i = latticeCell(x + s);
    const int j = latticeCell(y + s);
    const float t = static_cast<float>(static_cast<std::int64_t>(i) + j) * G2;
    const float x0 = x - (static_cast<float>(i) - t);
    const float y0 = y - (static_cast<float>(j) - t);

    // Middle corner: lower triangle (1, 0) or upper (0, 1).
    const unsigned i1 = x0 > y0 ? 1u : 0u;
    const unsigned j1 = x0 > y0 ? 0u : 1u;

    const unsigned ii = cellByte(i);
    const unsigned jj = cellByte(j);
    // n0, n1 and n2 are the origin, middle and far corners. Indices stay below 512 because a cell
    // byte plus 1 is added to a permuted entry of at most 255.
    const float n0 = corner2(m_perm[ii + m_perm[jj]], -x0, -y0);
    const float n1 =
        corner2(m_perm[ii + i1 + m_perm[jj + j1]], static_cast<float>(i1) - x0 - G2, static_cast<float>(j1) - y0 - G2);
    const float n2 = corner2(m_perm[ii + 1 + m_perm[jj + 1]], 1.0f - x0 - G2x2, 1.0f - y0 - G2x2);
    return 70.0f * (n0 + n1 + n2);
}

// Returns 0 for every input, as Simplex1 does.
float Simplex2::periodicNoise(float, float, int, int) const { return 0.0f; }

#ifdef AMB_LIBRARY_BUILD

// Three dimensions.

namespace {

float corner3(unsigned gradient, float x, float y, float z)
{
    // The 3D falloff radius is sqrt(0.6).
    float t = 0.6f - x * x - y * y - z * z;
    if (t < 0.0f)
        return 0.0f;
    t *= t;
    return t * t * dot3(kGrad3[gradient], x, y, z);
}

} // namespace

float Simplex3::noise(float x, float y, float z) const
{
    constexpr float F3 = 0.33333334f;
    constexpr float G3 = 0.16666667f;

    const float s = (x + y + z) * F3;
    const int i = latticeCell(x + s);
    const int j = latticeCell(y + s);
    const int k = latticeCell(z + s);
    // Uses the same skew and unskew as 2D, with the factors 1/3 and 1/6; the int64 sum keeps i + j
    // + k within range.
    const float t = static_cast<float>(static_cast<std::int64_t>(i) + j + k) * G3;
    const float x0 = x - (static_cast<float>(i) - t);
    const float y0 = y - (static_cast<float>(j) - t);
    const float z0 = z - (static_cast<float>(k) - t);

    // Second and third corners, by the order of the fractions.
    unsigned i1, j1, k1, i2, j2, k2;
    // The order of x0, y0 and z0 picks which of six tetrahedra holds the point. The second corner
    // steps along the largest fraction and the third along the two largest: x0 >= y0 >= z0 steps
    // (1, 0, 0), then (1, 1, 0).
    if (x0 >= y0) {
        if (y0 >= z0) {
            i1 = 1, j1 = 0, k1 = 0, i2 = 1, j2 = 1, k2 = 0;
        } else if (x0 >= z0) {
            i1 = 1, j1 = 0, k1 = 0, i2 = 1, j2 = 0, k2 = 1;
        } else {
            i1 = 0, j1 = 0, k1 = 1, i2 = 1, j2 = 0, k2 = 1;
        }
    } else {
        if (y0 < z0) {
            i1 = 0, j1 = 0, k1 = 1, i2 = 0, j2 = 1, k2 = 1;
        } else if (x0 < z0) {
            i1 = 0, j1 = 1, k1 = 0, i2 = 0, j2 = 1, k2 = 1;
        } else {
            i1 = 0, j1 = 1, k1 = 0, i2 = 1, j2 = 1, k2 = 0;
        }
    }

    const float x1 = x0 - static_cast<float>(i1) + G3;
    const float y1 = y0 - static_cast<float>(j1) + G3;
    const float z1 = z0 - static_cast<float>(k1) + G3;
    const float x2 = x0 - static_cast<float>(i2) + 2.0f * G3;
    const float y2 = y0 - static_cast<float>(j2) + 2.0f * G3;
    const float z2 = z0 - static_cast<float>(k2) + 2.0f * G3;
    // The far corner (1, 1, 1) is offset by 1 - 3*G3 = 0.5.
    const float x3 = x0 - 0.5f;
    const float y3 = y0 - 0.5f;
    const float z3 = z0 - 0.5f;

    const unsigned ii = cellByte(i);
    const unsigned jj = cellByte(j);
    const unsigned kk = cellByte(k);
    // % 12 limits the choice to the twelve cube-edge gradients at the head of kGrad3.
    const unsigned g0 = m_perm[ii + m_perm[jj + m_perm[kk]]] % 12u;
    const unsigned g1 = m_perm[ii + i1 + m_perm[jj + j1 + m_perm[kk + k1]]] % 12u;
    const unsigned g2 = m_perm[ii + i2 + m_perm[jj + j2 + m_perm[kk + k2]]] % 12u;
    const unsigned g3 = m_perm[ii + 1 + m_perm[jj + 1 + m_perm[kk + 1]]] % 12u;

    const float n0 = corner3(g0, x0, y0, z0);
    const float n1 = corner3(g1, x1, y1, z1);
    const float n2 = corner3(g2, x2, y2, z2);
    const float n3 = corner3(g3, x3, y3, z3);
    return 32.0f * (n0 + n1 + n2 + n3);
}

// Returns 0 for every input.
float Simplex3::periodicNoise(float, float, float, int, int, int) const { return 0.0f; }

#endif // AMB_LIBRARY_BUILD

} // namespace amb
