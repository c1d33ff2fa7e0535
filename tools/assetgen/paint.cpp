// Tileable value noise and a few shapes used by several groups of pictures.
#include "paint.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// Values are filled row-major from rng.unit(), cells x cells of them, so one generator state
// always gives the same noise field.
PeriodicNoise::PeriodicNoise(Rng& rng, int cells) : m_cells(cells), m_values(static_cast<std::size_t>(cells * cells))
{
    for (float& v : m_values)
        v = rng.unit();
}

float PeriodicNoise::at(float u, float v, int period) const
{
    float fu = std::floor(u), fv = std::floor(v);
    int x0 = static_cast<int>(fu), y0 = static_cast<int>(fv);
    float tx = u - fu, ty = v - fv;
    // Smoothstep flattens the slope at lattice points, so the surface has no creases there: tx =
    // 0.25 becomes 0.15625.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    auto val = [&](int x, int y) {
        // The double modulo also wraps negative indices (x = -1, period 4 gives 3); rows use
        // stride m_cells, so period must not exceed m_cells.
        x = ((x % period) + period) % period;
        y = ((y % period) + period) % period;
        return m_values[static_cast<std::size_t>(y * m_cells + x)];
    };
    float a = val(x0, y0) + (val(x0 + 1, y0) - val(x0, y0)) * tx;
    float b = val(x0, y0 + 1) + (val(x0 + 1, y0 + 1) - val(x0, y0 + 1)) * tx;
    return a + (b - a) * ty;
}

float PeriodicNoise::fractal(float u, float v, int base, int octaves) const
{
    float sum = 0, amp = 0.5f, norm = 0;
    // Octave o samples at u * p with p = base * 2^o, so the tile wraps; a period above m_cells
    // ends the loop, so base 4 with cells 16 keeps at most 4, 8 and 16.
    for (int o = 0, p = base; o < octaves && p <= m_cells; ++o, p *= 2) {
        sum += amp * at(u * p, v * p, p);
        norm += amp;
        amp *= 0.5f;
    }
    // Dividing by the summed weights keeps the range of at; when no octave is usable the result is
    // 0.
    return norm > 0 ? sum / norm : 0;
}

void softBlob(Canvas& c, float cx, float cy, float r, Rgba col, float power)
{
    for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y)
        for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x) {
            // Distance from the pixel centre in radii; d = 0.5 with power 1.5 scales alpha by
            // about 0.35.
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / r;
            if (d >= 1)
                continue;
            float a = std::pow(1 - d, power);
            c.blend(x, y, withAlpha(col, static_cast<int>(alpha(col) * a)));
        }
}

void starShape(Canvas& c, float cx, float cy, float rOut, float rIn, Rgba col)
{
    std::vector<Pt> p;
    for (int i = 0; i < 10; ++i) {
        // Points alternate outer and inner radius every 36°, the first an outer tip at (cx, cy -
        // rOut).
        float a = -kPi / 2 + i * kPi / 5;
        float r = i % 2 == 0 ? rOut : rIn;
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    c.fillPoly(p, col);
}

} // namespace assetgen
