// Sky, crust, rock, surface layers and hit points of a new world's tiles.
#include "terra/generation/layers.h"

#include "assets_api/blockDefinition.h"
#include "assets_api/staticContainer.h"
#include "terra/generation/terrainProfile.h"
#include "terra/world.h"

#include <algorithm>
#include <vector>

namespace terra {

// Per column, rows above the surface height are opened and the next 20 rows made solid, both
// clipped to profile.height; e.g. height 100 opens rows 0-99 and fills 100-119. Rows below are
// left unchanged.
void clearSkyAndCrust(CaveMap& map, const TerrainProfile& profile)
{
    const std::size_t w = static_cast<std::size_t>(profile.width);
    for (int x = 0; x < profile.width; ++x) {
        const int h = profile.heightAt(x);
        const int sky = std::min(h, profile.height);
        const int crustEnd = std::min(h + 20, profile.height);
        for (int y = 0; y < sky; ++y)
            map[x + y * w] = 0;
        for (int y = sky; y < crustEnd; ++y)
            map[x + y * w] = 1;
    }
}

// Only rows and columns present in both the world and the map are written.
void writeRock(World& world, const CaveMap& map, int mapWidth, int mapHeight, std::uint16_t rock)
{
    const int columns = std::min(world.columns(), mapWidth);
    const int rows = std::min(world.rows(), mapHeight);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            const std::uint8_t c = map[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * mapWidth];
            Tile& tile = world.tileAt(x, y);
            // Example: c = 0x85 gives a rock front with shape 5; c = 0x05 gives no front block but
            // still writes shape 5.
            tile.frontId = (c & 0x80) ? rock : 0;
            tile.frontShape = static_cast<SlopeShape>(c & 0x7F);
        }
}

// Reads the front ids and shapes already in the tiles, so it runs after they are written.
void applyLayers(World& world, const TerrainProfile& profile, const LayerBlocks& blocks)
{
    const int columns = std::min(world.columns(), profile.width);
    const int rows = world.rows();
    for (int x = 0; x < columns; ++x) {
        // The band starts two rows below the surface height.
        const int top = profile.heightAt(x) + 2;
        std::uint16_t layer = blocks.sand;
        int depth = 70;
        if (x < 1408) {
            layer = blocks.snow;
            depth = 20;
        } else if (x < 1858.56) {
            layer = blocks.dirt;
        }
        for (int y = 0; y < rows; ++y) {
            Tile& tile = world.tileAt(x, y);
            // Rows at or above top: a solid tile becomes the layer in front and back, an open one
            // loses its back, and the back takes the front's shape.
            if (y <= top) {
                if (tile.frontId != 0) {
                    tile.frontId = layer;
                    tile.backId = layer;
                } else {
                    tile.backId = 0;
                }
                tile.backShape = tile.frontShape;
            } else if (y - top < depth) {
                if (tile.frontId != 0)
                    tile.frontId = layer;
                tile.backId = layer;
                tile.backShape = fullSquareShape;
            } else {
                tile.backId = blocks.rock;
                tile.backShape = fullSquareShape;
            }
        }
    }
}

// Health is the low byte of the block's hit points scaled by the tile's fill, truncated: hit
// points 300 give 44, and fill 0.5 gives 22.
void setHitPoints(World& world)
{
    // Low 8 bits of every block's hit points, looked up once.
    const auto& table = StaticContainer<BlockDefinition>::_elements;
    std::vector<int> points(table.size());
    for (std::size_t i = 0; i < table.size(); ++i)
        points[i] = table[i].hitPoints & 0xFF;
    auto health = [&points](std::uint16_t id, float fill) {
        if (id >= points.size())
            StaticContainer<BlockDefinition>::at(id); // fails the table's assertion
        return static_cast<std::uint8_t>(static_cast<int>(points[id] * static_cast<double>(fill)));
    };
    for (std::uint32_t cy = 0; cy < world.chunksY(); ++cy)
        for (std::uint32_t cx = 0; cx < world.chunksX(); ++cx) {
            Chunk* chunk = world.chunkAt(static_cast<int>(cx), static_cast<int>(cy));
            if (chunk == nullptr)
                continue;
            // The front block decides when present, else the back block; a tile with neither gets
            // 0.
            for (Tile& tile : chunk->tiles) {
                if (tile.frontId != 0)
                    tile.health = health(tile.frontId, tile.frontFill());
                else if (tile.backId != 0)
                    tile.health = health(tile.backId, tile.backFill());
                else
                    tile.health = 0;
            }
        }
}

} // namespace terra
