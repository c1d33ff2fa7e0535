// Dungeon room pictures: for each entry a layout picture (room frames, walls,
// doors, shapes) and its tile, object and spawn companions, pixel for pixel.
// Rooms are walled on their own edges (rooms are joined edge to edge), doors
// are 4 tiles long in the middle of a side, and every door fits every opposite one.
#include "defs.h"

#include <string>
#include <vector>

namespace assetgen {

namespace {

const Rgba kRed = rgba(255, 0, 0), kGreen = rgba(0, 255, 0), kRing = rgba(68, 36, 52), kDoor = rgba(200, 160, 80);
const Rgba kSolid = rgba(255, 255, 255), kOpen = rgba(0, 0, 0);
// Tile colours.
const Rgba kBrick = rgba(100, 100, 100), kCracked = rgba(140, 120, 100), kStoneBricks = rgba(140, 140, 146);
// Object colours.
const Rgba kTorch = rgba(200, 150, 0), kSarcophagus = rgba(100, 50, 0), kUrn = rgba(140, 70, 20),
           kDart = rgba(60, 40, 200), kDartLeft = rgba(61, 40, 200), kSpikes = rgba(200, 40, 40),
           kPressure = rgba(220, 80, 40), kFire = rgba(240, 100, 0), kFireLeft = rgba(241, 100, 0),
           kRingTrap = rgba(180, 60, 200), kPlatform = rgba(40, 200, 40), kBanner = rgba(150, 100, 250),
           kBones = rgba(180, 180, 40), kShrine = rgba(120, 200, 160), kLantern = rgba(250, 200, 120);
// Spawn colours.
const Rgba kSkeleton = rgba(0, 0, 200), kSpirit = rgba(0, 200, 200), kZombie = rgba(100, 0, 200),
           kGolem = rgba(200, 0, 200);

struct Pictures {
    Canvas layout, tiles, objects, spawns;
    Pictures(int w, int h) : layout(w, h), tiles(w, h), objects(w, h), spawns(w, h) {}
};

enum class Kind { Entrance, Vault, Hall, GolemHall };

struct Room {
    int w, h;
    std::string doors; // letters T B L R
    int level;
    int variant;
    Kind kind;
    bool has(char c) const { return doors.find(c) != std::string::npos; }
};

void stamp(Pictures& p, int mx, int my, const Room& r)
{
    const int w = r.w, h = r.h;
    // Frame markers and ring.
    p.layout.put(mx, my, kRed);
    p.layout.put(mx + w + 3, my, kGreen);
    p.layout.put(mx, my + h + 3, kGreen);
    for (int x = mx + 1; x <= mx + w + 2; ++x)
        p.layout.put(x, my + 1, kRing), p.layout.put(x, my + h + 2, kRing);
    for (int y = my + 1; y <= my + h + 2; ++y)
        p.layout.put(mx + 1, y, kRing), p.layout.put(mx + w + 2, y, kRing);
    const int dc0 = w / 2 - 2, dr0 = 7; // door columns dc0..dc0+3, door rows 7..10
    auto ix = [&](int x) { return mx + 2 + x; };
    auto iy = [&](int y) { return my + 2 + y; };
    for (int k = 0; k < 4; ++k) {
        if (r.has('T'))
            p.layout.put(ix(dc0 + k), my + 1, kDoor);
        if (r.has('B'))
            p.layout.put(ix(dc0 + k), my + h + 2, kDoor);
        if (r.has('L'))
            p.layout.put(mx + 1, iy(dr0 + k), kDoor);
        if (r.has('R'))
            p.layout.put(mx + w + 2, iy(dr0 + k), kDoor);
    }
    // Outer colour beside each run's last pixel.
    if (r.has('T'))
        p.layout.put(ix(dc0 + 3), my, kDoor);
    if (r.has('B'))
        p.layout.put(ix(dc0 + 3), my + h + 3, kDoor);
    if (r.has('L'))
        p.layout.put(mx, iy(dr0 + 3), kDoor);
    if (r.has('R'))
        p.layout.put(mx + w + 3, iy(dr0 + 3), kDoor);

    // Interior: solid edges (the walls between joined rooms), open inside; the
    // cells behind each door stay open.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            bool doorCell = (y == 0 && r.has('T') && x >= dc0 && x < dc0 + 4) ||
                (y == h - 1 && r.has('B') && x >= dc0 && x < dc0 + 4) ||
                (x == 0 && r.has('L') && y >= dr0 && y < dr0 + 4) ||
                (x == w - 1 && r.has('R') && y >= dr0 && y < dr0 + 4);
            p.layout.put(ix(x), iy(y), edge && !doorCell ? kSolid : kOpen);
            p.tiles.put(ix(x), iy(y), kBrick);
        }
    // Ramps in the floor corners where no side door needs the space.
    if (r.kind == Kind::Hall || r.kind == Kind::GolemHall) {
        if (!r.has('L'))
            p.layout.put(ix(1), iy(h - 2), rgba(37, 0, 38));
        if (!r.has('R'))
            p.layout.put(ix(w - 2), iy(h - 2), rgba(36, 0, 38));
        // A stone-brick band behind the middle of the room, cracked bricks
        // (breakable) in the ceiling of deeper halls.
        for (int x = 2; x < w - 2; ++x)
            p.tiles.put(ix(x), iy(4), kStoneBricks);
        if (r.level >= 1)
            for (int x = 2; x < 4; ++x)
                p.tiles.put(ix(x), iy(0), kCracked);
    }
    auto obj = [&](int x, int y, Rgba c) { p.objects.put(ix(x), iy(y), c); };
    auto spawn = [&](int x, int y, Rgba c) { p.spawns.put(ix(x), iy(y), c); };
    // Climbing platforms under a top door and over a bottom door.
    for (int k = 0; k < 4; ++k) {
        if (r.has('T'))
            for (int y = 2; y < h - 1; y += 3)
                obj(dc0 + k, y, kPlatform);
        if (r.has('B'))
            obj(dc0 + k, h - 1, kPlatform);
    }
    const int floor = h - 2; // the row just above the floor
    obj(3, 3, kTorch);
    obj(w - 4, 3, kTorch);
    switch (r.kind) {
    case Kind::Entrance:
        obj(4, 1, kBanner);
        obj(w - 5, 1, kBanner);
        obj(2, floor, kUrn);
        break;
    case Kind::Vault:
        obj(1, floor, kSarcophagus);
        obj(w - 3, floor, kSarcophagus);
        obj(3, floor, kUrn);
        obj(w - 4, floor, kUrn);
        obj(4, floor, kShrine);
        spawn(10, floor - 2, kSkeleton);
        break;
    case Kind::GolemHall:
        obj(w / 2 - 6, 3, kTorch);
        obj(w / 2 + 5, 3, kTorch);
        obj(5, 1, kLantern);
        obj(w - 6, 1, kLantern);
        obj(3, floor, kBones);
        obj(w - 4, floor, kBones);
        spawn(w / 2 - 1, floor - 2, kGolem);
        break;
    case Kind::Hall: {
        obj(2, floor, kUrn);
        obj(12, floor, kBones);
        spawn(3, floor - 2, kSkeleton);
        int v = r.variant;
        if (r.level == 0) {
            obj(4, 1, kBanner);
            if (v % 3 == 0)
                obj(10, floor, kSpikes);
            if (v % 2 == 1)
                spawn(10, floor - 2, kSkeleton);
        } else if (r.level == 1) {
            obj(11, floor, kPressure);
            if (v % 2 == 0)
                spawn(10, floor - 2, kSpirit);
            else
                spawn(10, floor - 2, kZombie);
            if (v == 5)
                obj(4, floor, kShrine);
        } else {
            obj(4, 1, kLantern);
            if (!r.has('T'))
                obj(11, 1, kRingTrap);
            spawn(10, floor - 2, kSpirit);
        }
        // Wall traps on a side without a door.
        if (r.level >= 1 && !r.has('L'))
            obj(1, 8, v % 2 ? kFire : kDart);
        else if (!r.has('R') && v % 2 == 0)
            obj(w - 2, 8, r.level >= 1 ? kFireLeft : kDartLeft);
        break;
    }
    }
}

void writeEntry(const std::string& root, const std::string& dir, const std::string& prefix,
    const std::vector<Room>& rooms, int columns)
{
    // Slots of (w + 6) x (h + 6): the frame and 2 transparent pixels.
    int width = 0, height = 0, x = 0, y = 0, rowH = 0, col = 0;
    std::vector<std::pair<int, int>> at;
    for (const Room& r : rooms) {
        int sw = r.w + 6, sh = r.h + 6;
        if (col == columns || (r.kind == Kind::GolemHall && col != 0)) {
            x = 0, y += rowH, rowH = 0, col = 0;
        }
        at.push_back({x, y});
        x += sw, ++col;
        rowH = std::max(rowH, sh);
        width = std::max(width, x);
        height = std::max(height, y + rowH);
    }
    Pictures p(width, height);
    for (std::size_t i = 0; i < rooms.size(); ++i)
        stamp(p, at[i].first, at[i].second, rooms[i]);
    writePng(root, dir + "/" + prefix + "_layout.png", p.layout);
    writePng(root, dir + "/" + prefix + "_tiles.png", p.tiles);
    writePng(root, dir + "/" + prefix + "_objects.png", p.objects);
    writePng(root, dir + "/" + prefix + "_spawns.png", p.spawns);
}

} // namespace

void makeDungeonRooms(const std::string& root, const std::string& dir)
{
    writeEntry(root, dir, "entrance", {{16, 12, "B", 0, 0, Kind::Entrance}}, 1);
    std::vector<Room> vaults;
    for (const char* d : {"T", "B", "L", "R"})
        vaults.push_back({16, 12, d, 0, 0, Kind::Vault});
    writeEntry(root, dir, "exit", vaults, 4);
    const char* patterns[15] = {
        "TBLR", "TBL", "TBR", "TLR", "BLR", "LR", "TB", "TR", "BR", "BL", "TL", "T", "B", "L", "R"};
    for (int level = 0; level < 3; ++level) {
        std::vector<Room> halls;
        for (int i = 0; i < 15; ++i)
            halls.push_back({16, 12, patterns[i], level, i, Kind::Hall});
        if (level == 2)
            halls.push_back({32, 12, "LR", 2, 15, Kind::GolemHall});
        writeEntry(root, dir, "crypt" + std::to_string(level), halls, 5);
    }
}

} // namespace assetgen
