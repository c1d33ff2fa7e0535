// The population steps of a new world. Every draw comes from amb::rand in this order (object
// constructors draw inside it: tree lengths, chest contents, plant frames), apart from the tree
// spacing and the object choice, which have generators of their own.
#include "terra/generation/population.h"

#include "assets_api/assetRegistry.h"
#include "assets_api/biomeDefinition.h"
#include "assets_api/decorationDefinition.h"
#include "assets_api/oreDefinition.h"
#include "assets_api/staticContainer.h"
#include "core/random.h"
#include "living/decoration.h"
#include "living/tree.h"
#include "living/worldEditing.h"
#include "scene/instanceCreate.h"
#include "terra/generation/terrainProfile.h"
#include "terra/generation/worldPopulator.h"
#include "terra/regionGrid.h"
#include "terra/world.h"

#include <algorithm>
#include <cstdio>

namespace terra {

namespace {

// Pixels per tile: px turns tile indices into the pixel positions that instanceCreate and
// placeDecoration take.
constexpr int tile = World::tileSize;
constexpr int fixedObjectTries = 500000;
constexpr int veinSteps = 1000;
// Equals 2816 x 2048, the cell count of the generated world. An entry gets density times this many
// veins: 0.0001 gives 576.7, and the n < veins test grows 577.
constexpr float veinCells = 5767168.f;
// More veins than this in one entry is a broken definition (the shipped ones ask for a few
// hundred): each vein may take 999 steps.
constexpr float maxVeinsPerEntry = 60000.f;

float px(int t) { return static_cast<float>(tile * t); }

int trunc(float v) { return static_cast<int>(v); }

// A row of trees across the plains, on full blocks 5 to 13 columns apart.
void plantTrees(World& world, const TerrainProfile& profile)
{
    // A generator of its own, so the spacing draws take nothing from amb::rand.
    MinimalStandard spacing;
    // Covers columns 1436 to 1858: the int is compared as a double, so 1858 < 1858.56 still runs.
    for (int x = 1436; x < 1858.56; ++x) {
        // Starts five rows above the surface and walks down to the first tile whose front id is
        // above 4. Ids 0 to 4 count as passable here.
        int y = profile.heightAt(x) - 5;
        // A column with nothing solid below gets no tree.
        while (y < world.rows() && world.tileAt(x, y).frontId <= 4)
            ++y;
        if (y >= world.rows())
            continue;
        // A slope gets no tree and no spacing jump, so the next column is tried.
        if (world.tileAt(x, y).frontShape == fullSquareShape) {
            amb::instanceCreate<TreePlain>(px(x), px(y - 1), 5, 10, 0);
            // treeSpacing returns 4 to 12. With the loop's ++x, the next column tried is 5 to 13
            // further on.
            x += treeSpacing(spacing);
        }
    }
}

// A free tile over a breakable block: a fixed object is tried with its bottom row there.
bool fixedObjectAt(World& world, int x, int y, unsigned d)
{
    const Tile& below = world.tileAt(x, y + 1);
    // Health 255 marks unbreakable tiles, as writeBorder sets it, so nothing stands on them. A
    // front id of 4 or less below counts as no support.
    if (world.tileAt(x, y).frontId != 0 || below.frontId <= 4 || below.health == 255)
        return false;
    Decoration* placed = placeDecoration(world, px(x), px(y - 1), d, false, false);
    if (placed == nullptr)
        return false;
    placed->use(2);
    return true;
}

bool knownDecoration(AssetId id)
{
    if (!id.isVoid() && StaticContainer<DecorationDefinition>::find(id.index) != nullptr)
        return true;
    std::printf("Biome object %u is not a decoration: nothing placed\n", static_cast<unsigned>(id.index));
    return false;
}

void placeAllFixedObjects(World& world)
{
    // Biomes and their entries run in table order, which fixes the amb::rand draws each placement
    // gets.
    for (const BiomeDefinition& biome : StaticContainer<BiomeDefinition>::_elements) {
        const amb::Rect a = biome.area();
        for (const auto& [decoration, wanted] : biome.fixedObjects) {
            if (wanted <= 0 || !knownDecoration(decoration))
                continue;
            int count = wanted;
            // Each try draws a fresh column and row and spends two draws even when it places
            // nothing. The loop stops once every object is placed or the 500000 tries run out.
            for (int tries = fixedObjectTries; count > 0 && tries > 0; --tries)
                if (placeFixedObjects(world, trunc(a.x1), trunc(a.y1), trunc(a.x2), trunc(a.y2), decoration.index))
                    --count;
            if (count > 0)
                std::printf("%d of %d fixed objects %u found no place\n", count, wanted,
                    static_cast<unsigned>(decoration.index));
        }
    }
}

void growAndPlace(World& world, RegionGrid& grid)
{
    // One populator serves every biome, so its choice generator keeps running from one biome to
    // the next.
    WorldPopulator populator(world, grid);
    const auto& biomes = StaticContainer<BiomeDefinition>::_elements;
    for (const BiomeDefinition& biome : biomes) {
        const amb::Rect a = biome.area();
        populator.growGroundsIn(biome);
        populator.placeObjectsIn(
            biome.groundObjects, biome.groundObjectBlock, trunc(a.x1), trunc(a.y1), trunc(a.x2), trunc(a.y2));
    }
    // Ceiling objects wait for a second pass, after every biome's grounds and ground objects. The
    // void filter accepts any block.
    for (const BiomeDefinition& biome : biomes) {
        const amb::Rect a = biome.area();
        populator.hangObjectsIn(biome.ceilingObjects, AssetId(), trunc(a.x1), trunc(a.y1), trunc(a.x2), trunc(a.y2));
    }
}

// Full, breakable, normal blocks may hold ore.
void fillOreMap(const World& world, CaveMap& map)
{
    const int w = world.columns(), h = world.rows();
    // Reuses the cave map's storage and rewrites every cell. A cell is 1 where ore may grow,
    // indexed x + y * w as in growOreVein.
    map.assign(static_cast<std::size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Tile& t = world.tileAt(x, y);
            map[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * w] =
                t.frontId >= 6 && t.health != 255 && t.frontShape == fullSquareShape;
        }
}

void growOres(World& world, RegionGrid& grid, CaveMap& map)
{
    for (const BiomeDefinition& biome : StaticContainer<BiomeDefinition>::_elements) {
        const amb::Rect a = biome.area();
        for (const OreVein& vein : biome.oreVeins) {
            // An entry that names no loaded ore definition is reported and skipped, and it draws
            // nothing.
            if (vein.ore.category != AssetCategory::Ore || !StaticContainer<OreDefinition>::find(vein.ore.index)) {
                std::printf("Biome ore %u is not an ore: no vein grown\n", static_cast<unsigned>(vein.ore.index));
                continue;
            }
            float veins = veinCells * vein.density;
            if (veins > maxVeinsPerEntry) {
                std::printf("Ore %u: density %g asks for too many veins, %g grown\n",
                    static_cast<unsigned>(vein.ore.index), static_cast<double>(vein.density),
                    static_cast<double>(maxVeinsPerEntry));
                veins = maxVeinsPerEntry;
            }
            for (int n = 0; static_cast<float>(n) < veins; ++n)
                growOreVein(world, grid, map, trunc(a.x1), trunc(a.y1), trunc(a.x2 - 1), trunc(a.y2 - 1), vein.veinSize,
                    vein.ore.index);
        }
    }
}

void writeBorder(World& world)
{
    // Runs last, after ores and objects, so the outer ring is overwritten whatever it held. Only
    // the front id and health change, not the shape.
    const std::uint16_t brick = assetIdFromName("hv_brick_invincible").index;
    const int w = world.columns(), h = world.rows();
    auto seal = [&](int x, int y) {
        Tile& t = world.tileAt(x, y);
        t.frontId = brick;
        t.health = 255;
    };
    for (int x = 0; x < w; ++x) {
        seal(x, 0);
        seal(x, h - 1);
    }
    for (int y = 0; y < h; ++y) {
        seal(0, y);
        seal(w - 1, y);
    }
}

} // namespace

bool placeFixedObjects(World& world, int x1, int y1, int x2, int y2, unsigned d)
{
    // An area too small to draw a position in holds nothing.
    if (x2 - 1 - x1 <= 0 || y2 - 1 - y1 <= 0)
        return false;
    // Both draws come before the world check below, so a column outside the world still spends
    // two. With x1 = 10 and x2 = 20, x is 10 + rand % 9, which gives 10 to 18.
    const int x = x1 + amb::rand() % (x2 - 1 - x1);
    const int y0 = y1 + amb::rand() % (y2 - 1 - y1);
    // Only rows inside the world can hold an object: the walks stay there.
    if (x < 0 || x >= world.columns())
        return false;
    // Searches down from the drawn row to y2 - 2, then up from it to y1, both clamped to the
    // world. The first tile that takes the object wins.
    for (int y = std::max(y0, 0); y < std::min(y2 - 1, world.rows()); ++y)
        if (fixedObjectAt(world, x, y, d))
            return true;
    for (int y = std::min(y0, world.rows() - 1); y >= std::max(y1, 0); --y)
        if (fixedObjectAt(world, x, y, d))
            return true;
    return false;
}

void growOreVein(World& world, RegionGrid& grid, CaveMap& map, int x1, int y1, int x2, int y2, int size, unsigned ore)
{
    const int w = world.columns(), h = world.rows();
    struct Cell {
        int x, y;
    };
    const int x = trunc(static_cast<float>(amb::rand()) * static_cast<float>(x2 - x1) / 32767.f + x1);
    const int y = trunc(static_cast<float>(amb::rand()) * static_cast<float>(y2 - y1) / 32767.f + y1);
    // Cells never leave the frontier, so a cell may be picked again. A picked cell that is already
    // cleared only spreads.
    std::vector<Cell> frontier{{x, y}};
    auto cell = [&](int cx, int cy) -> std::uint8_t& {
        return map[static_cast<std::size_t>(cx) + static_cast<std::size_t>(cy) * w];
    };
    for (int counter = veinSteps; --counter > 0 && size > 0 && !frontier.empty();) {
        // Each step spends two draws: one for the frontier cell, then one for the direction.
        const Cell p = frontier[static_cast<std::size_t>(amb::rand()) % frontier.size()];
        if (p.x < 0 || p.x >= w || p.y < 0 || p.y >= h)
            return;
        if (cell(p.x, p.y) == 1) {
            grid.appendOre(p.x, p.y, ore);
            --size;
            // Clearing the cell keeps this vein and later ones from recording it twice.
            cell(p.x, p.y) = 0;
        }
        Cell n = p;
        bool inside = false;
        switch (amb::rand() % 4) {
        case 0:
            inside = p.x > 0;
            n.x -= 1;
            break;
        case 1:
            // Moves right or down start only below w - 2 or h - 2, so the last column and row
            // never join the frontier.
            inside = p.x < w - 2;
            n.x += 1;
            break;
        case 2:
            inside = p.y > 0;
            n.y -= 1;
            break;
        default:
            inside = p.y < h - 2;
            n.y += 1;
            break;
        }
        if (inside && cell(n.x, n.y) == 1)
            frontier.push_back(n);
    }
}

void populateWorld(World& world, RegionGrid& grid, CaveMap& map, const TerrainProfile& profile)
{
    // This order fixes the draw stream. The ore map is read only after dungeons and objects are in
    // place, and the border is sealed last.
    plantTrees(world, profile);
    placeAllFixedObjects(world);
    growAndPlace(world, grid);
    fillOreMap(world, map);
    growOres(world, grid, map);
    writeBorder(world);
}

} // namespace terra
