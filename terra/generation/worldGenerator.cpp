// World generation's orchestrator: runs the cave, slope and layer steps, the dungeons and the
// population in their order. Every random draw comes from amb::rand, and this order (profile,
// cave passes, pits, dirt pockets, dungeons, population) decides which draws each step gets: a
// seed decides the whole world; keep it when editing.
#include "terra/generation/worldGenerator.h"

#include "assets_api/assetRegistry.h"
#include "assets_api/biomeDefinition.h"
#include "core/processors.h"
#include "core/random.h"
#include "donjon/generation/dungeons.h"
#include "terra/generation/caves.h"
#include "terra/generation/layers.h"
#include "terra/generation/population.h"
#include "terra/generation/slopes.h"
#include "terra/generation/terrainProfile.h"
#include "terra/regionGrid.h"
#include "terra/world.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace terra {

namespace {

constexpr int worldWidth = generatedChunksX * Chunk::size;  // 2816
constexpr int worldHeight = generatedChunksY * Chunk::size; // 2048

struct WormPass {
    double bound;
    int lengthModulo;
    int lengthBase;
    int radiusModulo;
    int radiusBase;
    double offset;
};

// Bounds are floating point: 0.0015 x 5767168 gives 8651 worms.
constexpr double cellCount = static_cast<double>(worldWidth) * worldHeight;
constexpr WormPass passA{0.0015 * cellCount, 18, 2, 3, 2, 0.0};
constexpr WormPass passB{0.0003 * cellCount, 70, 30, 10, 5, 102.4};
constexpr WormPass passC{0.0003 * cellCount, 100, 50, 10, 5, 102.4};
constexpr WormPass passD{0.0002 * cellCount, 230, 50, 14, 6, 102.4};
constexpr WormPass dirtPockets{0.0015 * cellCount, 70, 30, 10, 5, 102.4};

// x, length, radius, then y in the rows from the surface + offset down.
WormStart drawWormStart(const WormPass& pass, const TerrainProfile& profile)
{
    WormStart start;
    start.x = amb::rand() % worldWidth;
    start.length = amb::rand() % pass.lengthModulo + pass.lengthBase;
    start.radius = static_cast<float>(amb::rand() % pass.radiusModulo + pass.radiusBase);
    const int floorRow = static_cast<int>(profile.heightAt(start.x) + pass.offset);
    // A surface this low leaves no rows to start in: start on the floor row,
    // where the clipped brush touches only cells inside the map.
    const int span = std::max(1, worldHeight - floorRow);
    start.y = floorRow + amb::rand() % span;
    return start;
}

// The worms i of a pass, 0 <= i < bound.
int wormCount(const WormPass& pass) { return static_cast<int>(std::ceil(pass.bound)); }

void carveCavePass(CaveMap& map, const TerrainProfile& profile, const WormPass& pass, unsigned workers)
{
    carveCaveWorms(
        map, worldWidth, worldHeight, wormCount(pass), [&] { return drawWormStart(pass, profile); }, workers);
}

// Hand-made pits straight down from just above the surface.
void carveSurfacePits(CaveMap& map, const TerrainProfile& profile)
{
    for (int i = 0; i < 15; ++i) {
        const int x = amb::rand() % worldWidth;
        const int length = amb::rand() % 160 + 80;
        const float radius = static_cast<float>(amb::rand() % 4 + 8);
        const int y = profile.heightAt(x) - 5;
        generateCaves(map, worldWidth, worldHeight, x, y, radius, length, 0.0f, 1.0f, true);
    }
}

void carveDirtPockets(World& world, const TerrainProfile& profile, std::uint16_t dirt, unsigned workers)
{
    carveTileWorms(
        world, wormCount(dirtPockets), [&] { return drawWormStart(dirtPockets, profile); }, dirt, workers);
}

std::uint16_t blockIndex(const char* name) { return assetIdFromName(name).index; }

void generate(World& world, RegionGrid& grid, std::optional<std::uint32_t> seed, GenerationSteps steps)
{
    // The profile seeds the generator: every later draw follows from it.
    auto profile = seed ? std::make_unique<TerrainProfile>(worldWidth, worldHeight, 5.5f, *seed)
                        : std::make_unique<TerrainProfile>(worldWidth, worldHeight, 5.5f);
    world.resize(generatedChunksX, generatedChunksY);
    grid.resize(generatedChunksX, generatedChunksY);

    // The worms' walks run side by side; their draws stay in order.
    const unsigned workers = std::min(amb::usableProcessors(), 8u);
    CaveMap map(static_cast<std::size_t>(worldWidth) * worldHeight, 1);
    carveCavePass(map, *profile, passA, workers);
    carveCavePass(map, *profile, passB, workers);
    carveCavePass(map, *profile, passC, workers);
    carveCavePass(map, *profile, passD, workers);
    clearSkyAndCrust(map, *profile);
    carveSurfacePits(map, *profile);
    encodeSolidCells(map, worldWidth, worldHeight);
    chooseSlopeShapes(map, worldWidth, worldHeight);

    LayerBlocks blocks;
    blocks.rock = blockIndex("hv_block_rock1");
    writeRock(world, map, worldWidth, worldHeight, blocks.rock);
    fillSlopeMaterial(world);
    blocks.sand = blockIndex("hv_block_sand");
    blocks.snow = blockIndex("hv_block_snow");
    blocks.dirt = blockIndex("hv_block_dirt");
    applyLayers(world, *profile, blocks);
    carveDirtPockets(world, *profile, blocks.dirt, workers);
    setHitPoints(world);
    scaleBiomeAreas(world.columns(), world.rows());

    if (steps == GenerationSteps::terrainOnly)
        return;
    generateDungeons(world, grid);
    populateWorld(world, grid, map, *profile);
    // The map and the profile are freed on return.
}

} // namespace

void generateWorld(World& world, RegionGrid& grid) { generate(world, grid, std::nullopt, GenerationSteps::wholeWorld); }

void generateWorld(World& world, RegionGrid& grid, std::uint32_t seed, GenerationSteps steps)
{
    generate(world, grid, seed, steps);
}

} // namespace terra
