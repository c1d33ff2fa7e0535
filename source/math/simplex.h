// Simplex noise in one to three dimensions over the Perlin permutation.
// World generation builds a Simplex1 and a Simplex2 and shuffles both.
#pragma once

#include "math/noiseGenerator.h"
#include "math/perlin.h"

#pragma GCC visibility push(default)
namespace amb {

// Results within [-0.6328125, 0.6328125].
class Simplex1 : public PerlinBase, public NoiseGenerator1 {
public:
    float noise(float x) const override;
    // Simplex noise has no periodic form: always 0.
    float periodicNoise(float x, int period) const override;
};

// Results of magnitude below 1.
class Simplex2 : public PerlinBase, public NoiseGenerator2 {
public:
    float noise(float x, float y) const override;
    float periodicNoise(float x, float y, int px, int py) const override;
};

#ifdef AMB_LIBRARY_BUILD
class Simplex3 : public PerlinBase, public NoiseGenerator3 {
public:
    float noise(float x, float y, float z) const override;
    float periodicNoise(float x, float y, float z, int px, int py, int pz) const override;
};
#endif

} // namespace amb
#pragma GCC visibility pop
