// Layout generation: the shipped crypt rooms over many seeds, joins and door
// reopening on hand-made rooms, candidate levels, determinism and the bound on
// attempts for a room set that can never succeed.
#include "donjonFixture.h"

#include "core/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <sstream>

using donjon_gen::DonjonRoom;
using donjon_gen::RoomPtr;
using namespace donjonTest;

namespace {

// A door as a run of tile edges in layout space.
struct Span {
    int side, edge, start, length;
};

Span spanOf(const DonjonLayout& layout, const DonjonRoom& room, std::size_t k)
{
    const DonjonRoomTemplate& t = layout.templateOf(room);
    const DonjonDoor& d = t.doors[k];
    switch (d.side) {
    case DonjonDoor::top:
        return {d.side, room.y, room.x + d.position, d.length};
    case DonjonDoor::bottom:
        return {d.side, room.y + t.height, room.x + d.position, d.length};
    case DonjonDoor::left:
        return {d.side, room.x, room.y + d.position, d.length};
    default:
        return {d.side, room.x + t.width, room.y + d.position, d.length};
    }
}

// Every property a finished layout must have; the answer lists what fails.
struct Bounds {
    int minX, minY, maxX, maxY;
};
constexpr Bounds worldBounds{0, 48, 640, 320};

std::string layoutFaults(const DonjonLayout& layout, int target, const Bounds& bounds = worldBounds)
{
    std::ostringstream faults;
    const auto& rooms = layout.rooms();
    int entrances = 0, exits = 0;
    std::set<const DonjonRoom*> kept;
    for (const RoomPtr& r : rooms)
        kept.insert(r.get());
    if (static_cast<int>(rooms.size()) < target)
        faults << "only " << rooms.size() << " rooms; ";
    for (std::size_t a = 0; a < rooms.size(); ++a) {
        const DonjonRoom& r = *rooms[a];
        const DonjonRoomTemplate& t = layout.templateOf(r);
        entrances += t.kind == DonjonRoomTemplate::entrance;
        exits += t.kind == DonjonRoomTemplate::exit;
        if (t.kind != DonjonRoomTemplate::entrance &&
            (r.x < bounds.minX || r.y < bounds.minY || r.x + t.width > bounds.maxX || r.y + t.height > bounds.maxY))
            faults << "room " << a << " out of bounds; ";
        for (std::size_t b = a + 1; b < rooms.size(); ++b) {
            const DonjonRoom& o = *rooms[b];
            const DonjonRoomTemplate& ot = layout.templateOf(o);
            if (r.x < o.x + ot.width && o.x < r.x + t.width && r.y < o.y + ot.height && o.y < r.y + t.height)
                faults << "rooms " << a << " and " << b << " overlap; ";
        }
        for (std::size_t k = 0; k < t.doors.size(); ++k) {
            if (!r.joined[k]) {
                faults << "room " << a << " door " << k << " leads nowhere; ";
                continue;
            }
            const RoomPtr n = r.links[k].lock();
            if (!n || !kept.count(n.get())) {
                faults << "room " << a << " door " << k << " joined to a room not kept; ";
                continue;
            }
            // The neighbour's joined door faces this one over the same tiles.
            const Span s = spanOf(layout, r, k);
            bool facing = false;
            for (std::size_t m = 0; m < n->joined.size(); ++m) {
                const Span o = spanOf(layout, *n, m);
                facing = facing ||
                    (n->joined[m] && n->links[m].lock().get() == &r && o.side == oppositeSide(s.side) &&
                        o.edge == s.edge && o.start == s.start && o.length == s.length);
            }
            if (!facing)
                faults << "room " << a << " door " << k << " does not meet its neighbour's door; ";
        }
    }
    if (entrances != 1)
        faults << entrances << " entrances; ";
    if (exits < 1)
        faults << "no exit; ";
    // Reachable over the links from the entrance: every room.
    std::set<const DonjonRoom*> seen;
    std::vector<const DonjonRoom*> todo;
    for (const RoomPtr& r : rooms)
        if (layout.templateOf(*r).kind == DonjonRoomTemplate::entrance)
            todo.push_back(r.get());
    while (!todo.empty()) {
        const DonjonRoom* r = todo.back();
        todo.pop_back();
        if (!seen.insert(r).second)
            continue;
        for (const auto& link : r->links)
            if (const RoomPtr n = link.lock())
                todo.push_back(n.get());
    }
    if (seen.size() != rooms.size())
        faults << rooms.size() - seen.size() << " rooms unreachable; ";
    return faults.str();
}

} // namespace

