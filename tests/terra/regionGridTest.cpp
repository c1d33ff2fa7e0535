// Overlay grid: cell records, editing, the stored ore block and its reading
// from damaged data, and the ore remapping after a load.
#include "assets_api/groundDefinition.h"
#include "assets_api/oreDefinition.h"
#include "assets_api/staticContainer.h"
#include "stream/streamData.h"
#include "terra/regionGrid.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace terra;

namespace {

struct RegionGridTest : ::testing::Test {
    void SetUp() override
    {
        // Ore 0 has 40 hit points, ore 1 70000 (kept in 16 bits), ore 2 5.
        for (int hp : {40, 70000, 5})
            StaticContainer<OreDefinition>::_elements.push_back(OreDefinition{hp});
        StaticContainer<GroundDefinition>::_elements.resize(3);
        grid.resize(22, 16);
    }
    void TearDown() override
    {
        StaticContainer<OreDefinition>::_elements.clear();
        StaticContainer<GroundDefinition>::_elements.clear();
    }

    std::vector<char> stored(const RegionGrid& g) const
    {
        amb::StreamData out;
        g.write(out);
        return std::vector<char>(out.data(), out.data() + out.size());
    }

    RegionGrid grid{0, 0};
};

bool sameGround(const GroundTile& a, const GroundTile& b)
{
    return a.x == b.x && a.y == b.y && a.groundIndex == b.groundIndex && a.sides == b.sides;
}

bool sameOre(const OreTile& a, const OreTile& b)
{
    return a.oreIndex == b.oreIndex && a.x == b.x && a.y == b.y && a.hitPoints == b.hitPoints;
}

} // namespace

TEST_F(RegionGridTest, SizingAndRegions)
{
    RegionGrid empty(3, 2);
    EXPECT_EQ(empty.regionAt(0, 0), nullptr);
    EXPECT_FALSE(empty.addGroundTile(10, 10, 1, 1));
    EXPECT_EQ(empty.groundAt(10, 10).hasSides(), false);

    ASSERT_EQ(grid.regionsWide(), 22);
    ASSERT_EQ(grid.regionsHigh(), 16);
    for (auto [rx, ry] : {std::pair{0, 0}, {21, 0}, {0, 15}, {21, 15}, {7, 9}}) {
        const RegionGrid::Region* r = grid.regionAt(rx, ry);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->rx, rx);
        EXPECT_EQ(r->ry, ry);
    }
    EXPECT_EQ(grid.regionAt(22, 0), nullptr);
    EXPECT_EQ(grid.regionAt(0, -1), nullptr);

    // A cell's records live in its region at the region-local place.
    ASSERT_TRUE(grid.addGroundTile(300, 1000, 2, GroundTile::sideTop));
    const RegionGrid::Region* r = grid.regionAt(2, 7);
    ASSERT_EQ(r->grounds.size(), 1u);
    EXPECT_EQ(r->grounds[0].x, 300 - 256);
    EXPECT_EQ(r->grounds[0].y, 1000 - 896);
    // Resizing again starts from empty regions.
    grid.resize(22, 16);
    EXPECT_TRUE(grid.regionAt(2, 7)->grounds.empty());
}

TEST_F(RegionGridTest, Grounds)
{
    EXPECT_TRUE(grid.addGroundTile(5, 6, 1, GroundTile::sideTop | GroundTile::sideRight));
    EXPECT_FALSE(grid.addGroundTile(5, 6, 2, GroundTile::sideLeft));
    EXPECT_EQ(grid.regionAt(0, 0)->grounds.size(), 1u);
    const GroundTile& g = grid.groundAt(5, 6);
    EXPECT_EQ(g.groundIndex, 1);
    EXPECT_TRUE(g.onTop());
    EXPECT_FALSE(g.onBottom());
    EXPECT_FALSE(g.onLeft());
    EXPECT_TRUE(g.onRight());
    EXPECT_TRUE(g.hasSides());
    grid.groundAt(5, 6).clearSides();
    EXPECT_FALSE(grid.groundAt(5, 6).hasSides());

    // The shared empty record takes no writes.
    GroundTile& none = grid.groundAt(7, 7);
    EXPECT_FALSE(none.hasSides());
    none.sides = GroundTile::sideBottom;
    none.groundIndex = 2;
    EXPECT_FALSE(grid.groundAt(100, 100).hasSides());
    EXPECT_EQ(grid.groundAt(-1, 5).groundIndex, 0);

    grid.removeGroundTiles(5, 6);
    EXPECT_TRUE(grid.regionAt(0, 0)->grounds.empty());
    EXPECT_FALSE(grid.addGroundTile(-1, 0, 1, 1));
    EXPECT_FALSE(grid.addGroundTile(2816, 0, 1, 1));
}

