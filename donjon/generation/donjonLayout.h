// A dungeon's layout: room templates joined door to door from an entrance
// outward, inside bounds, then stamped into the world's tiles.
#pragma once

#include "collision/rect.h"
#include "donjon/generation/donjonRoomTemplate.h"
#include "image/image.h"
#include "core/pt2.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace terra {
class World;
class RegionGrid;
} // namespace terra

namespace donjon_gen {

// A placed room. The layout's room list owns rooms; queues and links only
// refer to them, so a room dropped from the list is gone from those too.
struct DonjonRoom {
    DonjonRoom(std::int32_t templateIndex, std::size_t doorCount, std::int32_t x, std::int32_t y);

    std::int32_t templateIndex = 0;
    // Top-left tile in layout space.
    std::int32_t x = 0;
    std::int32_t y = 0;
    // Joins away from the entrance.
    std::int32_t depth = 0;
    bool reached = false;
    // Per door of the template: joined to a neighbour, and that neighbour.
    std::vector<bool> joined;
    std::vector<std::weak_ptr<DonjonRoom>> links;

    // The first door not joined, -1 when there is none.
    int firstFreeDoor() const;
    bool samePlace(const DonjonRoom& other) const
    {
        return templateIndex == other.templateIndex && x == other.x && y == other.y;
    }
};

using RoomPtr = std::shared_ptr<DonjonRoom>;

} // namespace donjon_gen

// One decoration a room asks for, as the placement takes it.
struct DonjonObjectPlacement {
    float x = 0; // pixels
    float y = 0;
    unsigned decoration = 0;
    bool flipHorizontally = false;
    bool flipVertically = false;
};

class DonjonLayout {
public:
    // Growth gives up on an attempt after this many steps.
    static constexpr int growthSteps = 10001;
    // Closing doors with dead ends gives up on an attempt after this many steps.
    static constexpr int deadEndSteps = 100000;
    static constexpr int defaultAttempts = 1000;
    // Levels beyond this are refused: one candidate list is kept per level.
    static constexpr std::int32_t highestLevel = 1023;

    // Every room but the entrance lies within x in [minX, maxX), y in [minY, maxY).
    void setBounds(std::int32_t minX, std::int32_t minY, std::int32_t maxX, std::int32_t maxY);

    // Loads the four pictures and appends a template per room framed in the
    // layout picture. An unusable set prints why (naming the file) and adds
    // nothing; the answer is then false.
    bool addRoomTemplates(const std::string& layoutFile, const std::string& tileFile, const std::string& objectFile,
        const std::string& spawnFile, std::int32_t kind, std::int32_t level);
    // The same from pictures in memory.
    bool addRoomTemplates(const DonjonRoomPictures& pictures, std::int32_t kind, std::int32_t level);

    // One try at a layout of at least target rooms with an exit.
    bool tryGenerate(int target);
    // Tries until one succeeds, at most maxAttempts times; when none does the
    // layout is left without rooms and the answer is false.
    bool generate(int target, int maxAttempts = defaultAttempts);

    // Writes the rooms' blocks and walls into the world so that the entrance's
    // top-left tile lands on tile (x, y): each room's front blocks are taken off
    // first (no loot), then its tiles are written (the ground decorations and
    // ores taken off the tiles it fills) and its decorations placed. False,
    // writing nothing, without the first TemplateTiles definition.
    bool place(terra::World& world, terra::RegionGrid& grid, int x, int y) const;
    // The decorations of one room whose top-left tile is (rx, ry), row by row;
    // empty without the first TemplateObjects definition.
    std::vector<DonjonObjectPlacement> roomObjects(const donjon_gen::DonjonRoom& room, int rx, int ry) const;

    // The first entrance room's top-left tile; (0, 0) without one.
    amb::Pt2 anchorPosition() const;
    // All rooms and the layout origin.
    amb::Rect boundingRect() const;
    // The bounding rectangle, then each room's.
    std::vector<amb::Rect> rects() const;
    // Each room's spawn picture, in room order (for the dungeon biome).
    std::vector<const amb::Image*> spawnPictures() const;
    // The rooms' layout cuts with their doors drawn over them: joined doors
    // cyan, open ones red.
    amb::Image renderImage() const;

    // Per level, the indices of the middle templates that are (or are not)
    // dead ends, in template order.
    std::vector<std::vector<int>> templatesByLevel(bool deadEnds) const;

    // Joins a new room at a door of a room when one of its doors matches and
    // the room then fits; otherwise changes nothing.
    bool connect(const donjon_gen::RoomPtr& room, int door, const donjon_gen::RoomPtr& newRoom);
    // Inside the bounds and overlapping no room of the list (touching is fine).
    bool fits(const donjon_gen::DonjonRoom& room) const;
    // Drops the room from the list and reopens the doors that led to it.
    void removeRoom(const donjon_gen::DonjonRoom& room);
    // Clears the bit of the other room's door that faces door j of the room.
    bool reopenDoor(const donjon_gen::DonjonRoom& room, int j, donjon_gen::DonjonRoom& other);
    void removeUnreached();

    const std::vector<DonjonRoomTemplate>& templates() const { return m_templates; }
    const DonjonRoomTemplate& templateOf(const donjon_gen::DonjonRoom& room) const
    {
        return m_templates[static_cast<std::size_t>(room.templateIndex)];
    }
    const std::vector<donjon_gen::RoomPtr>& rooms() const { return m_rooms; }
    std::int32_t maxLevel() const { return m_maxLevel; }
    // Attempts the last generate made.
    int attemptsMade() const { return m_attempts; }

private:
    using Candidates = std::vector<std::vector<int>>;

    bool placeEntrance();
    bool growRooms(int target);
    void queueOpenDoors();
    bool placeExit();
    bool closeWithDeadEnds();
    void keepReachedRooms();

    // The queue's front room when it still exists and has a free door (its
    // index in door); otherwise the front is dropped and the answer is null.
    donjon_gen::RoomPtr frontWithFreeDoor(int& door);
    bool attachAtDoor(const donjon_gen::RoomPtr& room, int door, const Candidates& candidates);
    bool attachFromCandidates(const donjon_gen::RoomPtr& room, int door, const std::vector<int>& candidates);
    donjon_gen::RoomPtr newRoom(int templateIndex, std::int32_t x, std::int32_t y) const;
    int kindOf(const donjon_gen::DonjonRoom& room) const { return templateOf(room).kind; }

    std::vector<DonjonRoomTemplate> m_templates;
    std::vector<donjon_gen::RoomPtr> m_rooms;
    std::int32_t m_maxLevel = 0;
    std::int32_t m_minX = 0;
    std::int32_t m_minY = 0;
    std::int32_t m_maxX = 0;
    std::int32_t m_maxY = 0;
    // Rooms waiting to have their free doors worked on.
    std::deque<std::weak_ptr<donjon_gen::DonjonRoom>> m_queue;
    int m_attempts = 0;
};
