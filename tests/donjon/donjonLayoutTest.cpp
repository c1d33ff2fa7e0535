// Layout generation: the shipped crypt rooms over many seeds, joins and door
// reopening on hand-made rooms, candidate levels, determinism and the bound on
// attempts for a room set that can never succeed.
#include "donjonFixture.h"

#include "core/random.h"

#include <gtest/gtest.h>

#include <algorithm>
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
std::string layoutFaults(const DonjonLayout& layout, int target)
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
            (r.x < 0 || r.y < 48 || r.x + t.width > 640 || r.y + t.height > 320))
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
