// Spawn requests spent from a budget, placement outside the view, and taking far monsters back.
#include "game/spawnQueue.h"

#include "assets_api/blockDefinition.h"
#include "assets_api/monsterType.h"
#include "assets_api/staticContainer.h"
#include "core/random.h"
#include "living/aliveObject.h"
#include "monsters/createMonster.h"
#include "monsters/unique/zombi.h"
#include "scene/instanceContext.h"
#include "terra/world.h"
#include "window/view.h"

#include <cstdio>

namespace {

// Flipped at the start of every open-space try, so the first try after a reset searches a row; the
// toggle is file-level and shared by every queue.
bool openSpaceColumn = true;

// Tiles are 16 pixels wide and high: 40 pixels gives tile 2.
int tileOf(float pixels) { return static_cast<int>(pixels / 16); }
// Only the front layer decides; front ids 0 to 4 count as open.
bool solid(const terra::Tile& t) { return t.frontId > 4; }
bool spawnGround(const terra::Tile& t)
{
    // A front id without a block definition never counts as spawn ground.
    const BlockDefinition* block = StaticContainer<BlockDefinition>::find(t.frontId);
    return solid(t) && block && block->zombiSpawn;
}
// Solid ground whose health is exactly 255.
bool unbreakableFloor(const terra::Tile& t) { return solid(t) && t.health == 255; }

using Fits = bool (*)(const terra::Tile& ground);

// The first row of the column whose tile fits with a free tile above it and where the monster,
// standing on it, is free.
bool standOnColumn(
    AliveObject& monster, const terra::World& world, const amb::View& view, int column, Fits fits, bool freeAbove255)
{
    // Rows run from 10 above the view's top row to 20 below its bottom: top pixel 320 and height
    // 480 give rows 10 to 69.
    const int top = tileOf(view.top());
    const int end = top + static_cast<int>(view.height() / 16) + 20;
    for (int row = top - 10; row < end; ++row) {
        const terra::Tile& above = world.tileAt(column, row - 1);
        // With freeAbove255 the tile above must also have health 255, besides being open.
        if (!fits(world.tileAt(column, row)) || solid(above) || (freeAbove255 && above.health != 255))
            continue;
        monster.position.x = static_cast<float>(column * 16);
        // The monster's feet rest on the row's top edge: row 40 and a 32-pixel box give y 608.
        monster.position.y = static_cast<float>(row * 16) - monster.boundingBox().height();
        // A failed free test leaves the monster at the position last tried while the scan goes on.
        if (monster.placeFree(monster.position.x, monster.position.y))
            return true;
    }
    return false;
}

bool groundBeside(AliveObject& monster, const terra::World& world, const amb::View& view)
{
    const int left = tileOf(view.left());
    // The column lies 5 to 14 tiles past the view's right edge or 5 to 14 tiles left of its left
    // edge, a coin flip choosing the side.
    const int column = amb::rand() % 2 != 0 ? left + static_cast<int>(view.width() / 16) + 5 + amb::rand() % 10
                                            : left - 5 - amb::rand() % 10;
    return standOnColumn(monster, world, view, column, solid, false);
}

// A column of the view itself: the monster rises or stands where the player cannot see it come.
int columnInView(const amb::View& view)
{
    const int width = static_cast<int>(view.width());
    // A random pixel across the view's width, offset by view.x, taken to its tile; a zero width
    // gives the column at view.x.
    return static_cast<int>((static_cast<float>(width > 0 ? amb::rand() % width : 0) + view.x()) / 16);
}

bool openSpace(AliveObject& monster, const terra::World& world, const amb::View& view)
{
    openSpaceColumn = !openSpaceColumn;
    // Open space needs no ground: only an open tile at the corner and a free box.
    auto tryTile = [&](int column, int row) {
        if (solid(world.tileAt(column, row)))
            return false;
        monster.position.x = static_cast<float>(column * 16);
        monster.position.y = static_cast<float>(row * 16);
        return monster.placeFree(monster.position.x, monster.position.y);
    };
    if (openSpaceColumn) {
        // A column 8 to 27 tiles outside the left or right edge, scanned from 19 rows above the
        // view to 20 rows below it.
        const int column = amb::rand() % 2 != 0 ? tileOf(view.left()) - 8 - amb::rand() % 20
                                                : tileOf(view.right()) + 8 + amb::rand() % 20;
        for (int row = tileOf(view.top()) - 20 + 1; row <= tileOf(view.bottom()) + 20; ++row)
            if (tryTile(column, row))
                return true;
        return false;
    }
    // A row 8 to 27 tiles above or below the view, scanned from 19 columns left of it to 20
    // columns right.
    const int row =
        amb::rand() % 2 != 0 ? tileOf(view.top()) - 8 - amb::rand() % 20 : tileOf(view.bottom()) + 8 + amb::rand() % 20;
    for (int column = tileOf(view.left()) - 20 + 1; column <= tileOf(view.right()) + 20; ++column)
        if (tryTile(column, row))
            return true;
    return false;
}

// Burrowers live inside the ground: no free test.
bool below(AliveObject& monster, const terra::World& world, const amb::View& view)
{
    const int across = static_cast<int>(view.width() / 16);
    const int column = tileOf(view.left()) + (across > 0 ? amb::rand() % across : 0);
    // Five rows under the view's bottom edge, in a random column of the view.
    const int row = static_cast<int>((view.top() + view.height()) / 16) + 5;
    if (!solid(world.tileAt(column, row)))
        return false;
    monster.position.x = static_cast<float>(column * 16);
    monster.position.y = static_cast<float>(row * 16);
    return true;
}

bool tries(int count, bool (*finder)(AliveObject&, const terra::World&, const amb::View&), AliveObject& monster,
    const terra::World& world, const amb::View& view)
{
    // Each call of the finder draws new random numbers, so each try looks at a different place;
    // the first success ends it.
    for (int i = 0; i < count; ++i)
        if (finder(monster, world, view))
            return true;
    return false;
}

bool risingGround(AliveObject& monster, const terra::World& world, const amb::View& view)
{
    return standOnColumn(monster, world, view, columnInView(view), spawnGround, false);
}

bool dungeonFloor(AliveObject& monster, const terra::World& world, const amb::View& view)
{
    return standOnColumn(monster, world, view, columnInView(view), unbreakableFloor, true);
}

} // namespace

