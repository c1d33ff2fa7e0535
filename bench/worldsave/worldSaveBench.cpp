// Ctrl+S of a whole generated world (22 x 16 chunks: the world file and the dictionary, written
// as one set, flushed to disk) and loading it back at start-up; bench_worldgen times the making
// of a new one.
#include "assets_api/assetRegistry.h"
#include "assets_api/blockDefinition.h"
#include "assets_api/staticContainer.h"
#include "game/assetDictionary.h"
#include "common/time.h"
#include "game/worldSaveFile.h"
#include "scene/instanceContext.h"
#include "terra/generation/worldGenerator.h"
#include "terra/regionGrid.h"
#include "terra/world.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

// The generated world and its save paths, shared by both benchmarks; dictionary is given the
// address of this struct's own world.
struct Saved {
    amb::InstanceContext context;
    terra::World world;
    terra::RegionGrid grid{0, 0};
    GameTime time;
    AssetDictionary dictionary{&world};
    std::string dir;
    std::string worldPath;
    std::string dicoPath;
};

Saved& saved()
{
    // Runs once; Saved is allocated and never deleted, so the exit handler can still read dir
    // through saved().
    static Saved* s = [] {
        registerReservedBlockNames();
        prepareAssetCounters();
        // The four block definitions are appended after five default entries, so they sit at
        // indices 5 to 8.
        StaticContainer<BlockDefinition>::_elements.resize(5);
        for (const char* name : {"hv_block_rock1", "hv_block_sand", "hv_block_snow", "hv_block_dirt"}) {
            registerAssetName(name, AssetCategory::Block);
            BlockDefinition block;
            block.name = name;
            StaticContainer<BlockDefinition>::_elements.push_back(block);
        }
        auto* n = new Saved;
        // The context is registered as global before generation runs.
        amb::InstanceContext::setGlobal(n->context);
        // Seed 1 gives the same world on every run.
        terra::generateWorld(n->world, n->grid, 1);
        n->dir = (std::filesystem::temp_directory_path() / ("hv_bench_" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(n->dir);
        std::atexit([] { std::filesystem::remove_all(saved().dir); });
        n->worldPath = n->dir + "/world.bin";
        n->dicoPath = n->dir + "/dico.bin";
        return n;
    }();
    return *s;
}

void SaveWholeWorld(benchmark::State& state)
{
    Saved& s = saved();
    // One save file object serves every iteration, and each save overwrites the same two paths.
    WorldSaveFile file(&s.dictionary, &s.world, &s.grid, &s.context, &s.time);
    for (auto _ : state)
        if (!saveWorldSet(file, s.dictionary, s.worldPath, s.dicoPath))
            state.SkipWithError("the save failed");
    // Size of the world file from the last save, in millions of bytes.
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(s.worldPath)) / 1e6;
}

void LoadSavedWorld(benchmark::State& state)
{
    Saved& s = saved();
    // Saving first means the files exist even when this benchmark runs on its own.
    saveWorldSet(
        WorldSaveFile(&s.dictionary, &s.world, &s.grid, &s.context, &s.time), s.dictionary, s.worldPath, s.dicoPath);
    for (auto _ : state) {
        // Building the empty world, grid and dictionary is left out of the time.
        state.PauseTiming();
        {
            terra::World world;
            terra::RegionGrid grid(0, 0);
            GameTime time;
            AssetDictionary dictionary(&world);
            state.ResumeTiming();
            // As the loading thread does it.
            world.resize(22, 16);
            grid.resize(22, 16);
            dictionary.load(s.dicoPath);
            WorldSaveFile file(&dictionary, &world, &grid, &s.context, &time);
            if (!file.load(s.worldPath))
                state.SkipWithError(file.error().c_str());
            benchmark::DoNotOptimize(world.tileAt(1000, 1000));
            // Timing pauses here so that destroying the loaded world at the end of the scope is
            // not counted.
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(SaveWholeWorld)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(LoadSavedWorld)->Unit(benchmark::kMillisecond)->Iterations(5);
