// A queue of monster spawn requests with the budget they spend, the monsters it placed (by id,
// so far ones can be taken back and refunded), and the finders that place a new monster outside
// the view.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

namespace amb {
class InstanceContext;
class View;
} // namespace amb
namespace terra {
class World;
}
class AliveObject;

struct SpawnRequest {
    std::uint16_t type = 0;
    std::int32_t cost = 0;
    std::int32_t level = -1; // -1: drawn at spawn time
    float x = 0, y = 0;      // placement 8 only
    std::int32_t placement = 0;
};

// Where a request looks for a place.
namespace Placement {
constexpr std::int32_t GroundBeside = 0;
constexpr std::int32_t OpenSpace = 2;
constexpr std::int32_t Below = 3;
constexpr std::int32_t SpawnGround = 6;
constexpr std::int32_t DungeonFloor = 7;
constexpr std::int32_t FixedPoint = 8;
} // namespace Placement

// A level from 0 to 6, the higher ones rarer: 3, 10, 50, 100, 500 and 2000 chances in 10000 for
// levels 6 down to 1.
std::int32_t drawMonsterLevel();

class SpawnQueue {
public:
    struct Tracked {
        unsigned id;
        AliveObject* monster; // used only while the id exists
        std::uint16_t type;
        std::int32_t cost;
    };

    void resetBudget() { m_budget = 0; }
    void addBudget(float amount, float cap) { m_budget = m_budget + amount < cap ? m_budget + amount : cap; }
    float budget() const { return m_budget; }
    std::size_t size() const { return m_requests.size(); }
    std::size_t trackedCount() const { return m_tracked.size(); }
    const std::vector<Tracked>& tracked() const { return m_tracked; }
    const SpawnRequest& front() const { return m_requests.front(); }
    void push(const SpawnRequest& request) { m_requests.push_back(request); }
    // Prints "clear queue".
    void clear();
    void popAll() { m_requests.clear(); }

    // Takes back the tracked monsters far outside the view, refunding their cost, and forgets
    // the ones that are gone.
    void despawnFar(amb::InstanceContext& context, const amb::View& view);
    // At most one monster: the front request's, when fewer than maxAlive live and the budget
    // exceeds its cost. A monster that finds no place is destroyed and the request stays.
    void spawnNext(
        amb::InstanceContext& context, const terra::World& world, const amb::View& view, std::size_t maxAlive);

private:
    std::deque<SpawnRequest> m_requests;
    std::vector<Tracked> m_tracked;
    float m_budget = 0;
};

// Moves the monster to a place of that kind; false when none of its tries fitted.
bool placeMonster(AliveObject& monster, const SpawnRequest& request, const terra::World& world, const amb::View& view);
// The open-space finder alternates between a column and a row beside the view; a new game
// starts again with the row.
void resetOpenSpaceToggle();
