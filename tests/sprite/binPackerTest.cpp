// Rectangle packing: atlas sizes from the doubling rule, no overlaps, limits.
#include "sprite/binPacker.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using amb::BinPacker;
using amb::PackRect;

// Positions start at 0; ids follow the given order from 0.
std::vector<PackRect> rects(std::initializer_list<std::pair<int, int>> sizes)
{
    std::vector<PackRect> out;
    int id = 0;
    for (auto [w, h] : sizes)
        out.push_back({0, 0, w, h, id++});
    return out;
}

// Edges are half-open, so rectangles that only touch do not overlap.
bool overlap(const PackRect& a, const PackRect& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Checks that each rectangle lies inside the atlas and that no pair overlaps, comparing every
// pair.
void expectInsideAndDisjoint(const std::vector<PackRect>& list, int width, int height)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_GE(list[i].x, 0);
        EXPECT_GE(list[i].y, 0);
        EXPECT_LE(list[i].x + list[i].w, width);
        EXPECT_LE(list[i].y + list[i].h, height);
        for (std::size_t j = i + 1; j < list.size(); ++j)
            EXPECT_FALSE(overlap(list[i], list[j])) << list[i].id << " and " << list[j].id;
    }
}

TEST(BinPacker, AtlasSizeFollowsTheDoublingRule)
{
    const struct {
        std::vector<PackRect> list;
        int width, height;
    } cases[] = {
        {rects({{40, 20}}), 64, 32},
        // 32 by 32 holds one; the width doubles first.
        {rects({{32, 32}, {32, 32}}), 64, 32},
        {rects({{32, 32}, {32, 32}, {32, 32}}), 64, 64},
        {rects({{16, 16}, {16, 16}, {16, 16}, {16, 16}, {16, 16}}), 64, 32},
        {rects({{1, 1}}), 1, 1},
        {{}, 0, 0},
    };
    // Each case is copied so pack can write positions into its own list.
    for (auto c : cases) {
        BinPacker packer;
        packer.setMaxSize(2048, 2048);
        ASSERT_TRUE(packer.pack(c.list));
        EXPECT_EQ(packer.width(), c.width) << c.list.size();
        EXPECT_EQ(packer.height(), c.height) << c.list.size();
        expectInsideAndDisjoint(c.list, packer.width(), packer.height());
    }
}

TEST(BinPacker, SplitsAlongTheLargerLeftover)
{
    // 40 by 20 in 64 by 32: dw 24 > dh 12, so the leaf splits into a 40-wide
    // column and the rest; the 24 by 32 rectangle then takes the rest exactly.
    std::vector<PackRect> list = rects({{40, 20}, {24, 32}});
    BinPacker packer;
    ASSERT_TRUE(packer.pack(list));
    EXPECT_EQ(packer.width(), 64);
    EXPECT_EQ(packer.height(), 32);
    for (const PackRect& r : list) {
        if (r.id == 0) {
            EXPECT_EQ(r.x, 0);
            EXPECT_EQ(r.y, 0);
        } else {
            EXPECT_EQ(r.x, 40);
            EXPECT_EQ(r.y, 0);
        }
    }
}

TEST(BinPacker, LimitAppliesToEachRectangleNotToTheArea)
{
    // At 3000 wide this exceeds the 2048 limit. With the limit cleared, the width reaches 4096.
    std::vector<PackRect> wide = rects({{3000, 10}});
    BinPacker packer;
    packer.setMaxSize(2048, 2048);
    EXPECT_FALSE(packer.pack(wide));
    packer.clearMaxSize();
    EXPECT_TRUE(packer.pack(wide));
    EXPECT_EQ(packer.width(), 4096);

    // 100 frames of 512 by 512 cover more than 2048 by 2048.
    std::vector<PackRect> many;
    for (int i = 0; i < 100; ++i)
        many.push_back({0, 0, 512, 512, i});
    packer.setMaxSize(2048, 2048);
    ASSERT_TRUE(packer.pack(many));
    // 100 frames of 512 by 512 cover 26214400 pixels against 4194304 for 2048 by 2048, yet packing
    // succeeds because only single sizes are checked.
    EXPECT_GT(static_cast<long>(packer.width()) * packer.height(), 2048L * 2048L);
    expectInsideAndDisjoint(many, packer.width(), packer.height());
}

TEST(BinPacker, DegenerateSizesEndInsteadOfLooping)
{
    // Empty rectangles would otherwise double a zero-sized area forever.
    std::vector<PackRect> empty = rects({{0, 0}, {0, 0}});
    BinPacker packer;
    EXPECT_TRUE(packer.pack(empty));
    std::vector<PackRect> negative = rects({{-5, 10}});
    // A negative width makes pack fail instead of running on.
    EXPECT_FALSE(packer.pack(negative));
}

TEST(BinPacker, MixedSizesNeverOverlap)
{
    std::vector<PackRect> list;
    // A fixed-seed linear congruential generator, so the 400 sizes are the same on every run;
    // unsigned arithmetic wraps modulo 2^32.
    unsigned seed = 12345;
    for (int i = 0; i < 400; ++i) {
        seed = seed * 1103515245u + 12345u;
        // Bits from 16 up, taken modulo 90 plus 1, give widths from 1 to 90; heights are made the
        // same way.
        const int w = 1 + static_cast<int>((seed >> 16) % 90);
        seed = seed * 1103515245u + 12345u;
        const int h = 1 + static_cast<int>((seed >> 16) % 90);
        list.push_back({0, 0, w, h, i});
    }
    BinPacker packer;
    ASSERT_TRUE(packer.pack(list));
    expectInsideAndDisjoint(list, packer.width(), packer.height());
}

} // namespace
