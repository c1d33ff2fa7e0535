// The surface height of every column of a new world, drawn from three 1-D
// simplex noise curves (mountains, plains, desert) blended along the width.
#pragma once

#include "math/simplex.h"

#include <cstdint>
#include <vector>

namespace terra {

// The shuffle of both permutations at the start of world generation: 160 rounds of two draws
// per generator from amb::rand.
void shuffleTerrainNoise(amb::Simplex1& one, amb::Simplex2& two);

class TerrainProfile {
public:
    // Seeds the shared generator from the clock, shuffles both noises, fills heights.
    TerrainProfile(int width, int height, float frequency);
    // The same with a given seed in place of the clock (tests, benchmarks).
    TerrainProfile(int width, int height, float frequency, std::uint32_t seed);

    // First solid row of column x (0 to width - 1); 0 where the profile is negative.
    int heightAt(int x) const;

    amb::Simplex1 noise1;
    // Shuffled like noise1 and never sampled: its draws keep the random stream in step.
    amb::Simplex2 noise2;
    std::int32_t width;
    std::int32_t height;
    float frequency;
    // Surface of column x as a fraction of the world height.
    std::vector<float> heights;

private:
    void build();
};

} // namespace terra