void resetOpenSpaceToggle() { openSpaceColumn = true; }

std::int32_t drawMonsterLevel()
{
    // Each weight w adds 10000 / w to the running sum: thresholds 3, 13, 63, 163, 663, 2663,
    // 12663. For r = 100 the sum passes r at i = 3 (163), giving level 3.
    static constexpr int weights[] = {3000, 1000, 200, 100, 20, 5, 1};
    const int r = amb::rand() % 10000;
    int sum = 0;
    for (int i = 0; i < 7; ++i) {
        sum += 10000 / weights[i];
        if (sum > r)
            return 6 - i;
    }
    return 0;
}

bool placeMonster(AliveObject& monster, const SpawnRequest& request, const terra::World& world, const amb::View& view)
{
    switch (request.placement) {
    case Placement::GroundBeside:
        return tries(10, groundBeside, monster, world, view);
    case Placement::OpenSpace:
        return tries(20, openSpace, monster, world, view);
    case Placement::Below:
        return tries(10, below, monster, world, view);
    case Placement::SpawnGround:
        // Eight tries inside the view first, then six beside it.
        if (tries(8, risingGround, monster, world, view))
            return true;
        if (!tries(6, groundBeside, monster, world, view))
            return false;
        // Beside the view it stands up at once.
        if (auto* walker = dynamic_cast<Zombi*>(&monster))
            walker->setEmerging(false);
        return true;
    case Placement::DungeonFloor:
        return tries(8, dungeonFloor, monster, world, view);
    case Placement::FixedPoint:
        // The position is set even when the free test fails.
        monster.position.x = request.x;
        monster.position.y = request.y;
        return monster.placeFree(request.x, request.y);
    // Placement values with no case (1, 4, 5 and the rest) never place.
    default:
        return false;
    }
}

void SpawnQueue::clear()
{
    std::printf("clear queue\n");
    // Only the requests go; tracked monsters and the budget stay.
    popAll();
}

void SpawnQueue::despawnFar(amb::InstanceContext& context, const amb::View& view)
{
    // Destroyed after the walk: a monster going may take other objects with it.
    std::vector<Tracked> far;
    std::vector<Tracked> kept;
    for (const Tracked& t : m_tracked) {
        // Ids that no longer exist are dropped from tracking with no refund.
        if (!context.instanceExists(t.id))
            continue;
        // Sand worms may stray 1600 pixels past the view before they are taken back, other
        // monsters 960.
        const float d = t.type == MonsterTypes::SandWorm ? 1600.f : 960.f;
        const float x = static_cast<float>(static_cast<int>(t.monster->position.x));
        const float y = t.monster->position.y;
        // Only strictly beyond the margin on some side counts as far.
        if (x < view.left() - d || x > view.right() + d || y < view.top() - d || y > view.bottom() + d) {
            // The refund is added uncapped, so the budget can rise above the cap addBudget uses.
            m_budget += static_cast<float>(t.cost);
            far.push_back(t);
        } else {
            kept.push_back(t);
        }
    }
    // Tracking is replaced before any destroy, so a destroy that reaches back into the queue sees
    // the kept list.
    m_tracked = std::move(kept);
    for (const Tracked& t : far)
        if (context.instanceExists(t.id))
            t.monster->instanceDestroy();
}

void SpawnQueue::spawnNext(
    amb::InstanceContext& context, const terra::World& world, const amb::View& view, std::size_t maxAlive)
{
    // Despawning first lets this frame's refunds and freed slots count toward the spawn.
    despawnFar(context, view);
    if (m_requests.empty() || m_tracked.size() >= maxAlive)
        return;
    const SpawnRequest request = m_requests.front();
    // The level is drawn even when the budget then turns the request down, so a random draw is
    // spent either way.
    const std::int32_t level = request.level == -1 ? drawMonsterLevel() : request.level;
    // Strictly more than the cost: a budget of 5 does not pay a cost of 5.
    if (!(m_budget > static_cast<float>(request.cost)))
        return;
    const bool emerging = request.placement == Placement::SpawnGround || request.placement == Placement::DungeonFloor;
    // Created at a placeholder position; placeMonster moves it.
    AliveObject* monster = spawnMonster(request.type, level, 16.f, 16.f, emerging);
    if (!monster)
        return;
    if (!placeMonster(*monster, request, world, view)) {
        // The request stays at the front and is retried next call, holding back the requests
        // behind it.
        monster->instanceDestroy();
        return;
    }
    // Budget is spent and the request popped only once the monster stands placed.
    m_tracked.push_back({monster->id(), monster, request.type, request.cost});
    m_budget -= static_cast<float>(request.cost);
    m_requests.pop_front();
}
