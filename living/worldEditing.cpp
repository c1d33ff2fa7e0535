// World editing: decoration placement and its support letters, block placement and removal,
// digging, and the decoration queries over the decoration grid.
#include "living/worldEditing.h"

#include "assets_api/blockDefinition.h"
#include "assets_api/decorationDefinition.h"
#include "assets_api/oreDefinition.h"
#include "assets_api/staticContainer.h"
#include "common/objectType.h"
#include "living/chest.h"
#include "living/decoration.h"
#include "living/door.h"
#include "living/trap.h"
#include "living/loot.h"
#include "collision/spacePartitioning.h"
#include "scene/instanceContext.h"
#include "scene/instanceCreate.h"
#include "terra/regionGrid.h"
#include "terra/world.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int tile = terra::World::tileSize;
// The largest width or height, in tiles, that placeDecoration accepts.
constexpr int maxFootprint = 128;

// The cast truncates toward zero, so x = -5 gives tile 0, not -1. The c < 0 test in
// placeDecoration only catches positions of -16 or less.
int tileOf(float v) { return static_cast<int>(v / tile); }

float pixel(int t) { return static_cast<float>(t * tile); }

// The low 8 bits of the block's hit points, as the tile stores them; a block the table does not
// know cannot be dug.
std::uint8_t baseHealth(unsigned block)
{
    const BlockDefinition* b = StaticContainer<BlockDefinition>::find(block);
    // The cast keeps the low 8 bits, so 300 hit points give 44. The 255 returned for an unknown
    // block is the value digTile and removeBlock treat as undiggable.
    return b != nullptr ? static_cast<std::uint8_t>(b->hitPoints) : 255;
}

void dropBlockLoot(int c, int r, unsigned block)
{
    if (const BlockDefinition* b = StaticContainer<BlockDefinition>::find(block))
        dropLoot(pixel(c) + 2, pixel(r) + 2, b->drops);
}

// The tile must have a full-square front whose id exceeds the threshold.
bool fullAndAbove(const terra::Tile& t, int id) { return t.frontShape == terra::fullSquareShape && t.frontId > id; }

// Every tile of a column or row run passes the test.
template <class Test> bool allOf(int count, Test&& test)
{
    for (int k = 0; k < count; ++k)
        if (!test(k))
            return false;
    return true;
}

bool supported(const terra::World& world, const DecorationDefinition& d, int c, int r, bool flipX, bool flipY)
{
    // Each letter names a side. A flip swaps the letter with its pair, so with flipY an Up letter
    // asks for support below. The row below is r + height: a 2 x 3 decoration at (10, 5) checks
    // tiles (10, 8) and (11, 8) against id 3, while the other sides need ids above 4.
    const bool below = (d.placement & (flipY ? DecorationDefinition::Up : DecorationDefinition::Down)) != 0;
    const bool above = (d.placement & (flipY ? DecorationDefinition::Down : DecorationDefinition::Up)) != 0;
    const bool right = (d.placement & (flipX ? DecorationDefinition::Left : DecorationDefinition::Right)) != 0;
    const bool left = (d.placement & (flipX ? DecorationDefinition::Right : DecorationDefinition::Left)) != 0;
    // Platforms carry what stands on them, not what hangs from them.
    if (below && !allOf(d.width, [&](int i) { return fullAndAbove(world.tileAt(c + i, r + d.height), 3); }))
        return false;
    if (above && !allOf(d.width, [&](int i) { return fullAndAbove(world.tileAt(c + i, r - 1), 4); }))
        return false;
    if (right && !allOf(d.height, [&](int j) { return fullAndAbove(world.tileAt(c + d.width, r + j), 4); }))
        return false;
    if (left && !allOf(d.height, [&](int j) { return fullAndAbove(world.tileAt(c - 1, r + j), 4); }))
        return false;
    return true;
}

// A platform with no real wall behind it hangs on a platform or a block beside it.
bool platformHolds(const terra::World& world, int c, int r)
{
    // Only the anchor tile (c, r) is tested. Failing a wall above id 5 there, a front id of 4 or
    // more on either side of it is enough.
    if (world.tileAt(c, r).backId > 5)
        return true;
    const int left = world.tileAt(c - 1, r).frontId, right = world.tileAt(c + 1, r).frontId;
    return left == 4 || right == 4 || left > 4 || right > 4;
}

