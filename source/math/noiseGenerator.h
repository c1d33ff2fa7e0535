// Coherent-noise interfaces: the spectral weights shared by every generator and
// the fractal sums (plain, ridged, multifractal, hybrid, periodic) built on a
// generator's virtual noise. World generation samples 1D simplex noise through fractal.
#pragma once

#include <array>
#include <cstdint>

#pragma GCC visibility push(default)
namespace amb {

class NoiseGeneratorBase {
public:
    // The reference permutation published with improved Perlin noise.
    static const std::uint8_t defaultPermutation[256];

    // Weights of setLightExponent(0.9, 2).
    NoiseGeneratorBase();

    // weights[i] = base^(-i * h), in double precision, stored as floats.
    void setLightExponent(float h, float base);
    const std::array<float, 10>& weights() const { return m_weights; }

protected:
    std::array<float, 10> m_weights{};
};

class NoiseGenerator1 : public NoiseGeneratorBase {
public:
    virtual ~NoiseGenerator1() = default;
    virtual float noise(float x) const = 0;
    virtual float periodicNoise(float x, int period) const = 0;

    // Sum of noise(x 2^i) persistence^i over the octaves; 0 for no octave.
    float fractal(float x, int octaves, float persistence) const;
    // (offset - |noise(x)|)^2.
    float ridged(float x, float offset) const;
    // The multifractal sums use at most 10 octaves (one weight each).
    float ridgedMultifractal(float x, int octaves, float lacunarity, float gain, float offset) const;
    float multifractal(float x, int octaves, float lacunarity) const;
    float hybridMultifractal(float x, int octaves, float lacunarity, float gain, float offset) const;
    float perdiodicMultifractal(float x, int period, int octaves, float lacunarity) const;
};

class NoiseGenerator2 : public NoiseGeneratorBase {
public:
    virtual ~NoiseGenerator2() = default;
    virtual float noise(float x, float y) const = 0;
    virtual float periodicNoise(float x, float y, int px, int py) const = 0;

    float fractal(float x, float y, int octaves, float persistence) const;
    float ridged(float x, float y, float offset) const;
    float ridgedMultifractal(float x, float y, int octaves, float lacunarity, float gain, float offset) const;
    float multifractal(float x, float y, int octaves, float lacunarity) const;
    float hybridMultifractal(float x, float y, int octaves, float lacunarity, float gain, float offset) const;
    float perdiodicMultifractal(float x, float y, int px, int py, int octaves, float lacunarity) const;
};

#ifdef AMB_LIBRARY_BUILD
// 3D noise belongs to the engine library only.
class NoiseGenerator3 : public NoiseGeneratorBase {
public:
    virtual ~NoiseGenerator3() = default;
    virtual float noise(float x, float y, float z) const = 0;
    virtual float periodicNoise(float x, float y, float z, int px, int py, int pz) const = 0;

    float fractal(float x, float y, float z, int octaves, float persistence) const;
    float ridged(float x, float y, float z, float offset) const;
    float ridgedMultifractal(float x, float y, float z, int octaves, float lacunarity, float gain, float offset) const;
    float multifractal(float x, float y, float z, int octaves, float lacunarity) const;
    float hybridMultifractal(float x, float y, float z, int octaves, float lacunarity, float gain, float offset) const;
    float perdiodicMultifractal(float x, float y, float z, int px, int py, int pz, int octaves, float lacunarity) const;
};
#endif

} // namespace amb
#pragma GCC visibility pop
