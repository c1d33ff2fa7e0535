// Perlin gradient noise in one to three dimensions over a 256-entry
// permutation held twice over, so lattice indices up to 511 need no wrapping.
#pragma once

#include "math/noiseGenerator.h"

#include <array>
#include <cstdint>

#pragma GCC visibility push(default)
namespace amb {

class PerlinBase {
public:
    // Starts from NoiseGeneratorBase::defaultPermutation.
    PerlinBase();

    // Swaps entries a and b (each taken modulo 256) and keeps the upper copy in step.
    void permute(int a, int b);
    const std::array<std::uint8_t, 512>& permutation() const { return m_perm; }

protected:
    std::array<std::uint8_t, 512> m_perm{};
};

class Perlin1 : public PerlinBase, public NoiseGenerator1 {
public:
    float noise(float x) const override;
    // A period of 0 leaves the axis unwrapped.
    float periodicNoise(float x, int period) const override;

private:
    float sample(float u, unsigned lo, unsigned hi) const;
};

class Perlin2 : public PerlinBase, public NoiseGenerator2 {
public:
    float noise(float x, float y) const override;
    float periodicNoise(float x, float y, int px, int py) const override;

private:
    float sample(float u, float v, unsigned x0, unsigned x1, unsigned y0, unsigned y1) const;
};

#ifdef AMB_LIBRARY_BUILD
class Perlin3 : public PerlinBase, public NoiseGenerator3 {
public:
    float noise(float x, float y, float z) const override;
    float periodicNoise(float x, float y, float z, int px, int py, int pz) const override;

private:
    float sample(
        float u, float v, float w, const unsigned (&x)[2], const unsigned (&y)[2], const unsigned (&z)[2]) const;
};
#endif

} // namespace amb
#pragma GCC visibility pop
