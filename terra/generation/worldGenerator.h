// A new world: caves carved by random walks into a byte map (caves.h), slope shapes at the cave
// walls (slopes.h), the rock, the surface layers and hit points (layers.h), then the dungeons and
// what grows and stands on the world (population.h).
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
// What a generation makes: the terrain alone (block tables suffice), or the whole world with
// its dungeons and population (needs the instance context and every definition table).
enum class GenerationSteps { terrainOnly, wholeWorld };

// The same with a fixed seed: the same seed gives the same world.
void generateWorld(
    World& world, RegionGrid& grid, std::uint32_t seed, GenerationSteps steps = GenerationSteps::wholeWorld);

} // namespace terra
