// The spawner's tables by biome kind and day, its budget, and the dungeons' spawn points.
#include "game/monsterSpawner.h"

#include "assets_api/biomeDefinition.h"
#include "assets_api/biomeKind.h"
#include "assets_api/monsterType.h"
#include "core/random.h"
#include "common/time.h"
#include "scene/instanceContext.h"
#include "window/view.h"

#include <cmath>
#include <cstdio>

namespace {

// The ceiling passed to every addBudget call, for the main queue and for each dungeon point's
// queue.
constexpr float budgetCap = 300;

// Sets only type, cost and placement; the dungeon points set x and y on the result afterwards.
SpawnRequest request(std::uint16_t type, std::int32_t cost, std::int32_t placement)
{
    SpawnRequest r;
    r.type = type;
    r.cost = cost;
    r.placement = placement;
    return r;
}

} // namespace

// Kinds other than Plain always allow 7. On Plain the limit grows with the day and is lower at
// dusk and lower still at night. For example, day 0 gives 2 by day, 1 at dusk and 0 at night; day
// 3 gives 4, 4 and 3; from day 4 on every time of day gives 4.
std::size_t spawnLimit(int kind, std::int32_t day, bool dusk, bool night)
{
    if (kind != BiomeKinds::Plain)
        return 7;
    // A damaged save's negative day counts as the first.
    day = day < 0 ? 0 : day;
    if (day >= 4)
        return 4;
    if (night)
        return static_cast<std::size_t>(day);
    // Day 3 skips this branch, so at dusk it falls through to 4.
    if (dusk && day < 3)
        return static_cast<std::size_t>(day + 1);
    return static_cast<std::size_t>(day == 3 ? 4 : day + 2);
}

// The percentages below assume amb::rand() is never negative, so that r lies in 0..99. For
// example, in the Plain at dusk, r <= 64 takes 65 of the 100 values and gives a Slime; the other
// 35 give a Wisp.
bool refillRequest(int kind, bool dusk, bool night, SpawnRequest& out)
{
    using namespace Placement;
    const int r = amb::rand() % 100;
    switch (kind) {
    case BiomeKinds::Plain:
        // Dusk is tested first, so it wins when both dusk and night are set. At night the split is
        // 10 Wisp, 20 Zombi beside the ground and 70 Zombi on the spawn ground.
        if (dusk)
            out = r <= 64 ? request(MonsterTypes::Slime, 30, GroundBeside)
                          : request(MonsterTypes::Wisp, 10, GroundBeside);
        else if (night)
            out = r <= 9 ? request(MonsterTypes::Wisp, 10, GroundBeside)
                         : (r <= 29 ? request(MonsterTypes::Zombi, 50, GroundBeside)
                                    : request(MonsterTypes::Zombi, 50, SpawnGround));
        else
            out = r <= 19 ? request(MonsterTypes::Repty, 60, GroundBeside)
                          : request(MonsterTypes::Slime, 30, GroundBeside);
        return true;
    case BiomeKinds::SnowPlain:
        out = r > 29 ? request(MonsterTypes::SnowSlime, 30, GroundBeside)
                     : request(MonsterTypes::SnowRepty, 60, GroundBeside);
        return true;
    case BiomeKinds::Mountain:
        out = r <= 19 ? request(MonsterTypes::WormRock, 80, Below)
                      : (r <= 39 ? request(MonsterTypes::Yeti, 40, GroundBeside)
                                 : request(MonsterTypes::IceEagle, 40, GroundBeside));
        return true;
    case BiomeKinds::Desert:
        if (r <= 19)
            out = request(MonsterTypes::SandWorm, 60, Below);
        else if (r <= 34)
            out = request(MonsterTypes::SandRepty, 60, GroundBeside);
        else if (r <= 59)
            out = request(MonsterTypes::Scorpion, 40, GroundBeside);
        else
            out = request(MonsterTypes::SandSlime, 30, GroundBeside);
        return true;
    case BiomeKinds::Cave1:
        out = r <= 39 ? request(MonsterTypes::CavernSlime, 30, OpenSpace) : request(MonsterTypes::Bat, 10, OpenSpace);
        return true;
    case BiomeKinds::Cave2:
        // Only r from 0 to 6 gives a Spirit, which is 7 in 100. Crawler takes 33, and the
        // remaining 60 are split by a second draw.
        if (r <= 6)
            out = request(MonsterTypes::Spirit, 100, OpenSpace);
        else if (r <= 39)
            out = request(MonsterTypes::Crawler, 50, OpenSpace);
        else
            out = amb::rand() % 2 != 0 ? request(MonsterTypes::ToxicBat, 10, OpenSpace)
                                       : request(MonsterTypes::CavernSlime, 30, OpenSpace);
        return true;
    case BiomeKinds::Cave3:
        if (r <= 19)
            out = request(MonsterTypes::Spirit, 0, OpenSpace);
        else
            out = amb::rand() % 2 == 0 ? request(MonsterTypes::CavernSlime, 30, OpenSpace)
                                       : request(MonsterTypes::Headcrab, 50, OpenSpace);
        return true;
    case BiomeKinds::Dungeon:
        out =
            r >= 20 ? request(MonsterTypes::Skeleton, 30, DungeonFloor) : request(MonsterTypes::Spirit, 30, OpenSpace);
        return true;
    default:
        // No request is made. This also ends refill's loop, so the queue stays empty.
        return false;
    }
}