const amb::SpacePartitioning* decorationGrid()
{
    const amb::InstanceContext* context = amb::InstanceContext::getGlobal();
    // With no global context or grid, every decoration query finds nothing.
    return context != nullptr ? context->getSpacePartitioning(ObjectType::Decoration) : nullptr;
}

Decoration* firstDecoration(float x1, float y1, float x2, float y2)
{
    const amb::SpacePartitioning* grid = decorationGrid();
    if (grid == nullptr)
        return nullptr;
    // Other entities in the grid are skipped. The first Decoration in the grid's order wins.
    for (const amb::Entity2d* e : grid->retrieve(x1, y1, x2, y2, 1))
        if (auto* d = dynamic_cast<Decoration*>(e->basePointer()))
            return d;
    return nullptr;
}

// Destroys the decoration hanging at the tile when it leans on the neighbour through the rule.
void dropIfLeaning(terra::World& world, int c, int r, bool (Decoration::*leans)() const)
{
    // Front id 2 marks a tile taken by a decoration, so only such tiles are looked up.
    if (world.tileAt(c, r).frontId != 2)
        return;
    Decoration* d = decorationAt(world, pixel(c), pixel(r));
    // The member pointer picks the support side to test: a decoration above the block asks
    // needsSupportBelow, and so on.
    if (d != nullptr && (d->*leans)())
        d->instanceDestroy();
}

} // namespace

Decoration* placeDecoration(terra::World& world, float x, float y, unsigned definition, bool flipX, bool flipY)
{
    const DecorationDefinition& d = StaticContainer<DecorationDefinition>::at(definition);
    flipX = flipX && (d.placement & DecorationDefinition::FlipH) != 0;
    // A flip counts only when it is both requested and allowed by the definition.
    flipY = flipY && (d.placement & DecorationDefinition::FlipV) != 0;
    // A footprint of no tiles, or larger than a chunk, comes from a broken definition.
    if (d.width <= 0 || d.height <= 0 || d.width > maxFootprint || d.height > maxFootprint)
        return nullptr;
    const int c = tileOf(x), r = tileOf(y);
    // Past the world's edge the tiles read as air, but the saved world could not hold it.
    if (c < 0 || r < 0 || c + d.width > world.columns() || r + d.height > world.rows())
        return nullptr;
    // Every footprint tile must have front id 0. Blocks, decoration markers and tree roots all
    // refuse.
    for (int j = 0; j < d.height; ++j)
        for (int i = 0; i < d.width; ++i)
            if (world.tileAt(c + i, r + j).frontId != 0)
                return nullptr;
    if (d.platform && !platformHolds(world, c, r))
        return nullptr;
    if (!supported(world, d, c, r, flipX, flipY))
        return nullptr;
    const float px = pixel(c), py = pixel(r);
    // The flags are tested in this order, so a definition marked both door and chest becomes a
    // Door.
    if (d.door)
        return amb::instanceCreate<Door>(px, py, definition);
    if (d.chest)
        return amb::instanceCreate<Chest>(px, py, definition);
    if (d.trap)
        return amb::instanceCreate<Trap>(px, py, definition, flipX, flipY);
    return amb::instanceCreate<Decoration>(px, py, definition, flipX, flipY);
}

Decoration* placeDecorationReplacing(terra::World& world, float x, float y, unsigned definition, bool flipX, bool flipY)
{
    if (Decoration* placed = placeDecoration(world, x, y, definition, flipX, flipY))
        return placed;
    const DecorationDefinition& d = StaticContainer<DecorationDefinition>::at(definition);
    // The footprint is measured from the requested point, the same anchor placeDecoration uses. If
    // clearing fails, nothing is placed.
    if (!clearWeakDecorations(world, tileOf(x), tileOf(y), d.width, d.height))
        return nullptr;
    return placeDecoration(world, x, y, definition, flipX, flipY);
}

// The world argument is unused; the search goes through the global decoration grid.
Decoration* decorationAt(terra::World&, float x, float y) { return firstDecoration(x - 1, y - 1, x + 1, y + 1); }