TEST(ShippedRooms, LayoutsHoldTheirPropertiesOverManySeeds)
{
    DonjonLayout layout;
    loadShippedLayout(layout);
    ASSERT_EQ(layout.maxLevel(), 2);
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        amb::srand(seed);
        ASSERT_TRUE(layout.generate(dungeonRooms)) << "seed " << seed;
        EXPECT_EQ(layoutFaults(layout, dungeonRooms), "") << "seed " << seed;
        // The entrance is centred on the bounds with its bottom on the top bound.
        const DonjonRoom& entrance = *layout.rooms().front();
        const DonjonRoomTemplate& et = layout.templateOf(entrance);
        EXPECT_EQ(et.kind, DonjonRoomTemplate::entrance);
        EXPECT_EQ(entrance.x, 320 - et.width / 2);
        EXPECT_EQ(entrance.y + et.height, 48);
        // A middle room comes from the level of the room it was joined to.
        for (const RoomPtr& r : layout.rooms()) {
            const DonjonRoomTemplate& t = layout.templateOf(*r);
            if (t.kind == DonjonRoomTemplate::middle) {
                EXPECT_EQ(t.level, std::min(2, (r->depth - 1) / 6)) << "seed " << seed << " depth " << r->depth;
            }
        }
    }
}

TEST(ShippedRooms, SameSeedSameLayout)
{
    DonjonLayout layout;
    loadShippedLayout(layout);
    const auto snapshot = [&] {
        std::vector<std::array<int, 4>> out;
        for (const RoomPtr& r : layout.rooms())
            out.push_back({r->templateIndex, r->x, r->y, r->depth});
        return out;
    };
    amb::srand(77);
    ASSERT_TRUE(layout.generate(dungeonRooms));
    const auto first = snapshot();
    amb::srand(78);
    ASSERT_TRUE(layout.generate(dungeonRooms));
    EXPECT_NE(snapshot(), first);
    amb::srand(77);
    ASSERT_TRUE(layout.generate(dungeonRooms));
    EXPECT_EQ(snapshot(), first);
}

namespace {

// Entrance 4 x 3 with a bottom door; corridor 6 x 4 with top and bottom doors.
struct Corridor : ::testing::Test {
    void SetUp() override
    {
        addRoom(layout, DonjonRoomTemplate::entrance, 0, 4, 3, "B");
        addRoom(layout, DonjonRoomTemplate::middle, 0, 6, 4, "TB");
        layout.setBounds(0, 0, 40, 40);
    }
    RoomPtr room(int templateIndex, int x = 0, int y = 0)
    {
        return std::make_shared<DonjonRoom>(templateIndex, layout.templates()[templateIndex].doors.size(), x, y);
    }
    DonjonLayout layout;
};

} // namespace

TEST_F(Corridor, ConnectPutsTheNewRoomAgainstTheDoor)
{
    const RoomPtr entrance = room(0, 10, 5);
    const RoomPtr a = room(1), b = room(1), c = room(1);
    // Entrance bottom door at 1, corridor top door at 2: one column to the left.
    ASSERT_TRUE(layout.connect(entrance, 0, a));
    EXPECT_EQ(std::make_pair(a->x, a->y), std::make_pair(9, 8));
    EXPECT_EQ(a->depth, 1);
    EXPECT_TRUE(entrance->joined[0]);
    EXPECT_TRUE(a->joined[0]);
    EXPECT_FALSE(a->joined[1]);
    EXPECT_EQ(entrance->links[0].lock(), a);
    EXPECT_EQ(a->links[0].lock(), entrance);
    // Touching rooms fit; the second one hangs under the first.
    ASSERT_TRUE(layout.connect(a, 1, b));
    EXPECT_EQ(std::make_pair(b->x, b->y), std::make_pair(9, 12));
    EXPECT_EQ(b->depth, 2);
    // Where a room already stands nothing changes.
    EXPECT_FALSE(layout.connect(entrance, 0, c));
    EXPECT_EQ(layout.rooms().size(), 2u);
    EXPECT_FALSE(c->joined[0]);
    // Below the bounds: refused.
    layout.setBounds(0, 0, 40, 15);
    EXPECT_FALSE(layout.connect(b, 1, c));
    EXPECT_FALSE(b->joined[1]);
    EXPECT_EQ(layout.rooms().size(), 2u);
}

