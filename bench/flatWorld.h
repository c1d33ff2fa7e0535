// The benchmarks' world: open sky above the surface row, dirt below, over 2 x 1 chunks, each dirt
// tile at its block's hit points.
#pragma once

#include "assets_api/assetRegistry.h"
#include "assets_api/blockDefinition.h"
#include "assets_api/staticContainer.h"
#include "terra/regionGrid.h"
#include "terra/world.h"

#include <cstdint>

namespace bench {

constexpr int surfaceRow = 40;

inline void flatWorld(terra::World& world, terra::RegionGrid& grid)
{
    world.resize(2, 1);
    grid.resize(2, 1);
    const std::uint16_t dirt = assetIdFromName("hv_block_dirt").index;
    const auto health = static_cast<std::uint8_t>(StaticContainer<BlockDefinition>::at(dirt).hitPoints);
    for (int row = surfaceRow; row < world.rows(); ++row)
        for (int column = 0; column < world.columns(); ++column) {
            terra::Tile& tile = world.tileAt(column, row);
            tile.frontId = tile.backId = dirt;
            tile.health = health;
        }
}

} // namespace bench
