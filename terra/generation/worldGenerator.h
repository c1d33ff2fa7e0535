// A new world's terrain: caves carved by random walks into a byte map, slope
// shapes at the cave walls, the rock, the surface layers, dirt pockets and hit points.
#pragma once

#include <cstdint>
#include <vector>

namespace terra {

class World;
class RegionGrid;
class TerrainProfile;

constexpr int generatedChunksX = 22;
constexpr int generatedChunksY = 16;

// One byte per cell, (x, y) at x + y * width. While carving 1 is solid and 0
// open; once encoded bit 7 is solid and bits 0-6 the slope shape code.
using CaveMap = std::vector<std::uint8_t>;

// Builds a whole new world on an empty world and grid, seeding the shared
// generator from the clock. Runs on the loading thread.
void generateWorld(World& world, RegionGrid& grid);
// The same with a fixed seed: the same seed gives the same tiles.
void generateWorld(World& world, RegionGrid& grid, std::uint32_t seed);

// One worm: a tapering diamond brush walked from (x, y); carved cells become 0.
// With dx and dy both 0 the direction is drawn; vertical worms keep their dy.
void generateCaves(
    CaveMap& map, int width, int height, int x, int y, float radius, int length, float dx, float dy, bool vertical);
// The same walk over the world's tiles: a tile with a front block gets front
// and back id = block, one with only a back id gets back id = block.
void carveTileWorm(World& world, int x, int y, float radius, int length, std::uint16_t block, int unused, float dx,
    float dy, bool vertical);

// Every cell c becomes (c << 7) | 38: 166 solid, 38 open.
void encodeSolidCells(CaveMap& map, int width, int height);
// Open cells at the cave walls become solid slopes (128 + shape code).
void chooseSlopeShapes(CaveMap& map, int width, int height);

// The steps of generateWorld that work on the map or the tiles, in their order.
// Sky cells above every column's surface open, the 20 rows from it solid.
void clearSkyAndCrust(CaveMap& map, const TerrainProfile& profile);
// Front id rock on solid cells, 0 elsewhere; front shape from the cell.
void writeRock(World& world, const CaveMap& map, int mapWidth, int mapHeight, std::uint16_t rock);
// Slopes take the first non-empty front id of their neighbours below, above, left, right.
void fillSlopeMaterial(World& world);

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
