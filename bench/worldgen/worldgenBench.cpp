// The terrain of a whole new world (2816 x 2048 tiles), as the loading screen
// waits for it: profile, caves, slopes, layers, dirt pockets, hit points.
#include "assets_api/assetRegistry.h"
#include "assets_api/blockDefinition.h"
#include "assets_api/staticContainer.h"
#include "terra/generation/worldGenerator.h"
#include "terra/regionGrid.h"
#include "terra/world.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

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
            terra::generateWorld(world, grid, seed++);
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

BENCHMARK(GenerateWorldTerrain)->Unit(benchmark::kMillisecond)->Iterations(3);
