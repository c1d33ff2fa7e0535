// Fractal noise sums as world generation uses them: the three 1D surface
// curves of the terrain profile over a shuffled simplex generator, and 2D
// fractal sums of a shuffled 2D simplex generator.
#include "core/random.h"
#include "math/simplex.h"
#include "terra/generation/terrainProfile.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kWorldWidth = 2816;
constexpr float kFrequency = 5.5f;

struct ShuffledPair {
    amb::Simplex1 one;
    amb::Simplex2 two;

    explicit ShuffledPair(std::uint32_t seed)
    {
        amb::srand(seed);
        terra::shuffleTerrainNoise(one, two);
    }
};

// The whole surface profile: three curves per column (5 + 3 + 4 octaves).
void BM_TerrainProfileCurves(benchmark::State& state)
{
    const ShuffledPair noise(12345);
    std::vector<float> heights(kWorldWidth);
    for (auto _ : state) {
        for (int i = 0; i < kWorldWidth; ++i) {
            const double e = static_cast<double>(i) / kWorldWidth;
            const float a = static_cast<float>(e * kFrequency * 0.3);
            const float mountain = (noise.one.fractal(2 * a, 5, 0.6f) * 1.5f + 0.8f) * 0.25f;
            const float plain = (noise.one.fractal(a, 3, 0.7f) * 0.05f + 0.5f) * 0.2f + 0.15f;
            const float desert = (noise.one.fractal(4 * a, 4, 0.6f) * 0.1f + 0.5f) * 0.25f + 0.12f;
            heights[i] = mountain + plain + desert;
        }
        benchmark::DoNotOptimize(heights.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWorldWidth);
}
BENCHMARK(BM_TerrainProfileCurves);

// One 1D fractal sum per item, by octave count.
void BM_Fractal1D(benchmark::State& state)
{
    const ShuffledPair noise(12345);
    const int octaves = static_cast<int>(state.range(0));
    float x = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(noise.one.fractal(x, octaves, 0.6f));
        x += 0.000586f;
        if (x > 3.3f)
            x = 0.0f;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Fractal1D)->Arg(3)->Arg(4)->Arg(5);

// A 128 x 128 chunk of 2D fractal sums, by octave count.
void BM_Fractal2DChunk(benchmark::State& state)
{
    const ShuffledPair noise(12345);
    const int octaves = static_cast<int>(state.range(0));
    constexpr int kChunk = 128;
    std::vector<float> values(kChunk * kChunk);
    for (auto _ : state) {
        for (int y = 0; y < kChunk; ++y)
            for (int x = 0; x < kChunk; ++x)
                values[y * kChunk + x] = noise.two.fractal(x * (1.0f / 32.0f), y * (1.0f / 32.0f), octaves, 0.5f);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kChunk * kChunk);
}
BENCHMARK(BM_Fractal2DChunk)->Arg(1)->Arg(4)->Arg(8);

// The shuffle of both permutations at the start of world generation.
void BM_WorldGenerationShuffle(benchmark::State& state)
{
    std::uint32_t seed = 1;
    for (auto _ : state) {
        ShuffledPair noise(seed++);
        benchmark::DoNotOptimize(noise.one.permutation().data());
    }
}
BENCHMARK(BM_WorldGenerationShuffle);

} // namespace