TEST_F(RegionGridTest, Ores)
{
    grid.appendOre(130, 4, 0);
    grid.appendOre(130, 4, 2);
    ASSERT_EQ(grid.regionAt(1, 0)->ores.size(), 2u);
    EXPECT_EQ(grid.oreAt(130, 4).oreIndex, 0);
    EXPECT_EQ(grid.oreAt(130, 4).hitPoints, 40);
    EXPECT_EQ(grid.oreAt(130, 4).x, 2);
    EXPECT_TRUE(grid.oreAt(130, 4).hasHitPoints());
    // Digging writes through the first record.
    grid.oreAt(130, 4).hitPoints = 0;
    EXPECT_FALSE(grid.oreAt(130, 4).hasHitPoints());
    EXPECT_TRUE(grid.removeOre(130, 4));
    EXPECT_EQ(grid.oreAt(130, 4).oreIndex, 2);
    EXPECT_TRUE(grid.removeOre(130, 4));
    EXPECT_FALSE(grid.removeOre(130, 4));
    EXPECT_EQ(grid.oreAt(130, 4).oreIndex, -1);

    // Hit points are kept in 16 bits.
    grid.appendOre(0, 0, 1);
    EXPECT_EQ(grid.oreAt(0, 0).hitPoints, 70000 & 0xFFFF);

    // The checked form refuses an occupied cell.
    EXPECT_FALSE(grid.addOre(0, 0, 2));
    EXPECT_TRUE(grid.addOre(1, 0, 2));
    EXPECT_FALSE(grid.addOre(-3, 0, 2));

    // The shared empty record takes no writes.
    OreTile& none = grid.oreAt(50, 50);
    none.oreIndex = 2;
    none.hitPoints = 9;
    const OreTile fresh = grid.oreAt(60, 60);
    EXPECT_EQ(fresh.oreIndex, -1);
    EXPECT_EQ(fresh.hitPoints, 0);

    grid.addGroundTile(1, 1, 1, 1);
    grid.appendOre(1, 1, 0);
    grid.appendOre(1, 1, 0);
    grid.clearArea(0, 0, 2, 2);
    // Every ground and the first ore of each cell go.
    EXPECT_FALSE(grid.groundAt(1, 1).hasSides());
    EXPECT_EQ(grid.regionAt(0, 0)->ores.size(), 1u);
}

TEST_F(RegionGridTest, StoredFormRoundTrip)
{
    grid.addGroundTile(5, 6, 1, 9);
    grid.addGroundTile(2815, 2047, 2, 4);
    grid.appendOre(5, 6, 2);
    grid.appendOre(300, 300, 0);
    grid.appendOre(300, 300, 1);
    grid.regionAt(0, 0)->grounds[0].pad = 77; // not stored
    const std::vector<char> bytes = stored(grid);
    // 352 regions of two counts, two grounds of 5 bytes, three ores of 10.
    EXPECT_EQ(bytes.size(), 352u * 8 + 2 * 5 + 3 * 10);
    // Region (0, 0) comes first: one ground (5, 6, index 1, sides 9), then one ore.
    const unsigned char head[] = {1, 0, 0, 0, 5, 6, 1, 0, 9, 1, 0, 0, 0, 2, 0, 0, 0, 5, 0, 6, 0, 5, 0};
    EXPECT_EQ(0, std::memcmp(bytes.data(), head, sizeof head));

    RegionGrid back(0, 0);
    back.resize(22, 16);
    amb::StreamReader in(bytes);
    EXPECT_TRUE(back.read(in));
    for (int ry = 0; ry < 16; ++ry)
        for (int rx = 0; rx < 22; ++rx) {
            const RegionGrid::Region& a = *grid.regionAt(rx, ry);
            const RegionGrid::Region& b = *back.regionAt(rx, ry);
            ASSERT_EQ(a.grounds.size(), b.grounds.size());
            ASSERT_EQ(a.ores.size(), b.ores.size());
            for (std::size_t i = 0; i < a.grounds.size(); ++i)
                EXPECT_TRUE(sameGround(a.grounds[i], b.grounds[i]));
            for (std::size_t i = 0; i < a.ores.size(); ++i)
                EXPECT_TRUE(sameOre(a.ores[i], b.ores[i]));
        }
    EXPECT_EQ(stored(back), bytes);
}

