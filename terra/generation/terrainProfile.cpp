// Shuffles the noise permutations from the shared generator and samples the
// mountain, plain and desert curves once per column.
#include "terra/generation/terrainProfile.h"

#include "core/random.h"

#include <ctime>

namespace terra {

namespace {

// The seven segments of the world, from the left: a rise from 0.15, mountains,
// mountains into plains, plains, plains into desert, desert, desert.
double profile(const amb::Simplex1& noise, float a, float b)
{
    const float mountain = static_cast<float>((noise.fractal(2.0f * a, 5, 0.6f) * 1.5 + 0.8) * 0.25);
    const float plain = static_cast<float>((noise.fractal(a, 3, 0.7f) * 0.05 + 0.5) * 0.2 + 0.15);
    const float desert = static_cast<float>((noise.fractal(4.0f * a, 4, 0.6f) * 0.1 + 0.5) * 0.25 + 0.12);
    const float p[8] = {0.15f, mountain, mountain, plain, plain, desert, desert, desert};
    const double position = static_cast<double>(b) * 7.0;
    const int k = static_cast<int>(position);
    if (k > 6)
        return p[7];
    return p[k] + (static_cast<double>(p[k + 1]) - p[k]) * (position - k);
}

} // namespace

TerrainProfile::TerrainProfile(int width, int height, float frequency)
    : width(width), height(height), frequency(frequency), heights(static_cast<std::size_t>(width), 0.0f)
{
    amb::srand(static_cast<std::uint32_t>(std::time(nullptr)));
    build();
}

TerrainProfile::TerrainProfile(int width, int height, float frequency, std::uint32_t seed)
    : width(width), height(height), frequency(frequency), heights(static_cast<std::size_t>(width), 0.0f)
{
    amb::srand(seed);
    build();
}

void shuffleTerrainNoise(amb::Simplex1& one, amb::Simplex2& two)
{
    // Argument order (second draw first) matters: it decides the permutation.
    for (int i = 0; i < 160; ++i) {
        const int a = amb::rand();
        const int b = amb::rand();
        one.permute(b & 255, a & 255);
        const int c = amb::rand();
        const int d = amb::rand();
        two.permute(d & 255, c & 255);
    }
}

void TerrainProfile::build()
{
    shuffleTerrainNoise(noise1, noise2);
    for (int i = 0; i < width; ++i) {
        const double e = static_cast<double>(i) / width;
        const float b = static_cast<float>(e);
        const float a = static_cast<float>(e * frequency * 0.3);
        heights[static_cast<std::size_t>(i)] = static_cast<float>(profile(noise1, a, b) * 0.8);
    }
}

int TerrainProfile::heightAt(int x) const
{
    const int row = static_cast<int>(static_cast<float>(height) * heights[static_cast<std::size_t>(x)]);
    return row < 0 ? 0 : row;
}

} // namespace terra
