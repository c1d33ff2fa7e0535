// The dungeon room pictures read back the way the dungeon generator reads them:
// frames from the red and green markers, doors from the ring, and every room
// usable (doors that fit, open cells behind them, room to stand at spawns).
#include "defs.h"
#include "image/image.h"
#include "tempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Packs the channels with red in the lowest byte and alpha in the highest, the order getpixel
// results are compared in here; word(255, 0, 0) is 0xFF0000FF.
constexpr std::uint32_t word(int r, int g, int b, int a = 255)
{
    return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b) << 16 |
        static_cast<std::uint32_t>(a) << 24;
}
// Every match against these colours is exact, alpha included, so a pixel that differs in any
// channel, such as a transparent black, is neither open nor wall.
const std::uint32_t kRed = word(255, 0, 0), kGreen = word(0, 255, 0), kWall = word(68, 36, 52), kOpen = word(0, 0, 0);

// A run of non-wall ring pixels. side uses the 1 to 4 codes listed in readFrames, position counts
// from the first interior cell of that side, colour is the ring pixel where the run starts, and
// outer is the pixel one step further out at the run's last cell.
struct Door {
    int side, position, length;
    std::uint32_t colour, outer;
};

// (mx, my) is the red marker; the ring lies one pixel in from it and the w by h interior starts
// two pixels in.
struct Frame {
    int mx, my, w, h;
    std::vector<Door> doors;
};

// Scans rows top to bottom for red markers. Each marker yields a frame whose size comes from the
// distances to the next green pixel on its row and on its column, and whose doors come from
// walking the four ring sides.
std::vector<Frame> readFrames(const amb::Image& img)
{
    std::vector<Frame> out;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (img.getpixel(x, y) != kRed)
                continue;
            int rx = x + 1, by = y + 1;
            // If no green pixel turns up, the search stops at the image edge and the size is then
            // taken from the edge.
            while (rx < img.width() && img.getpixel(rx, y) != kGreen)
                ++rx;
            while (by < img.height() && img.getpixel(x, by) != kGreen)
                ++by;
            // The marker, the ring and the green column take three pixels of the distance: red at
            // x = 10 and green at rx = 20 give w = 7, interior columns 12 to 18, and the right
            // ring at column 19.
            Frame f{x, y, rx - x - 3, by - y - 3, {}};
            // Sides in the reader's order: top 3, bottom 4, left 1, right 2.
            auto walk = [&](int side, int n, auto pixel, auto outer) {
                int start = -1;
                std::uint32_t colour = 0;
                for (int i = 0; i < n; ++i) {
                    std::uint32_t p = pixel(i);
                    // A run starts at the first non-wall pixel and ends at the first pixel of any
                    // other colour, wall or not.
                    if (start < 0 && p != kWall) {
                        start = i;
                        colour = p;
                    } else if (start >= 0 && p != colour) {
                        // A run that starts at 3 and closes at i = 7 has length 4, and its outer
                        // pixel is taken at 6.
                        f.doors.push_back({side, start, i - start, colour, outer(i - 1)});
                        start = -1;
                    }
                }
            };
            int w = f.w, h = f.h;
            // Top side: the ring row is y + 1 and its outer row is the marker row y. The other
            // sides mirror this, so the bottom and right outer lines fall on the green markers'
            // row and column.
            walk(
                3, w, [&](int i) { return img.getpixel(x + 2 + i, y + 1); },
                [&](int i) { return img.getpixel(x + 2 + i, y); });
            walk(
                4, w, [&](int i) { return img.getpixel(x + 2 + i, y + h + 2); },
                [&](int i) { return img.getpixel(x + 2 + i, y + h + 3); });
            walk(
                1, h, [&](int i) { return img.getpixel(x + 1, y + 2 + i); },
                [&](int i) { return img.getpixel(x, y + 2 + i); });
            walk(
                2, h, [&](int i) { return img.getpixel(x + w + 2, y + 2 + i); },
                [&](int i) { return img.getpixel(x + w + 3, y + 2 + i); });
            out.push_back(f);
        }
    return out;
}

