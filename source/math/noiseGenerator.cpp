// Fractal sums over any noise generator. Coordinates, running sums, amplitudes
// and weights are kept in 32-bit floats from one octave to the next, so the
// sums come out the same wherever they are computed.
#include "math/noiseGenerator.h"

#include "math/noiseLattice.h"

#include <algorithm>
#include <cmath>

namespace amb {

const std::uint8_t NoiseGeneratorBase::defaultPermutation[256] = {151, 160, 137, 91, 90, 15, 131, 13, 201, 95, 96, 53,
    194, 233, 7, 225, 140, 36, 103, 30, 69, 142, 8, 99, 37, 240, 21, 10, 23, 190, 6, 148, 247, 120, 234, 75, 0, 26, 197,
    62, 94, 252, 219, 203, 117, 35, 11, 32, 57, 177, 33, 88, 237, 149, 56, 87, 174, 20, 125, 136, 171, 168, 68, 175, 74,
    165, 71, 134, 139, 48, 27, 166, 77, 146, 158, 231, 83, 111, 229, 122, 60, 211, 133, 230, 220, 105, 92, 41, 55, 46,
    245, 40, 244, 102, 143, 54, 65, 25, 63, 161, 1, 216, 80, 73, 209, 76, 132, 187, 208, 89, 18, 169, 200, 196, 135,
    130, 116, 188, 159, 86, 164, 100, 109, 198, 173, 186, 3, 64, 52, 217, 226, 250, 124, 123, 5, 202, 38, 147, 118, 126,
    255, 82, 85, 212, 207, 206, 59, 227, 47, 16, 58, 17, 182, 189, 28, 42, 223, 183, 170, 213, 119, 248, 152, 2, 44,
    154, 163, 70, 221, 153, 101, 155, 167, 43, 172, 9, 129, 22, 39, 253, 19, 98, 108, 110, 79, 113, 224, 232, 178, 185,
    112, 104, 218, 246, 97, 228, 251, 34, 242, 193, 238, 210, 144, 12, 191, 179, 162, 241, 81, 51, 145, 235, 249, 14,
    239, 107, 49, 192, 214, 31, 181, 199, 106, 157, 184, 84, 204, 176, 115, 121, 50, 45, 127, 4, 150, 254, 138, 236,
    205, 93, 222, 114, 67, 29, 24, 72, 243, 141, 128, 195, 78, 66, 215, 61, 156, 180};

// The default weights use h = 0.9 and base 2, so weight i is 2^(-0.9 i): weight 0 is 1 and weight
// 1 is about 0.536.
NoiseGeneratorBase::NoiseGeneratorBase() { setLightExponent(0.9f, 2.0f); }

void NoiseGeneratorBase::setLightExponent(float h, float base)
{
    // Each weight is base^(-i * h), computed in double and stored as a float, and every entry of
    // m_weights is overwritten.
    for (int i = 0; i < static_cast<int>(m_weights.size()); ++i)
        m_weights[i] = static_cast<float>(std::pow(static_cast<double>(base), -static_cast<double>(i) * h));
}

namespace {

// This caps the octave count of the weighted sums, so w[i] stays within the 10 weights.
constexpr int kMaxOctaves = 10;

template <int D> using Point = std::array<float, D>;
template <int D> using Periods = std::array<int, D>;

template <int D> void scale(Point<D>& p, float f)
{
    for (float& c : p)
        c *= f;
}

// Each octave doubles the frequency and multiplies the amplitude by persistence, with no weights
// and no cap on octaves: 3 octaves at persistence 0.5 give n(p) + 0.5 n(2p) + 0.25 n(4p). Zero or
// fewer octaves give 0. p is a copy, so the caller's point stays unchanged.
template <int D, class Noise> float fractalSum(const Noise& noise, Point<D> p, int octaves, float persistence)
{
    float result = 0.0f;
    float amplitude = 1.0f;
    for (int i = 0; i < octaves; ++i) {
        result += noise(p) * amplitude;
        scale<D>(p, 2.0f);
        amplitude *= persistence;
    }
    return result;
}

template <int D, class Noise> float ridgedSum(const Noise& noise, Point<D> p, float offset)
{
    // This is one octave only: offset minus the absolute noise, squared, so places where the noise
    // is near zero become ridges of height offset squared.
    const float s = offset - std::fabs(noise(p));
    return s * s;
}

template <int D, class Noise>
float ridgedMultifractalSum(const Noise& noise, const std::array<float, 10>& w, Point<D> p, int octaves,
    float lacunarity, float gain, float offset)
{
    const int n = std::min(octaves, kMaxOctaves);
    // The first octave is unweighted and takes no w[0]; with one octave or fewer it is returned
    // alone.
    float s = offset - std::fabs(noise(p));
    float signal = s * s;
    float result = signal;
    if (n <= 1)
        return result;
    for (int i = 1;; ++i) {
        scale<D>(p, lacunarity);
        // Each octave's weight comes from the previous octave's signal times gain, clamped to [0,
        // 1], so a low signal damps the octave after it.
        const float weight = std::clamp(signal * gain, 0.0f, 1.0f);
        s = offset - std::fabs(noise(p));
        result += weight * (s * s) * w[i];
        // The loop stops after octave n - 1, or early once this octave's weight is 0.001 or less;
        // the check comes before the signal update, which is needed only when another octave
        // follows.
        if (i >= n - 1 || weight <= 0.001f)
            break;
        // The next octave is weighted by the unsquared signal.
        signal = s;
    }
    return result;
}

template <int D, class Noise>
float multifractalProduct(const Noise& noise, const std::array<float, 10>& w, Point<D> p, int octaves, float lacunarity)
{
    const int n = std::min(octaves, kMaxOctaves);
    float result = 1.0f;
    for (int i = 0; i < n; ++i) {
        // Each octave multiplies the result by 1 + noise * w[i]. No octaves give 1, and a zero
        // factor keeps the product at zero for every later octave.
        result *= 1.0f + noise(p) * w[i];
        scale<D>(p, lacunarity);
    }
    return result;
}

template <int D, class Noise>
float hybridMultifractalSum(const Noise& noise, const std::array<float, 10>& w, Point<D> p, int octaves,
    float lacunarity, float gain, float offset)
{
    const int n = std::min(octaves, kMaxOctaves);
    // The first octave is the noise plus offset, unweighted and without w[0], and its weight is
    // gain times that result.
    float result = noise(p) + offset;
    float weight = gain * result;
    // The point is scaled before the loop, so octave i samples at lacunarity to the power i.
    scale<D>(p, lacunarity);
    // The octaves stop at n, or once the weight falls to 0.001 or below; the loop ends at once
    // when gain * result is not above 0.001.
    for (int i = 1; i < n && weight > 0.001f; ++i) {
        // The weight is capped at 1 before use but has no lower clamp, and it carries each signal
        // times gain into the next octave.
        weight = std::min(weight, 1.0f);
        const float signal = (noise(p) + offset) * w[i];
        result += weight * signal;
        weight *= signal * gain;
        scale<D>(p, lacunarity);
    }
    return result;
}

template <int D, class PeriodicNoise>
float periodicMultifractalProduct(const PeriodicNoise& noise, const std::array<float, 10>& w, Point<D> p,
    Periods<D> periods, int octaves, float lacunarity)
{
    const int n = std::min(octaves, kMaxOctaves);
    float result = 1.0f;
    for (int i = 0; i < n; ++i) {
        result *= 1.0f + noise(p, periods) * w[i];
        scale<D>(p, lacunarity);
        // The periods scale with the point, so each octave tiles at its own frequency: with
        // lacunarity 2, a period of 5 becomes 10 for the second octave. periods is a copy, so the
        // caller's values stay unchanged.
        for (int& period : periods)
            period = truncToInt(static_cast<float>(period) * lacunarity);
    }
    return result;
}

} // namespace

// One dimension.

float NoiseGenerator1::fractal(float x, int octaves, float persistence) const
{
    // Each wrapper adapts the member noise to the point array that the shared templates take, so
    // every dimension runs the same sums.
    return fractalSum<1>([this](const Point<1>& p) { return noise(p[0]); }, {x}, octaves, persistence);
}

float NoiseGenerator1::ridged(float x, float offset) const
{
    return ridgedSum<1>([this](const Point<1>& p) { return noise(p[0]); }, {x}, offset);
}

float NoiseGenerator1::ridgedMultifractal(float x, int octaves, float lacunarity, float gain, float offset) const
{
    return ridgedMultifractalSum<1>(
        [this](const Point<1>& p) { return noise(p[0]); }, m_weights, {x}, octaves, lacunarity, gain, offset);
}

float NoiseGenerator1::multifractal(float x, int octaves, float lacunarity) const
{
    return multifractalProduct<1>(
        [this](const Point<1>& p) { return noise(p[0]); }, m_weights, {x}, octaves, lacunarity);
}

float NoiseGenerator1::hybridMultifractal(float x, int octaves, float lacunarity, float gain, float offset) const
{
    return hybridMultifractalSum<1>(
        [this](const Point<1>& p) { return noise(p[0]); }, m_weights, {x}, octaves, lacunarity, gain, offset);
}

float NoiseGenerator1::perdiodicMultifractal(float x, int period, int octaves, float lacunarity) const
{
    return periodicMultifractalProduct<1>(
        [this](const Point<1>& p, const Periods<1>& q) { return periodicNoise(p[0], q[0]); }, m_weights, {x}, {period},
        octaves, lacunarity);
}

// Two dimensions.

float NoiseGenerator2::fractal(float x, float y, int octaves, float persistence) const
{
    return fractalSum<2>([this](const Point<2>& p) { return noise(p[0], p[1]); }, {x, y}, octaves, persistence);
}

float NoiseGenerator2::ridged(float x, float y, float offset) const
{
    return ridgedSum<2>([this](const Point<2>& p) { return noise(p[0], p[1]); }, {x, y}, offset);
}

float NoiseGenerator2::ridgedMultifractal(
    float x, float y, int octaves, float lacunarity, float gain, float offset) const
{
    return ridgedMultifractalSum<2>(
        [this](const Point<2>& p) { return noise(p[0], p[1]); }, m_weights, {x, y}, octaves, lacunarity, gain, offset);
}

float NoiseGenerator2::multifractal(float x, float y, int octaves, float lacunarity) const
{
    return multifractalProduct<2>(
        [this](const Point<2>& p) { return noise(p[0], p[1]); }, m_weights, {x, y}, octaves, lacunarity);
}

float NoiseGenerator2::hybridMultifractal(
    float x, float y, int octaves, float lacunarity, float gain, float offset) const
{
    return hybridMultifractalSum<2>(
        [this](const Point<2>& p) { return noise(p[0], p[1]); }, m_weights, {x, y}, octaves, lacunarity, gain, offset);
}

float NoiseGenerator2::perdiodicMultifractal(float x, float y, int px, int py, int octaves, float lacunarity) const
{
    return periodicMultifractalProduct<2>(
        [this](const Point<2>& p, const Periods<2>& q) { return periodicNoise(p[0], p[1], q[0], q[1]); }, m_weights,
        {x, y}, {px, py}, octaves, lacunarity);
}

#ifdef AMB_LIBRARY_BUILD

// Three dimensions.

float NoiseGenerator3::fractal(float x, float y, float z, int octaves, float persistence) const
{
    // These exist only in the engine library build, like the rest of the 3D types.
    return fractalSum<3>(
        [this](const Point<3>& p) { return noise(p[0], p[1], p[2]); }, {x, y, z}, octaves, persistence);
}

float NoiseGenerator3::ridged(float x, float y, float z, float offset) const
{
    return ridgedSum<3>([this](const Point<3>& p) { return noise(p[0], p[1], p[2]); }, {x, y, z}, offset);
}

float NoiseGenerator3::ridgedMultifractal(
    float x, float y, float z, int octaves, float lacunarity, float gain, float offset) const
{
    return ridgedMultifractalSum<3>([this](const Point<3>& p) { return noise(p[0], p[1], p[2]); }, m_weights, {x, y, z},
        octaves, lacunarity, gain, offset);
}

float NoiseGenerator3::multifractal(float x, float y, float z, int octaves, float lacunarity) const
{
    return multifractalProduct<3>(
        [this](const Point<3>& p) { return noise(p[0], p[1], p[2]); }, m_weights, {x, y, z}, octaves, lacunarity);
}

float NoiseGenerator3::hybridMultifractal(
    float x, float y, float z, int octaves, float lacunarity, float gain, float offset) const
{
    return hybridMultifractalSum<3>([this](const Point<3>& p) { return noise(p[0], p[1], p[2]); }, m_weights, {x, y, z},
        octaves, lacunarity, gain, offset);
}

float NoiseGenerator3::perdiodicMultifractal(
    float x, float y, float z, int px, int py, int pz, int octaves, float lacunarity) const
{
    return periodicMultifractalProduct<3>(
        [this](const Point<3>& p, const Periods<3>& q) { return periodicNoise(p[0], p[1], p[2], q[0], q[1], q[2]); },
        m_weights, {x, y, z}, {px, py, pz}, octaves, lacunarity);
}

#endif // AMB_LIBRARY_BUILD

} // namespace amb
