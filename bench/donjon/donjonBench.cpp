// The dungeons of a new world: reading the shipped room pictures into
// templates, growing the three layouts, and stamping one into a full world.
#include "assets_api/assetRegistry.h"
#include "assets_api/blockDefinition.h"
#include "assets_api/donjonDefinition.h"
#include "assets_api/staticContainer.h"
#include "assets_api/templateTilesDefinition.h"
#include "core/random.h"
#include "donjon/generation/dungeons.h"
#include "sprite/texturePacker.h"
#include "terra/regionGrid.h"
#include "terra/world.h"
#include "text/stringTree.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The shipped Donjon and TemplateTiles definitions, with the blocks the tile
// table names registered so its colours resolve.
const DonjonDefinition& shippedDefinitions()
{
    // Loading runs once per process; the three benchmarks share the same definitions, and the flag
    // is set before loading starts.
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        prepareAssetCounters();
        registerReservedBlockNames();
        StaticContainer<BlockDefinition>::_elements.resize(5);
        const std::unique_ptr<amb::StringTree> root(
            amb::StringTreeParser().parseFile("assets/moddable/donjon/donjon.txt"));
        amb::TexturePacker packer, icons;
        for (amb::StringTree* category : root->childs()) {
            for (amb::StringTree* definition : category->childs()) {
                if (category->name() == "Donjon")
                    loadDonjonDefinition(definition, packer, icons, "assets/moddable/donjon/", false, 0);
                if (category->name() != "TemplateTiles")
                    continue;
                const auto& values = definition->childs();
                // Each tile-table entry is four children (red, green, blue, block name), so
                // indices 3, 7, 11 and on are the names; each name is registered as a Block with a
                // stub definition before the table is read, so that its colours resolve to a
                // block.
                for (std::size_t i = 3; i < values.size(); i += 4) {
                    if (registerAssetName(values[i]->name(), AssetCategory::Block)) {
                        BlockDefinition block;
                        block.name = values[i]->name();
                        block.hitPoints = 200;
                        StaticContainer<BlockDefinition>::_elements.push_back(block);
                    }
                }
                // Runs after the loop above, so that every name in this table is already
                // registered when its colours are read.
                loadTemplateTilesDefinition(definition, packer, icons, "assets/moddable/donjon/", false, 0);
            }
        }
    }
    // The first Donjon definition read from the file; the file must hold at least one.
    return StaticContainer<DonjonDefinition>::_elements.front();
}

void ReadShippedRoomTemplates(benchmark::State& state)
{
    const DonjonDefinition& definition = shippedDefinitions();
    for (auto _ : state) {
        DonjonLayout layout;
        // Both the result and the template count go through DoNotOptimize, so the reading is not
        // optimised away.
        benchmark::DoNotOptimize(addDonjonTemplates(layout, definition));
        benchmark::DoNotOptimize(layout.templates().size());
    }
}

void GenerateThreeLayouts(benchmark::State& state)
{
    DonjonLayout layout;
    setDungeonBounds(layout);
    addDonjonTemplates(layout, shippedDefinitions());
    // A new seed each iteration, so every iteration grows three different layouts; the counter
    // below is the mean number of generation attempts per layout.
    std::uint32_t seed = 1;
    long long attempts = 0, layouts = 0;
    for (auto _ : state) {
        amb::srand(seed++);
        for (int d = 0; d < 3; ++d) {
            if (!layout.generate(dungeonRooms))
                state.SkipWithError("no layout");
            attempts += layout.attemptsMade();
            ++layouts;
        }
    }
    state.counters["attempts_per_layout"] = static_cast<double>(attempts) / static_cast<double>(layouts);
}

void PlaceOneLayout(benchmark::State& state)
{
    DonjonLayout layout;
    setDungeonBounds(layout);
    addDonjonTemplates(layout, shippedDefinitions());
    // A fixed seed, so every run places the same layout.
    amb::srand(3);
    layout.generate(dungeonRooms);
    terra::World world;
    terra::RegionGrid grid(0, 0);
    world.resize(22, 16);
    grid.resize(22, 16);
    for (auto _ : state) {
        // Every iteration stamps the layout over the same world, writing over the previous pass,
        // so each pass does the same work.
        layout.place(world, grid, 1250, dungeonRow);
        benchmark::DoNotOptimize(world.tileAt(1250, dungeonRow));
    }
}

} // namespace

BENCHMARK(ReadShippedRoomTemplates)->Unit(benchmark::kMillisecond);
BENCHMARK(GenerateThreeLayouts)->Unit(benchmark::kMillisecond);
BENCHMARK(PlaceOneLayout)->Unit(benchmark::kMicrosecond);
