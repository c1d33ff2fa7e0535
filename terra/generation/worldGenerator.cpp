// Terrain half of world generation: every random draw comes from amb::rand in
// a fixed order, so a seed decides the whole world; keep the order when editing.
#include "terra/generation/worldGenerator.h"

#include "assets_api/assetRegistry.h"
#include "assets_api/biomeDefinition.h"
#include "assets_api/blockDefinition.h"
#include "assets_api/staticContainer.h"
#include "core/random.h"
#include "terra/generation/terrainProfile.h"
#include "terra/regionGrid.h"
#include "terra/world.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

namespace terra {

namespace {

constexpr int worldWidth = generatedChunksX * Chunk::size;  // 2816
constexpr int worldHeight = generatedChunksY * Chunk::size; // 2048
constexpr std::uint8_t solidCell = 166;
constexpr std::uint8_t openCell = fullSquareShape;

// Jitter of every worm, -10 to 11.
inline double jitter(int r) { return r * 21.0 / 32767.0 - 10.0; }

inline float clampUnit(double v) { return static_cast<float>(std::clamp(v, -1.0, 1.0)); }

// The worm walk shared by the map and the tile version; carve(i, j) is called
// for every cell whose draw falls inside the brush.
template <class Carve>
void walkWorm(
    int width, int height, int x, int y, float radius, int length, float dx, float dy, bool vertical, Carve&& carve)
{
    const int r1 = amb::rand();
    const int r2 = amb::rand();
    if (dx == 0.0f && dy == 0.0f) {
        dx = static_cast<float>(jitter(r1) / 10.0);
        dy = static_cast<float>(jitter(r2) / 10.0);
    }
    float cx = static_cast<float>(x);
    float cy = static_cast<float>(y);
    const int total = length;
    float rem = static_cast<float>(total);
    if (radius <= 0.0f || total <= 0)
        return;
    const double brush = static_cast<double>(radius) * 0.5;
    static constexpr float strides[] = {50, 100, 150, 200, 250, 300, 400, 500, 600, 700, 800, 900};
    float size;
    do {
        size = static_cast<float>(static_cast<double>(radius) * rem / total);
        rem = rem - 1.0f;
        const float half = size * 0.5f;
        const int x0 = std::max(0, static_cast<int>(static_cast<double>(cx) - half));
        const int x1 = std::min(width, static_cast<int>(static_cast<double>(cx) + half));
        const int y0 = std::max(0, static_cast<int>(static_cast<double>(cy) - half));
        const int y1 = std::min(height, static_cast<int>(static_cast<double>(cy) + half));
        for (int i = x0; i < x1; ++i) {
            const double di = std::fabs(i - static_cast<double>(cx));
            for (int j = y0; j < y1; ++j) {
                const int r = amb::rand();
                if ((jitter(r) * 0.015 + 1.0) * brush > std::fabs(j - static_cast<double>(cy)) + di)
                    carve(i, j);
            }
        }
        cx += dx;
        cy += dy;
        for (float threshold : strides) {
            if (!(size > threshold))
                break;
            cx += dx;
            cy += dy;
            rem -= 1.0f;
            dx = static_cast<float>(dx + jitter(amb::rand()) * 0.05);
            dy = static_cast<float>(dy + jitter(amb::rand()) * 0.05);
        }
        dx = clampUnit(dx + jitter(amb::rand()) * 0.05);
        if (!vertical)
            dy = clampUnit(dy + jitter(amb::rand()) * 0.05);
        else if (size < 3.0f)
            dy = clampUnit(dy);
    } while (size > 0.0f && rem > 0.0f);
}

struct WormPass {
    double bound;
    int lengthModulo;
    int lengthBase;
    int radiusModulo;
    int radiusBase;
    double offset;
};

// Bounds are floating point: 0.0015 x 5767168 gives 8651 worms.
constexpr double cellCount = static_cast<double>(worldWidth) * worldHeight;
constexpr WormPass passA{0.0015 * cellCount, 18, 2, 3, 2, 0.0};
constexpr WormPass passB{0.0003 * cellCount, 70, 30, 10, 5, 102.4};
constexpr WormPass passC{0.0003 * cellCount, 100, 50, 10, 5, 102.4};
constexpr WormPass passD{0.0002 * cellCount, 230, 50, 14, 6, 102.4};
constexpr WormPass dirtPockets{0.0015 * cellCount, 70, 30, 10, 5, 102.4};

struct WormStart {
    int x;
    int y;
    int length;
    float radius;
};

// x, length, radius, then y in the rows from the surface + offset down.
WormStart drawWormStart(const WormPass& pass, const TerrainProfile& profile)
{
    WormStart start;
    start.x = amb::rand() % worldWidth;
    start.length = amb::rand() % pass.lengthModulo + pass.lengthBase;
    start.radius = static_cast<float>(amb::rand() % pass.radiusModulo + pass.radiusBase);
    const int floorRow = static_cast<int>(profile.heightAt(start.x) + pass.offset);
    // A surface this low leaves no rows to start in: start on the floor row,
    // where the clipped brush touches only cells inside the map.
    const int span = std::max(1, worldHeight - floorRow);
    start.y = floorRow + amb::rand() % span;
    return start;
}

void carveCavePass(CaveMap& map, const TerrainProfile& profile, const WormPass& pass)
{
    for (int i = 0; i < pass.bound; ++i) {
        const WormStart s = drawWormStart(pass, profile);
        generateCaves(map, worldWidth, worldHeight, s.x, s.y, s.radius, s.length, 0.0f, 0.0f, false);
    }
}

// Hand-made pits straight down from just above the surface.
void carveSurfacePits(CaveMap& map, const TerrainProfile& profile)
{
    for (int i = 0; i < 15; ++i) {
        const int x = amb::rand() % worldWidth;
        const int length = amb::rand() % 160 + 80;
        const float radius = static_cast<float>(amb::rand() % 4 + 8);
        const int y = profile.heightAt(x) - 5;
        generateCaves(map, worldWidth, worldHeight, x, y, radius, length, 0.0f, 1.0f, true);
    }
}

void carveDirtPockets(World& world, const TerrainProfile& profile, std::uint16_t dirt)
{
    for (int i = 0; i < dirtPockets.bound; ++i) {
        const WormStart s = drawWormStart(dirtPockets, profile);
        carveTileWorm(world, s.x, s.y, s.radius, s.length, dirt, 0, 0.0f, 0.0f, false);
    }
}

std::uint16_t blockIndex(const char* name) { return assetIdFromName(name).index; }

void generate(World& world, RegionGrid& grid, std::optional<std::uint32_t> seed)
{
    // The profile seeds the generator: every later draw follows from it.
    auto profile = seed ? std::make_unique<TerrainProfile>(worldWidth, worldHeight, 5.5f, *seed)
                        : std::make_unique<TerrainProfile>(worldWidth, worldHeight, 5.5f);
    world.resize(generatedChunksX, generatedChunksY);
    grid.resize(generatedChunksX, generatedChunksY);

    CaveMap map(static_cast<std::size_t>(worldWidth) * worldHeight, 1);
    carveCavePass(map, *profile, passA);
    carveCavePass(map, *profile, passB);
    carveCavePass(map, *profile, passC);
    carveCavePass(map, *profile, passD);
    clearSkyAndCrust(map, *profile);
    carveSurfacePits(map, *profile);
    encodeSolidCells(map, worldWidth, worldHeight);
    chooseSlopeShapes(map, worldWidth, worldHeight);

    LayerBlocks blocks;
    blocks.rock = blockIndex("hv_block_rock1");
    writeRock(world, map, worldWidth, worldHeight, blocks.rock);
    fillSlopeMaterial(world);
    blocks.sand = blockIndex("hv_block_sand");
    blocks.snow = blockIndex("hv_block_snow");
    blocks.dirt = blockIndex("hv_block_dirt");
    applyLayers(world, *profile, blocks);
    carveDirtPockets(world, *profile, blocks.dirt);
    setHitPoints(world);
    scaleBiomeAreas(world.columns(), world.rows());

    // HAND-OVER, dungeons: the three dungeons are generated and stamped here,
    // before the population, once the dungeon generator exists.
    // HAND-OVER, population: trees, fixed objects, grounds, ground and
    // ceiling objects, then the ores (reusing the map as the ore map) and the
    // unbreakable border come here, once the world population exists.

    // The map and the profile are freed on return.
}

} // namespace

void generateWorld(World& world, RegionGrid& grid) { generate(world, grid, std::nullopt); }

void generateWorld(World& world, RegionGrid& grid, std::uint32_t seed) { generate(world, grid, seed); }

void generateCaves(
    CaveMap& map, int width, int height, int x, int y, float radius, int length, float dx, float dy, bool vertical)
{
    std::uint8_t* cells = map.data();
    walkWorm(width, height, x, y, radius, length, dx, dy, vertical,
        [cells, width](int i, int j) { cells[static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * width] = 0; });
}

void carveTileWorm(
    World& world, int x, int y, float radius, int length, std::uint16_t block, int, float dx, float dy, bool vertical)
{
    walkWorm(world.columns(), world.rows(), x, y, radius, length, dx, dy, vertical, [&world, block](int i, int j) {
        Tile& tile = world.tileAt(i, j);
        if (tile.frontId != 0) {
            tile.frontId = block;
            tile.backId = block;
        } else if (tile.backId != 0) {
            tile.backId = block;
        }
    });
}

void encodeSolidCells(CaveMap& map, int width, int height)
{
    const std::size_t n = static_cast<std::size_t>(width) * height;
    for (std::size_t i = 0; i < n; ++i)
        map[i] = static_cast<std::uint8_t>((map[i] << 7) | fullSquareShape);
}

void chooseSlopeShapes(CaveMap& map, int width, int height)
{
    if (width < 3 || height < 3)
        return;
    const std::size_t w = static_cast<std::size_t>(width);
    std::vector<std::uint16_t> mark(w * static_cast<std::size_t>(height), 0);
    std::uint8_t* cell = map.data();
    auto solid = [cell](std::size_t i) { return cell[i] == solidCell; };
    const std::size_t up = w;

    // 1. Contacts: 4 left, 8 right, 1 above, 2 below.
    for (int y = 1; y < height - 1; ++y)
        for (std::size_t i = y * w + 1, end = y * w + w - 1; i < end; ++i) {
            if (solid(i))
                continue;
            mark[i] = static_cast<std::uint16_t>(
                (solid(i - 1) ? 4 : 0) | (solid(i + 1) ? 8 : 0) | (solid(i - up) ? 1 : 0) | (solid(i + up) ? 2 : 0));
        }

    // 2 and 3. Second and third cells of a slope next to a corner; later
    // matches override earlier ones.
    for (int divisor : {1, 16}) {
        const std::uint16_t factor = divisor == 1 ? 16 : 256;
        for (int y = 1; y < height - 1; ++y)
            for (std::size_t i = y * w + 1, end = y * w + w - 1; i < end; ++i) {
                const std::uint16_t m = mark[i];
                if (solid(i) || !(m == 1 || m == 2 || m == 4 || m == 8))
                    continue;
                const int wL = mark[i - 1] / divisor, wR = mark[i + 1] / divisor;
                const int wU = mark[i - up] / divisor, wD = mark[i + up] / divisor;
                const bool below = solid(i + up), above = solid(i - up);
                const bool left = solid(i - 1), right = solid(i + 1);
                int code = 0;
                if ((wL == 6 && below) || (wL == 5 && above))
                    code = wL;
                if ((wR == 10 && below) || (wR == 9 && above))
                    code = wR;
                if ((wU == 5 && left) || (wU == 9 && right))
                    code = wU;
                if ((wD == 6 && left) || (wD == 10 && right))
                    code = wD;
                if (code != 0)
                    mark[i] = static_cast<std::uint16_t>(code * factor);
            }
    }

    // 4. Shapes at the corners: three-cell, two-cell or single slopes along
    // the horizontal side first, then the vertical one.
    struct Corner {
        int code;
        int hStep;      // towards the horizontal neighbour, in cells
        int vStep;      // towards the vertical neighbour
        int hCodes[3];  // three-cell: cell, neighbour, beyond
        int h2Codes[2]; // two-cell: cell, neighbour
        int single;
        int vCodes[3];
        int v2Codes[2];
    };
    const std::ptrdiff_t row = static_cast<std::ptrdiff_t>(w);
    const Corner corners[] = {
        {10, -1, -1, {4, 3, 2}, {21, 20}, 36, {16, 8, 0}, {26, 18}},
        {6, 1, -1, {5, 6, 7}, {22, 23}, 37, {17, 9, 1}, {27, 19}},
        {9, -1, 1, {12, 11, 10}, {29, 28}, 44, {24, 32, 40}, {34, 42}},
        {5, 1, 1, {13, 14, 15}, {30, 31}, 45, {25, 33, 41}, {35, 43}},
    };
    auto write = [cell](std::ptrdiff_t i, int code) { cell[i] = static_cast<std::uint8_t>(128 + code); };
    for (int y = 1; y < height - 1; ++y)
        for (int x = 1; x < width - 1; ++x) {
            const std::ptrdiff_t i = static_cast<std::ptrdiff_t>(y) * row + x;
            const std::uint16_t m = mark[static_cast<std::size_t>(i)];
            if (solid(static_cast<std::size_t>(i)) || !(m == 10 || m == 6 || m == 9 || m == 5))
                continue;
            const Corner& c =
                *std::find_if(std::begin(corners), std::end(corners), [m](const Corner& k) { return k.code == m; });
            auto markAt = [&mark](std::ptrdiff_t k) { return mark[static_cast<std::size_t>(k)]; };
            const std::ptrdiff_t h1 = i + c.hStep, h2 = i + 2 * c.hStep;
            const std::ptrdiff_t v1 = i + c.vStep * row, v2 = i + 2 * c.vStep * row;
            const bool h2Inside = x + 2 * c.hStep >= 0 && x + 2 * c.hStep < width;
            const bool v2Inside = y + 2 * c.vStep >= 0 && y + 2 * c.vStep < height;
            if (markAt(h1) == c.code * 16) {
                if (h2Inside && markAt(h2) == c.code * 256) {
                    write(i, c.hCodes[0]);
                    write(h1, c.hCodes[1]);
                    write(h2, c.hCodes[2]);
                } else {
                    write(i, c.h2Codes[0]);
                    write(h1, c.h2Codes[1]);
                }
            } else if (markAt(v1) != c.code * 16) {
                write(i, c.single);
            } else if (v2Inside && markAt(v2) == c.code * 256) {
                write(i, c.vCodes[0]);
                write(v1, c.vCodes[1]);
                write(v2, c.vCodes[2]);
            } else {
                write(i, c.v2Codes[0]);
                write(v1, c.v2Codes[1]);
            }
        }
}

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

void writeRock(World& world, const CaveMap& map, int mapWidth, int mapHeight, std::uint16_t rock)
{
    const int columns = std::min(world.columns(), mapWidth);
    const int rows = std::min(world.rows(), mapHeight);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            const std::uint8_t c = map[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * mapWidth];
            Tile& tile = world.tileAt(x, y);
            tile.frontId = (c & 0x80) ? rock : 0;
            tile.frontShape = static_cast<SlopeShape>(c & 0x7F);
        }
}

void fillSlopeMaterial(World& world)
{
    const int columns = world.columns(), rows = world.rows();
    for (int x = 1; x < columns - 1; ++x)
        for (int y = 1; y < rows - 1; ++y) {
            Tile& tile = world.tileAt(x, y);
            if (tile.frontShape == fullSquareShape)
                continue;
            for (const auto& [dx, dy] : {std::pair{0, 1}, std::pair{0, -1}, std::pair{-1, 0}, std::pair{1, 0}}) {
                const std::uint16_t id = world.tileAt(x + dx, y + dy).frontId;
                if (id != 0) {
                    tile.frontId = id;
                    break;
                }
            }
        }
}

void applyLayers(World& world, const TerrainProfile& profile, const LayerBlocks& blocks)
{
    const int columns = std::min(world.columns(), profile.width);
    const int rows = world.rows();
    for (int x = 0; x < columns; ++x) {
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
