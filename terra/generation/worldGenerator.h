// A new world's terrain: caves carved by random walks into a byte map (caves.h), slope shapes
// at the cave walls (slopes.h), the rock, the surface layers and hit points (layers.h).
#pragma once

#include <cstdint>

namespace terra {

class World;
class RegionGrid;

constexpr int generatedChunksX = 22;
constexpr int generatedChunksY = 16;

// Builds a whole new world on an empty world and grid, seeding the shared
// generator from the clock. Runs on the loading thread.
void generateWorld(World& world, RegionGrid& grid);
// The same with a fixed seed: the same seed gives the same tiles.
void generateWorld(World& world, RegionGrid& grid, std::uint32_t seed);

} // namespace terra
