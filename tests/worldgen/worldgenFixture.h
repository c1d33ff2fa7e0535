// Shared set-up of the generation tests: a small block table with names and
// hit points, and helpers to build cave maps from text.
#pragma once

#include "assets_api/assetRegistry.h"
#include "assets_api/biomeDefinition.h"
#include "assets_api/blockDefinition.h"
#include "assets_api/staticContainer.h"
#include "terra/generation/caves.h"
#include "terra/generation/layers.h"
#include "terra/generation/slopes.h"
#include "terra/generation/worldGenerator.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace worldgenTest {

// The registry and the Block and Biome tables as after a load of the given
// blocks (name, hit points), after the five reserved records.
inline void loadBlocks(const std::vector<std::pair<std::string, int>>& blocks)
{
    assetRegistry().clear();
    assetCounters().clear();
    StaticContainer<BlockDefinition>::_elements.clear();
    StaticContainer<BiomeDefinition>::_elements.clear();
    registerReservedBlockNames();
    prepareAssetCounters();
    StaticContainer<BlockDefinition>::_elements.resize(5);
    for (const auto& [name, hitPoints] : blocks) {
        registerAssetName(name, AssetCategory::Block);
        BlockDefinition block;
        block.name = name;
        block.hitPoints = hitPoints;
        StaticContainer<BlockDefinition>::_elements.push_back(block);
    }
}

// The four names the terrain looks up, as blocks 5 to 8.
inline void loadTerrainBlocks()
{
    loadBlocks({{"hv_block_rock1", 300}, {"hv_block_sand", 40}, {"hv_block_snow", 20}, {"hv_block_dirt", 30}});
}

// Rows of '#' (1, solid) and '.' (0, open), all of one width.
inline terra::CaveMap mapFromRows(const std::vector<std::string>& rows)
{
    terra::CaveMap map;
    for (const std::string& row : rows)
        for (char c : row)
            map.push_back(c == '#' ? 1 : 0);
    return map;
}

} // namespace worldgenTest
