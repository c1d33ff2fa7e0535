// Cave worms of world generation: random walks of a tapering brush that open a byte map (the
// caves) or turn tiles into one block (the dirt pockets).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace terra {

class World;

// One byte per cell, (x, y) at x + y * width. While carving 1 is solid and 0
// open; once encoded bit 7 is solid and bits 0-6 the slope shape code.
using CaveMap = std::vector<std::uint8_t>;

// One worm: a tapering diamond brush walked from (x, y); carved cells become 0.
// With dx and dy both 0 the direction is drawn; vertical worms keep their dy.
void generateCaves(
    CaveMap& map, int width, int height, int x, int y, float radius, int length, float dx, float dy, bool vertical);
// The same walk over the world's tiles: a tile with a front block gets front
// and back id = block, one with only a back id gets back id = block.
void carveTileWorm(World& world, int x, int y, float radius, int length, std::uint16_t block, int unused, float dx,
    float dy, bool vertical);

// Where a worm starts, its length and brush radius; it draws its own direction.
struct WormStart {
    int x;
    int y;
    int length;
    float radius;
};
// Draws the next worm's start from amb::rand.
using WormStarts = std::function<WormStart()>;

// count worms, each drawn by next() just before its walk: the map, the tiles and amb::rand end as
// that loop of next() and generateCaves (or carveTileWorm) leaves them. With more than one worker
// the walks run side by side on that many threads, joined before the return.
void carveCaveWorms(CaveMap& map, int width, int height, int count, const WormStarts& next, unsigned workers);
void carveTileWorms(World& world, int count, const WormStarts& next, std::uint16_t block, unsigned workers);

} // namespace terra