TEST_F(Corridor, RemovingARoomReopensTheDoorsThatLedToIt)
{
    const RoomPtr entrance = room(0, 10, 5);
    const RoomPtr a = room(1), b = room(1), c = room(1);
    ASSERT_TRUE(layout.connect(entrance, 0, a));
    ASSERT_TRUE(layout.connect(a, 1, b));
    ASSERT_TRUE(layout.connect(b, 1, c));
    // The door that faces a room but does not stand against it is left alone.
    EXPECT_FALSE(layout.reopenDoor(*a, 1, *c));
    EXPECT_TRUE(c->joined[0]);

    layout.removeRoom(*b);
    ASSERT_EQ(layout.rooms().size(), 2u);
    EXPECT_EQ(layout.rooms()[0], a);
    EXPECT_EQ(layout.rooms()[1], c);
    EXPECT_FALSE(a->joined[1]);
    EXPECT_FALSE(c->joined[0]);
    EXPECT_TRUE(a->joined[0]);
    // Open doors draw red, joined ones cyan, over the rooms' layout cuts.
    const amb::Image image = layout.renderImage();
    EXPECT_EQ(image.width(), 9 + 6);
    EXPECT_EQ(image.height(), 16 + 4);
    EXPECT_EQ(image.getpixel(9 + 2, 8), donjon_colors::joinedDoor);
    EXPECT_EQ(image.getpixel(9 + 2, 11), donjon_colors::openDoor);
    EXPECT_EQ(image.getpixel(9 + 2, 16), donjon_colors::openDoor);
    EXPECT_EQ(image.getpixel(9 + 1, 9), donjon_colors::wallOnly);
    EXPECT_EQ(image.getpixel(0, 0), 0u);
}

TEST_F(Corridor, AFinishedLayoutAnswersItsRectangles)
{
    addRoom(layout, DonjonRoomTemplate::exit, 0, 4, 3, "T");
    layout.setBounds(0, 10, 20, 40);
    // One room asked for: the entrance alone, then its exit below it.
    ASSERT_TRUE(layout.tryGenerate(1));
    ASSERT_EQ(layout.rooms().size(), 2u);
    const DonjonRoom& entrance = *layout.rooms()[0];
    const DonjonRoom& exit = *layout.rooms()[1];
    EXPECT_EQ(std::make_pair(entrance.x, entrance.y), std::make_pair(8, 7));
    EXPECT_EQ(std::make_pair(exit.x, exit.y), std::make_pair(8, 10));
    EXPECT_EQ(layout.anchorPosition().x, 8.0f);
    EXPECT_EQ(layout.anchorPosition().y, 7.0f);
    const std::vector<amb::Rect> rects = layout.rects();
    ASSERT_EQ(rects.size(), 3u);
    // All rooms at positive coordinates: the bounding rectangle still starts at the origin.
    EXPECT_EQ(
        std::vector<float>({rects[0].x1, rects[0].y1, rects[0].x2, rects[0].y2}), std::vector<float>({0, 0, 12, 13}));
    EXPECT_EQ(
        std::vector<float>({rects[2].x1, rects[2].y1, rects[2].x2, rects[2].y2}), std::vector<float>({8, 10, 12, 13}));
    EXPECT_EQ(layout.spawnPictures().size(), 2u);
}

TEST(TemplatesByLevel, MiddleRoomsGoToTheirLevelByDeadEndOrNot)
{
    DonjonLayout layout;
    addRoom(layout, DonjonRoomTemplate::entrance, 0, 4, 3, "B");
    addRoom(layout, DonjonRoomTemplate::middle, 2, 4, 3, "T");
    addRoom(layout, DonjonRoomTemplate::middle, 0, 4, 3, "TB");
    addRoom(layout, DonjonRoomTemplate::exit, 0, 4, 3, "T");
    addRoom(layout, DonjonRoomTemplate::middle, 2, 4, 3, "LR");
    addRoom(layout, DonjonRoomTemplate::middle, 0, 4, 3, "B");
    EXPECT_EQ(layout.templatesByLevel(false), (std::vector<std::vector<int>>{{2}, {}, {4}}));
    EXPECT_EQ(layout.templatesByLevel(true), (std::vector<std::vector<int>>{{5}, {}, {1}}));
}

