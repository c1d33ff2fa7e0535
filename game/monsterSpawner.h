// Which monsters appear around the player and when: a queue refilled by biome kind and time of
// day, a budget grown by time and by the camera's movement, the limit of live monsters by day,
// and inside dungeons one queue per spawn point.
#pragma once

#include "game/spawnQueue.h"

#include <cstdint>
#include <memory>
#include <vector>

struct BiomeDefinition;
class GameTime;

// The most monsters of the main queue alive at once in a biome of that kind on that day.
std::size_t spawnLimit(int kind, std::int32_t day, bool dusk, bool night);
// The next request of a biome kind at that time of day; false for a kind without monsters.
bool refillRequest(int kind, bool dusk, bool night, SpawnRequest& request);

// One queue per spawn point of a dungeon's biome record, each keeping one monster alive.
class DungeonSpawner {
public:
    struct Point {
        float x, y; // pixels
        std::uint16_t type;
        bool hasMonster;
        SpawnQueue queue;
    };
    explicit DungeonSpawner(const BiomeDefinition& biome);

    void update(
        amb::InstanceContext& context, const terra::World& world, const amb::View& view, float moved, float step);
    // Some point's monster still lives.
    bool tracksLiveMonster(const amb::InstanceContext& context) const;
    std::int32_t biomeIndex() const { return m_biomeIndex; }
    std::vector<Point>& points() { return m_points; }

private:
    std::int32_t m_biomeIndex;
    std::vector<Point> m_points;
};

class MonsterSpawner {
public:
    MonsterSpawner(amb::InstanceContext& context, terra::World& world, amb::View& view, GameTime& clock);

    void update(const BiomeDefinition& biome, float step);
    void draw() const {}

    SpawnQueue& queue() { return m_queue; }
    DungeonSpawner* dungeon() { return m_dungeon.get(); }

private:
    void refill(int kind);

    amb::InstanceContext* m_context;
    terra::World* m_world;
    amb::View* m_view;
    float m_lastX, m_lastY;
    GameTime* m_clock;
    std::uint16_t m_lastKind = 1;
    bool m_started = false;
    std::unique_ptr<DungeonSpawner> m_dungeon;
    SpawnQueue m_queue;
};
