// The layers of a new world: sky and crust on the cave map, rock from it, the surface layers
// and walls by region, and every tile's health. No random draws.
#pragma once

#include "terra/generation/caves.h"

#include <cstdint>

namespace terra {

class World;
class TerrainProfile;

// Sky cells above every column's surface open, the 20 rows from it solid.
void clearSkyAndCrust(CaveMap& map, const TerrainProfile& profile);
// Front id rock on solid cells, 0 elsewhere; front shape from the cell.
void writeRock(World& world, const CaveMap& map, int mapWidth, int mapHeight, std::uint16_t rock);

struct LayerBlocks {
    std::uint16_t rock = 0;
    std::uint16_t sand = 0;
    std::uint16_t snow = 0;
    std::uint16_t dirt = 0;
};
// Snow, dirt or sand under the surface and their walls; rock walls below.
void applyLayers(World& world, const TerrainProfile& profile, const LayerBlocks& blocks);
// Health of every tile from its block's hit points and its fill.
void setHitPoints(World& world);

} // namespace terra
