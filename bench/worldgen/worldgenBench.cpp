// A whole new world (2816 x 2048 tiles) as the loading screen waits for it: the terrain alone
// (profile, caves, slopes, layers, dirt pockets, hit points) with block tables only, and the
// whole generation (terrain, dungeons, population) with the shipped definitions, run from the
// source tree under a display.
#include "assets_api/assetRegistry.h"
#include "assets_api/blockDefinition.h"
#include "assets_api/assetsLoader.h"
#include "assets_api/biomeDefinition.h"
#include "assets_api/staticContainer.h"
#include "game/game.h"
#include "common/objectType.h"
#include "scene/instanceContext.h"
#include "window/window.h"
#include "terra/generation/worldGenerator.h"
#include "terra/regionGrid.h"
#include "terra/world.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>
#include <vector>

namespace {

void loadBlocks()
{
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    registerReservedBlockNames();
    prepareAssetCounters();
    StaticContainer<BlockDefinition>::_elements.resize(5);
    int hitPoints = 300;
    for (const char* name : {"hv_block_rock1", "hv_block_sand", "hv_block_snow", "hv_block_dirt"}) {
        registerAssetName(name, AssetCategory::Block);
        BlockDefinition block;
        block.name = name;
        block.hitPoints = hitPoints;
        hitPoints -= 60;
        StaticContainer<BlockDefinition>::_elements.push_back(block);
    }
}

void GenerateWorldTerrain(benchmark::State& state)
{
    loadBlocks();
    std::uint32_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        {
            // A world and a grid that hold nothing yet, as the game hands them over.
            terra::World world;
            terra::RegionGrid grid(0, 0);
            state.ResumeTiming();
            terra::generateWorld(world, grid, seed++, terra::GenerationSteps::terrainOnly);
            benchmark::DoNotOptimize(world.tileAt(1000, 1000));
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

} // namespace

double residentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Trees, decorations and chests live in the context; each run starts from the loaded biomes.
void GenerateWholeWorld(benchmark::State& state)
{
    // Kept to the end of the process: the loaded atlases live in its GL context.
    static amb::Window* window = nullptr;
    static std::vector<BiomeDefinition> loaded;
    if (!window) {
        window = new amb::Window(64, 64, "bench");
        // The terrain run's block table goes: the load registers every name afresh.
        assetRegistry().clear();
        assetCounters().clear();
        StaticContainer<BlockDefinition>::_elements.clear();
        if (!loadAssets("assets/moddable")) {
            state.SkipWithError("the shipped definitions did not load (run from the source tree)");
            return;
        }
        loaded = StaticContainer<BiomeDefinition>::_elements;
    }
    const double beforeMB = residentMegabytes();
    std::uint32_t seed = 1;
    std::size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            StaticContainer<BiomeDefinition>::_elements = loaded;
            amb::InstanceContext context;
            amb::InstanceContext::setGlobal(context);
            terra::World world;
            terra::RegionGrid grid(0, 0);
            terra::RegionGrid::instance = &grid;
            state.ResumeTiming();
            terra::generateWorld(world, grid, seed++);
            state.PauseTiming();
            objects = context.instanceNumber(ObjectType::Decoration) + context.instanceNumber(ObjectType::TreePlain);
            setDestroyEffectsSuppressed(true);
            context.purge();
            setDestroyEffectsSuppressed(false);
            terra::RegionGrid::instance = nullptr;
        }
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["rss_before_MB"] = beforeMB;
    state.counters["peak_rss_MB"] = residentMegabytes();
}

BENCHMARK(GenerateWorldTerrain)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(GenerateWholeWorld)->Unit(benchmark::kMillisecond)->Iterations(3);
