// Perlin gradient noise: lattice gradients blended with the quintic fade curve.
// The periodic forms wrap the lattice cells before hashing.
#include "math/perlin.h"

#include "math/noiseLattice.h"

#include <utility>

namespace amb {

using namespace noise_lattice;

// The table holds the 256-entry permutation twice. A hash such as m_perm[x + m_perm[y]] adds a
// cell byte of up to 256 to an entry of up to 255, so indices reach 511 and never need wrapping.
PerlinBase::PerlinBase()
{
    for (int i = 0; i < 512; ++i)
        m_perm[i] = NoiseGeneratorBase::defaultPermutation[i & 255];
}

void PerlinBase::permute(int a, int b)
{
    // Masking keeps negative arguments inside the table.
    const unsigned ia = static_cast<unsigned>(a) & 255u;
    const unsigned ib = static_cast<unsigned>(b) & 255u;
    // After the swap, the mirrored entries at +256 are rewritten so lookups through either copy
    // agree. When a and b land on the same entry, nothing changes.
    std::swap(m_perm[ia], m_perm[ib]);
    m_perm[ia + 256] = m_perm[ia];
    m_perm[ib + 256] = m_perm[ib];
}

// One dimension: gradients +1 or -1.

float Perlin1::sample(float u, unsigned lo, unsigned hi) const
{
    // The low bit of each corner's entry picks gradient +1 or -1, and a and b are the ramps from
    // the two corners. At u = 0, a and fade(u) are both 0, so the noise is 0 at every lattice
    // point.
    const float g0 = (m_perm[lo] & 1u) ? -1.0f : 1.0f;
    const float g1 = (m_perm[hi] & 1u) ? -1.0f : 1.0f;
    const float a = u * g0;
    const float b = (u - 1.0f) * g1;
    return a + (b - a) * fade(u);
}

float Perlin1::noise(float x) const
{
    // For x = -2.25 this gives cell -3 and u = 0.75. hi is lo + 1 and may be 256, which is still
    // inside the doubled table.
    const int i = latticeCell(x);
    const AxisCells c = axisCells(i);
    return sample(x - static_cast<float>(i), c.lo, c.hi);
}

float Perlin1::periodicNoise(float x, int period) const
{
    const int i = latticeCell(x);
    // With period 4, cell 3 gets lo 3 and hi 0, so the right edge of cell 3 hashes like cell 0 and
    // the signal repeats every 4 units.
    const AxisCells c = periodicAxisCells(i, period);
    return sample(x - static_cast<float>(i), c.lo, c.hi);
}

// Two dimensions.

float Perlin2::sample(float u, float v, unsigned x0, unsigned x1, unsigned y0, unsigned y1) const
{
    // Each corner hashes the x byte plus the permuted y byte, then dots one of eight gradients
    // with the offset from that corner.
    const float n00 = dot2(m_perm[x0 + m_perm[y0]], u, v);
    const float n10 = dot2(m_perm[x1 + m_perm[y0]], u - 1.0f, v);
    const float n01 = dot2(m_perm[x0 + m_perm[y1]], u, v - 1.0f);
    const float n11 = dot2(m_perm[x1 + m_perm[y1]], u - 1.0f, v - 1.0f);
    const float fu = fade(u);
    // Blends along x with fade(u) on the lower and upper rows, then between the rows with fade(v).
    return blend(blend(n00, n10, fu), blend(n01, n11, fu), fade(v));
}

float Perlin2::noise(float x, float y) const
{
    const int i = latticeCell(x);
    const int j = latticeCell(y);
    const AxisCells cx = axisCells(i);
    const AxisCells cy = axisCells(j);
    return sample(x - static_cast<float>(i), y - static_cast<float>(j), cx.lo, cx.hi, cy.lo, cy.hi);
}

float Perlin2::periodicNoise(float x, float y, int px, int py) const
{
    const int i = latticeCell(x);
    const int j = latticeCell(y);
    const AxisCells cx = periodicAxisCells(i, px);
    const AxisCells cy = periodicAxisCells(j, py);
    return sample(x - static_cast<float>(i), y - static_cast<float>(j), cx.lo, cx.hi, cy.lo, cy.hi);
}

#ifdef AMB_LIBRARY_BUILD

// Three dimensions: improved Perlin noise, hashed Z first.

float Perlin3::sample(
    float u, float v, float w, const unsigned (&x)[2], const unsigned (&y)[2], const unsigned (&z)[2]) const
{
    // n[a][b][c] is the corner at offset (a, b, c). Hashing nests z innermost, then y, then x, and
    // h & 15 picks one of the sixteen gradients.
    float n[2][2][2];
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b)
            for (int c = 0; c < 2; ++c) {
                const unsigned h = m_perm[x[a] + m_perm[y[b] + m_perm[z[c]]]];
                n[a][b][c] = dot3(
                    kGrad3[h & 15u], u - static_cast<float>(a), v - static_cast<float>(b), w - static_cast<float>(c));
            }
    const float fu = fade(u);
    const float fv = fade(v);
    const float fw = fade(w);
    // z0 and z1 are the blends over the lower and upper faces, and fade(w) then blends between
    // them.
    const float z0 = blend(blend(n[0][0][0], n[1][0][0], fu), blend(n[0][1][0], n[1][1][0], fu), fv);
    const float z1 = blend(blend(n[0][0][1], n[1][0][1], fu), blend(n[0][1][1], n[1][1][1], fu), fv);
    return blend(z0, z1, fw);
}

float Perlin3::noise(float x, float y, float z) const
{
    const int i = latticeCell(x);
    const int j = latticeCell(y);
    const int k = latticeCell(z);
    // The cells go into two-element arrays so sample can index them by the corner bit.
    const AxisCells cx = axisCells(i), cy = axisCells(j), cz = axisCells(k);
    const unsigned xs[2] = {cx.lo, cx.hi}, ys[2] = {cy.lo, cy.hi}, zs[2] = {cz.lo, cz.hi};
    return sample(x - static_cast<float>(i), y - static_cast<float>(j), z - static_cast<float>(k), xs, ys, zs);
}

float Perlin3::periodicNoise(float x, float y, float z, int px, int py, int pz) const
{
    const int i = latticeCell(x);
    const int j = latticeCell(y);
    const int k = latticeCell(z);
    const AxisCells cx = periodicAxisCells(i, px), cy = periodicAxisCells(j, py), cz = periodicAxisCells(k, pz);
    const unsigned xs[2] = {cx.lo, cx.hi}, ys[2] = {cy.lo, cy.hi}, zs[2] = {cz.lo, cz.hi};
    return sample(x - static_cast<float>(i), y - static_cast<float>(j), z - static_cast<float>(k), xs, ys, zs);
}

#endif // AMB_LIBRARY_BUILD

} // namespace amb