TEST(BoundedAttempts, RoomsThatCanNeverMakeALayoutGiveUp)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::string>> rooms; // kind, doors
        int bottom;                                     // bounds: rows 10 to bottom
        int attempts;
    };
    const Case cases[] = {
        {"no room takes the entrance's door", {{0, "B"}, {1, "T"}, {2, "LR"}, {2, "L"}}, 200, 50},
        {"bounds too small for the rooms asked", {{0, "B"}, {1, "T"}, {2, "TB"}, {2, "T"}}, 30, 50},
        {"no exit can be joined", {{0, "B"}, {1, "L"}, {2, "TB"}, {2, "T"}}, 200, 50},
        {"no exit room at all", {{0, "B"}, {2, "TB"}, {2, "T"}}, 200, 0},
        {"no entrance room at all", {{1, "T"}, {2, "TB"}, {2, "T"}}, 200, 0},
    };
    for (const Case& c : cases) {
        DonjonLayout layout;
        for (const auto& [kind, doors] : c.rooms)
            addRoom(layout, kind, 0, 6, 4, doors);
        layout.setBounds(0, 10, 60, c.bottom);
        amb::srand(5);
        EXPECT_FALSE(layout.generate(dungeonRooms, 50)) << c.what;
        EXPECT_EQ(layout.attemptsMade(), c.attempts) << c.what;
        EXPECT_TRUE(layout.rooms().empty()) << c.what;
    }
    // The default bound ends as well.
    DonjonLayout layout;
    for (const auto& [kind, doors] : cases[1].rooms)
        addRoom(layout, kind, 0, 6, 4, doors);
    layout.setBounds(0, 10, 60, 30);
    EXPECT_FALSE(layout.generate(dungeonRooms));
    EXPECT_EQ(layout.attemptsMade(), DonjonLayout::defaultAttempts);
}

// Rooms of 4 x 3 tiles with doors in the middle of the listed sides; every
// door fits every door on the opposite side.
TEST(Growth, ARoomWhoseDoorTakesNoRoomIsRemovedAndItsParentsDoorReopens)
{
    DonjonLayout layout;
    addRoom(layout, DonjonRoomTemplate::entrance, 0, 4, 3, "B");
    addRoom(layout, DonjonRoomTemplate::middle, 0, 4, 3, "TR"); // nothing joins its right door
    addRoom(layout, DonjonRoomTemplate::exit, 0, 4, 3, "T");
    layout.setBounds(0, 10, 40, 40);
    // The hall under the entrance goes, and the exit takes its place; two
    // rooms are too few for three asked.
    EXPECT_FALSE(layout.tryGenerate(3));
    ASSERT_EQ(layout.rooms().size(), 2u);
    EXPECT_EQ(layout.templateOf(*layout.rooms()[1]).kind, DonjonRoomTemplate::exit);
    EXPECT_EQ(std::make_pair(layout.rooms()[1]->x, layout.rooms()[1]->y), std::make_pair(18, 10));
}

TEST(DeadEnds, ARoomNoDeadEndClosesGoesAndItsNeighbourGetsOne)
{
    DonjonLayout layout;
    addRoom(layout, DonjonRoomTemplate::entrance, 0, 4, 3, "B");
    addRoom(layout, DonjonRoomTemplate::middle, 0, 4, 3, "TBR");
    addRoom(layout, DonjonRoomTemplate::middle, 0, 4, 3, "LB"); // no dead end closes its bottom door
    addRoom(layout, DonjonRoomTemplate::exit, 0, 4, 3, "T");
    addRoom(layout, DonjonRoomTemplate::middle, 0, 4, 3, "L"); // the only dead end
    layout.setBounds(0, 10, 40, 40);
    // Grown: entrance, a hall under it, a second hall under that and the
    // "LB" room right of the first hall. The exit goes under the second hall;
    // the "LB" room cannot be closed, goes, and a dead end takes its place.
    ASSERT_TRUE(layout.tryGenerate(4));
    EXPECT_EQ(layoutFaults(layout, 4, {0, 10, 40, 40}), "");
    std::vector<std::array<int, 3>> rooms;
    for (const RoomPtr& r : layout.rooms())
        rooms.push_back({r->templateIndex, r->x, r->y});
    EXPECT_EQ(rooms,
        (std::vector<std::array<int, 3>>{{0, 18, 7}, {1, 18, 10}, {1, 18, 13}, {3, 18, 16}, {4, 22, 13}, {4, 22, 10}}));
}