DungeonSpawner::DungeonSpawner(const BiomeDefinition& biome) : m_biomeIndex(biome.index)
{
    // Spawn coordinates are multiplied by 16 to give the pixels the Point holds. Only the first
    // monster of each spawn's list is used.
    for (const BiomeSpawn& spawn : biome.spawns) {
        // A point without a monster list has nothing to bring.
        const bool has = !spawn.monsters.empty();
        m_points.push_back(
            {spawn.x * 16, spawn.y * 16, has ? spawn.monsters.front().monster.index : std::uint16_t(0), has, {}});
    }
}

void DungeonSpawner::update(
    amb::InstanceContext& context, const terra::World& world, const amb::View& view, float moved, float step)
{
    const float cx = view.x() + view.width() / 2, cy = view.y() + view.height() / 2;
    for (Point& p : m_points) {
        if (!p.hasMonster)
            continue;
        // Keeps ten fixed-point requests of cost 1 waiting at the point.
        while (p.queue.size() < 10) {
            SpawnRequest r = request(p.type, 1, Placement::FixedPoint);
            r.x = p.x;
            r.y = p.y;
            p.queue.push(r);
        }
        const bool inView = p.x >= view.left() && p.x <= view.right() && p.y >= view.top() && p.y <= view.bottom();
        // The budget grows only while the point is out of view but near it: within half the view's
        // width plus 150 px of the view's centre. With an 800 px view that radius is 550 px.
        // Anywhere else the budget is reset.
        if (!inView && std::hypot(p.x - cx, p.y - cy) < view.width() / 2 + 150)
            p.queue.addBudget(moved * step, budgetCap);
        else
            p.queue.resetBudget();
        // Each point is passed a limit of 1 monster alive.
        p.queue.spawnNext(context, world, view, 1);
    }
}

bool DungeonSpawner::tracksLiveMonster(const amb::InstanceContext& context) const
{
    for (const Point& p : m_points)
        for (const SpawnQueue::Tracked& t : p.queue.tracked())
            if (context.instanceExists(t.id))
                return true;
    return false;
}

MonsterSpawner::MonsterSpawner(amb::InstanceContext& context, terra::World& world, amb::View& view, GameTime& clock)
    : m_context(&context), m_world(&world), m_view(&view), m_lastX(view.x()), m_lastY(view.y()), m_clock(&clock)
{
    resetOpenSpaceToggle();
}

void MonsterSpawner::refill(int kind)
{
    // When the biome kind changes, the old kind's queued requests and budget are dropped, so they
    // cannot spawn in the new biome.
    if (kind != m_lastKind) {
        m_queue.popAll();
        m_queue.resetBudget();
        m_lastKind = static_cast<std::uint16_t>(kind);
    }
    SpawnRequest r;
    // A request is pushed only when the queue is empty, so each call adds at most one.
    while (m_queue.size() == 0 && refillRequest(kind, m_clock->isDusk(), m_clock->isNight(), r))
        m_queue.push(r);
}

void MonsterSpawner::update(const BiomeDefinition& biome, float step)
{
    std::printf("%d\n", static_cast<int>(m_queue.budget()));
    // The first call only records the camera position, so the first distance moved is measured
    // from this frame.
    if (!m_started) {
        m_started = true;
        m_lastX = m_view->x();
        m_lastY = m_view->y();
        return;
    }
    const int kind = biome.kind;
    refill(kind);
    // Camera distance in units of 35 px: a move of 70 px gives 2.
    const float moved = std::hypot(m_view->x() - m_lastX, m_view->y() - m_lastY) / 35;
    m_lastX = m_view->x();
    m_lastY = m_view->y();

    if (kind == BiomeKinds::Dungeon) {
        if (!m_dungeon)
            m_dungeon = std::make_unique<DungeonSpawner>(biome);
        m_dungeon->update(*m_context, *m_world, *m_view, moved, step);
    } else if (m_dungeon) {
        // After leaving a dungeon, its spawner keeps running while one of its monsters lives. It
        // is dropped once none do.
        if (!m_dungeon->tracksLiveMonster(*m_context))
            m_dungeon.reset();
        else
            m_dungeon->update(*m_context, *m_world, *m_view, moved, step);
    }

    const bool night = m_clock->isNight();
    const std::size_t maxAlive = spawnLimit(kind, m_clock->dayCount(), m_clock->isDusk(), night);
    // The budget grows only while fewer monsters are tracked than the limit. Standing still with a
    // step of 1, it grows 0.002 per call, or 0.02 at night in a surface biome, up to 300.
    if (m_queue.trackedCount() < maxAlive) {
        const bool nightPlains = surfaceBiome(biome.kind) && night;
        m_queue.addBudget((moved + (nightPlains ? 0.02f : 0.002f)) * step, budgetCap);
    }
    m_queue.spawnNext(*m_context, *m_world, *m_view, maxAlive);
}