TEST_F(RegionGridTest, DamagedDataFailsWithoutHarm)
{
    RegionGrid small(0, 0);
    small.resize(2, 1);
    small.addGroundTile(3, 3, 1, 1);
    small.addGroundTile(130, 3, 2, 2);
    small.appendOre(4, 4, 0);
    small.appendOre(131, 4, 2);
    const std::vector<char> bytes = stored(small);

    // Every shorter prefix is refused and leaves only whole records.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        const std::vector<char> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        RegionGrid g(0, 0);
        g.resize(2, 1);
        g.appendOre(10, 10, 0); // replaced by what is read
        amb::StreamReader in(part);
        EXPECT_FALSE(g.read(in)) << n;
        std::size_t records = 0;
        for (int rx = 0; rx < 2; ++rx)
            records += g.regionAt(rx, 0)->grounds.size() + g.regionAt(rx, 0)->ores.size();
        EXPECT_LE(records, 4u);
        EXPECT_EQ(g.oreAt(10, 10).oreIndex, -1);
    }

    // A huge or negative count is refused without allocating for it.
    for (std::int32_t count : {0x7FFFFFFF, -1, -2147483647 - 1}) {
        amb::StreamData out;
        out << static_cast<int>(count) << static_cast<unsigned char>(1) << static_cast<unsigned char>(2);
        const std::vector<char> raw(out.data(), out.data() + out.size());
        RegionGrid g(0, 0);
        g.resize(2, 1);
        amb::StreamReader in(raw);
        EXPECT_FALSE(g.read(in)) << count;
        EXPECT_TRUE(g.regionAt(0, 0)->grounds.empty());
    }

    // A ground naming no ground definition is dropped; the rest is read.
    StaticContainer<GroundDefinition>::_elements.resize(2);
    RegionGrid g(0, 0);
    g.resize(2, 1);
    amb::StreamReader in(bytes);
    EXPECT_FALSE(g.read(in));
    EXPECT_EQ(g.groundAt(3, 3).groundIndex, 1);
    EXPECT_TRUE(g.regionAt(1, 0)->grounds.empty());
    EXPECT_EQ(g.oreAt(131, 4).oreIndex, 2);

    // Slots without a region are written empty and read past.
    RegionGrid slots(2, 1);
    EXPECT_EQ(stored(slots), std::vector<char>(16, 0));
    std::vector<char> followed = bytes;
    followed.insert(followed.end(), {0x34, 0x12, 0, 0});
    amb::StreamReader again(followed);
    EXPECT_FALSE(slots.read(again)); // its ground 2 is still unknown
    EXPECT_EQ(slots.regionAt(0, 0), nullptr);
    int next = 0;
    again >> next;
    EXPECT_EQ(next, 0x1234) << "the data after the block is read next";

    // A reader that already ran out earlier in the file cannot give a whole
    // grid, even where this block's own bytes are all there.
    StaticContainer<GroundDefinition>::_elements.resize(3);
    amb::StreamReader failedBefore(bytes);
    std::vector<char> sink(bytes.size() + 1);
    EXPECT_EQ(failedBefore.read(sink.data(), static_cast<std::uint32_t>(sink.size()), 1), 0u);
    RegionGrid whole(0, 0);
    whole.resize(2, 1);
    EXPECT_FALSE(whole.read(failedBefore));
    EXPECT_EQ(whole.oreAt(131, 4).oreIndex, 2);
    amb::StreamReader fresh(bytes);
    EXPECT_TRUE(whole.read(fresh));
}

TEST_F(RegionGridTest, RemapOres)
{
    grid.appendOre(0, 0, 0);
    grid.appendOre(1, 0, 1);
    grid.appendOre(2, 0, 2);
    grid.regionAt(0, 0)->ores.push_back(OreTile()); // an empty record as stored
    grid.remapOres({2, -1});
    const auto& ores = grid.regionAt(0, 0)->ores;
    ASSERT_EQ(ores.size(), 4u);
    // Mapped: index replaced, everything else kept.
    EXPECT_EQ(ores[0].oreIndex, 2);
    EXPECT_EQ(ores[0].hitPoints, 40);
    EXPECT_EQ(ores[0].x, 0);
    // Mapped to -1, past the table, or empty: the empty record, kept in the list.
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_TRUE(sameOre(ores[i], OreTile())) << i;
}