bool removeDecorationAt(terra::World&, float x, float y)
{
    // The point snaps to its tile's top-left corner, and the whole 16 x 16 tile is searched.
    const float left = pixel(tileOf(x)), top = pixel(tileOf(y));
    Decoration* d = firstDecoration(left, top, left + tile, top + tile);
    // Traps report themselves not removable, so they are never taken away here. Other armed
    // decorations also refuse.
    if (d == nullptr || !d->isRemovable() || d->isArmed())
        return false;
    d->instanceDestroy();
    return true;
}

bool clearWeakDecorations(terra::World& world, int column, int row, int w, int h)
{
    // A zero or negative width passes without looking. A zero or negative height passes through
    // the empty loops.
    if (w <= 0)
        return true;
    // The first pass checks every tile before anything is removed, so a refusal leaves the
    // footprint untouched.
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            const int id = world.tileAt(column + i, row + j).frontId;
            if (id == 0)
                continue;
            if (id != 2)
                return false;
            const Decoration* d = decorationAt(world, pixel(column + i), pixel(row + j));
            if (d == nullptr || !d->def().weak)
                return false;
        }
    }
    bool cleared = true;
    // The second pass removes the decorations. A removal refused here leaves the earlier ones
    // gone, and the result is false.
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (world.tileAt(column + i, row + j).frontId == 2 &&
                !removeDecorationAt(world, pixel(column + i), pixel(row + j)))
                cleared = false;
    return cleared;
}

bool placeBlock(terra::World& world, float x, float y, unsigned block, int shape, bool front)
{
    const int c = tileOf(x), r = tileOf(y);
    terra::Tile& t = world.tileAt(c, r);
    // The neighbours are left, right, above and below. They are read before the tile changes.
    const terra::Tile* around[] = {
        &world.tileAt(c - 1, r), &world.tileAt(c + 1, r), &world.tileAt(c, r - 1), &world.tileAt(c, r + 1)};
    if (front) {
        if (t.frontId != 0) {
            // Only a tile marked by a decoration, id 2, may take a front block over it.
            if (t.frontId != 2)
                return false;
            // A weak decoration gives way; one that stays refuses the block.
            if (Decoration* d = decorationAt(world, x, y)) {
                if (!d->def().weak || !removeDecorationAt(world, x, y))
                    return false;
            }
        }
        // A block with no neighbour front above id 4 needs a wall of its own behind it.
        const bool alone = std::all_of(std::begin(around), std::end(around), [](auto* n) { return n->frontId <= 4; });
        if (alone && t.backId == 0)
            return false;
        t.frontId = static_cast<std::uint16_t>(block);
        t.frontShape = static_cast<terra::SlopeShape>(shape);
        // The tile's health now follows the new front block, replacing any wall's health.
        t.health = baseHealth(block);
        return true;
    }
    // The wall layer takes a block only where it is empty.
    if (t.backId != 0)
        return false;
    // A wall needs a neighbour wall or a neighbour front above id 4.
    if (std::all_of(std::begin(around), std::end(around), [](auto* n) { return n->backId == 0 && n->frontId <= 4; }))
        return false;
    t.backId = static_cast<std::uint16_t>(block);
    t.backShape = static_cast<terra::SlopeShape>(shape);
    // A front block already there keeps its own health.
    if (t.frontId == 0)
        t.health = baseHealth(block);
    return true;
}

bool removeBlock(terra::World& world, float x, float y, bool drop)
{
    const int c = tileOf(x), r = tileOf(y);
    // Front ids up to 5 are not blocks to remove here.
    if (world.tileAt(c, r).frontId <= 5)
        return false;
    dropIfLeaning(world, c, r - 1, &Decoration::needsSupportBelow);
    dropIfLeaning(world, c, r + 1, &Decoration::needsSupportAbove);
    dropIfLeaning(world, c - 1, r, &Decoration::needsSupportRight);
    dropIfLeaning(world, c + 1, r, &Decoration::needsSupportLeft);
    terra::Tile& t = world.tileAt(c, r);
    if (drop)
        dropBlockLoot(c, r, t.frontId);
    t.frontId = 0;
    t.frontShape = terra::fullSquareShape;
    // The health falls back to the wall's, so digging goes on into the wall. 255 marks an empty
    // tile.
    t.health = t.backId != 0 ? baseHealth(t.backId) : 255;
    if (terra::RegionGrid::instance != nullptr)
        terra::RegionGrid::instance->removeGroundTiles(c, r);
    return true;
}

