// Shared painting helpers of the generator: tileable noise and small icons
// that several groups draw.
#pragma once

#include "canvas.h"

#include <vector>

namespace assetgen {

// Smooth value noise, periodic over 'cells' lattice cells in x and y.
class PeriodicNoise {
public:
    PeriodicNoise(Rng& rng, int cells);
    // Value in [0, 1] at (u, v) in lattice units, wrapping every 'period' (<= cells) units.
    float at(float u, float v, int period) const;
    // Sum of octaves of periods base, 2 base, ...; u, v in [0, 1) of the tile.
    float fractal(float u, float v, int base, int octaves) const;

private:
    int m_cells;
    std::vector<float> m_values;
};

const float kPi = 3.14159265f;

// A soft round blob of colour c whose alpha falls off from the centre.
void softBlob(Canvas& c, float cx, float cy, float r, Rgba col, float power = 1.5f);
// Five-pointed star.
void starShape(Canvas& c, float cx, float cy, float rOut, float rIn, Rgba col);

} // namespace assetgen