// x and y are interior coordinates of the frame, turned into image coordinates by the two-pixel
// offset.
bool open(const amb::Image& layout, const Frame& f, int x, int y)
{
    return layout.getpixel(f.mx + 2 + x, f.my + 2 + y) == kOpen;
}

} // namespace

TEST(DungeonRooms, FramesDoorsAndSpawnsAreUsable)
{
    const amb::test::TempDir scratch;
    const fs::path out = scratch.path();
    assetgen::makeDungeonRooms(out.string(), "rooms");
    const char* entries[] = {"entrance", "exit", "crypt0", "crypt1", "crypt2"};
    for (const char* e : entries) {
        // Each entry has five pictures sharing one base name. Layout and spawns are read in full;
        // the other pictures are read only for their size.
        std::string base = (out / "rooms" / e).string();
        amb::Image layout(base + "_layout.png"), spawns(base + "_spawns.png");
        // The sizes must match because spawn pixels are looked up with coordinates found in the
        // layout.
        for (const char* other : {"_tiles.png", "_objects.png", "_spawns.png"}) {
            amb::Image img(base + other);
            EXPECT_EQ(img.width(), layout.width()) << e << other;
            EXPECT_EQ(img.height(), layout.height()) << e << other;
        }
        std::vector<Frame> frames = readFrames(layout);
        ASSERT_FALSE(frames.empty()) << e;
        // Indexed by side code 1 to 4; slot 0 stays unused.
        int deadEnds[5] = {};
        for (const Frame& f : frames) {
            ASSERT_GT(f.w, 2) << e;
            ASSERT_GT(f.h, 2) << e;
            ASSERT_FALSE(f.doors.empty()) << e << " room at " << f.mx << "," << f.my;
            for (const Door& d : f.doors) {
                EXPECT_EQ(d.length, 4) << e;
                // One colour pair for every door, so any door fits any opposite one.
                EXPECT_EQ(d.colour, d.outer) << e;
                EXPECT_EQ(d.colour, f.doors[0].colour) << e;
                for (int k = 0; k < d.length; ++k) {
                    int p = d.position + k;
                    // Turns a door offset into an interior cell: a right-side door at position 3
                    // covers cells (w - 1, 3) to (w - 1, 6).
                    int x = d.side == 1 ? 0 : d.side == 2 ? f.w - 1 : p;
                    int y = d.side == 3 ? 0 : d.side == 4 ? f.h - 1 : p;
                    EXPECT_TRUE(open(layout, f, x, y)) << e << " door cell " << x << "," << y << " is blocked";
                }
            }
            // A room with a single door counts as a dead end toward that door's side.
            if (f.doors.size() == 1)
                ++deadEnds[f.doors[0].side];
            // A spawn pixel is the top-left of 2 x 3 open cells standing on solid floor.
            for (int y = 0; y < f.h; ++y)
                for (int x = 0; x < f.w; ++x) {
                    // A pixel whose top byte, the alpha in word()'s order, is zero marks no spawn.
                    if ((spawns.getpixel(f.mx + 2 + x, f.my + 2 + y) >> 24) == 0)
                        continue;
                    for (int j = 0; j < 3; ++j)
                        for (int i = 0; i < 2; ++i)
                            EXPECT_TRUE(open(layout, f, x + i, y + j)) << e << " spawn at " << x << "," << y;
                    // The cell right under the three rows must not be open.
                    EXPECT_FALSE(open(layout, f, x, y + 3)) << e << " spawn at " << x << "," << y << " has no floor";
                }
        }
        // Pure red only marks frames.
        int reds = 0;
        for (int y = 0; y < layout.height(); ++y)
            for (int x = 0; x < layout.width(); ++x)
                reds += layout.getpixel(x, y) == kRed;
        EXPECT_EQ(reds, static_cast<int>(frames.size())) << e;
        // rfind from position 0 tests only the prefix, so crypt0 to crypt2 get the extra checks
        // and entrance and exit do not.
        if (std::string(e).rfind("crypt", 0) == 0) {
            // Each level needs a dead end for every side and rooms to grow through.
            for (int side = 1; side <= 4; ++side)
                EXPECT_GE(deadEnds[side], 1) << e << " side " << side;
            EXPECT_GT(frames.size(), 4u + 2u) << e;
        }
    }
}