std::uint16_t digTile(terra::World& world, float x, float y, int power)
{
    const int c = tileOf(x), r = tileOf(y);
    terra::Tile& t = world.tileAt(c, r);
    const std::uint16_t frontId = t.frontId;
    // A front of id 5 or less is not dug; the wall behind it is dug instead. The front id is
    // returned when there is none.
    if (frontId <= 5) {
        if (t.backId == 0)
            return frontId;
        // A wall is dug from an open side only.
        const bool enclosed = world.tileAt(c - 1, r).backId > 5 && world.tileAt(c + 1, r).backId > 5 &&
            world.tileAt(c, r - 1).backId > 5 && world.tileAt(c, r + 1).backId > 5;
        if (enclosed)
            return frontId;
        const std::uint16_t backId = t.backId;
        // A wall with health 255 cannot be dug.
        if (t.health == 255)
            return backId;
        // At health 20, a power of 8 leaves 12; a power of 20 or more breaks the wall and drops
        // its loot.
        if (power < t.health) {
            t.health = static_cast<std::uint8_t>(t.health - power);
            return backId;
        }
        dropBlockLoot(c, r, backId);
        t.backId = 0;
        t.backShape = terra::fullSquareShape;
        t.health = 255;
        return backId;
    }
    terra::RegionGrid* grid = terra::RegionGrid::instance;
    if (grid != nullptr) {
        terra::OreTile& ore = grid->oreAt(c, r);
        // An ore in the tile takes the hit first. The block underneath is untouched until the ore
        // is gone.
        if (ore.oreIndex >= 0 && ore.hasHitPoints()) {
            if (power < ore.hitPoints) {
                ore.hitPoints = static_cast<std::uint16_t>(ore.hitPoints - power);
            } else {
                if (const OreDefinition* o = StaticContainer<OreDefinition>::find(static_cast<unsigned>(ore.oreIndex)))
                    dropLoot(pixel(c) + 2, pixel(r) + 2, o->drops);
                // A broken ore drops its loot and leaves the front block in place, still at full
                // health.
                grid->removeOre(c, r);
            }
            return frontId;
        }
    }
    // A closed chest or a tree root stands on this block.
    if (world.tileAt(c, r - 1).frontId == 3)
        return frontId;
    // The region grid's ground tiles go on any hit here, even one that does not break the block.
    if (grid != nullptr && grid->groundAt(c, r).hasSides())
        grid->removeGroundTiles(c, r);
    // A front block with health 255 cannot be dug.
    if (t.health != 255) {
        if (power >= t.health)
            removeBlock(world, x, y, true);
        else
            t.health = static_cast<std::uint8_t>(t.health - power);
    }
    return frontId;
}

void digArea(terra::World& world, float x, float y, int radius, int minPower, int maxPower)
{
    const float r = static_cast<float>(radius);
    // The sample box is clamped to the world: x2 goes no further than the left edge of the last
    // column.
    const int x1 = std::max(0, static_cast<int>(x - r));
    const int x2 = std::min(static_cast<int>(x + r), tile * (world.columns() - 1));
    const int y1 = std::max(0, static_cast<int>(y - r));
    const int y2 = std::min(static_cast<int>(y + r), tile * (world.rows() - 1));
    // Samples step 16 pixels from x1, not from tile edges. x = 100 with radius 20 samples px 80,
    // 96 and 112.
    for (int px = x1; px <= x2; px += tile) {
        for (int py = y1; py <= y2; py += tile) {
            const float d = std::hypot(x - static_cast<float>(px), y - static_cast<float>(py));
            // Only samples strictly inside the circle are hit. Power falls linearly from maxPower
            // at the centre to minPower at the edge, rounded: with min 10, max 50, r 20 and d 10,
            // the power is 10 + int(20.5) = 30.
            if (d < r)
                digTile(world, static_cast<float>(px), static_cast<float>(py),
                    minPower + static_cast<int>(static_cast<float>(maxPower - minPower) * (r - d) / r + 0.5f));
        }
    }
}
