// Whole-world generations: the sanity of a generated world, its tile hash for a
// fixed seed (any change to the draws or the tiles shows), and missing names.
#include "core/random.h"
#include "terra/generation/terrainProfile.h"
#include "terra/regionGrid.h"
#include "terra/world.h"
#include "worldgenFixture.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace terra;

namespace {

constexpr int W = 2816;
constexpr int H = 2048;
constexpr std::uint16_t rock = 5, sand = 6, snow = 7, dirt = 8;

std::uint64_t tileHash(const World& world)
{
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint32_t cy = 0; cy < world.chunksY(); ++cy)
        for (std::uint32_t cx = 0; cx < world.chunksX(); ++cx) {
            const Chunk* chunk = world.chunkAt(static_cast<int>(cx), static_cast<int>(cy));
            const auto* bytes = reinterpret_cast<const unsigned char*>(chunk->tiles.data());
            for (std::size_t i = 0; i < chunk->tiles.size() * sizeof(Tile); ++i)
                h = (h ^ bytes[i]) * 1099511628211ull;
        }
    return h;
}

// The first row with a front block, or H.
int surfaceRow(const World& world, int x)
{
    int y = 0;
    while (y < H && world.tileAt(x, y).frontId == 0)
        ++y;
    return y;
}

} // namespace

TEST(WorldGeneration, FixedSeedWorldIsSoundAndHashesToItsCheckedInValue)
{
    worldgenTest::loadTerrainBlocks();
    BiomeDefinition plains;
    plains.areaRect = amb::Rect(0.25f, 0.5f, 0.5f, 1.0f);
    StaticContainer<BiomeDefinition>::_elements.push_back(plains);

    World world;
    RegionGrid grid(0, 0);
    const std::uint32_t seed = 20261214u;
    generateWorld(world, grid, seed, GenerationSteps::terrainOnly);

    ASSERT_EQ(world.columns(), W);
    ASSERT_EQ(world.rows(), H);
    EXPECT_EQ(grid.regionsWide(), 22);
    EXPECT_EQ(grid.regionsHigh(), 16);
    const amb::Rect area = StaticContainer<BiomeDefinition>::_elements[0].area();
    EXPECT_EQ(area.x1, 704.0f);
    EXPECT_EQ(area.y1, 1024.0f);
    EXPECT_EQ(area.x2, 1408.0f);
    EXPECT_EQ(area.y2, 2048.0f);

    // The same seed gives the same profile: the surface row h of every column.
    const TerrainProfile profile(W, H, 5.5f, seed);
    const int hitPoints[] = {0, 0, 0, 0, 0, 300 & 255, 40, 20, 30};
    long openBelowCrust = 0, snowRegionDirt = 0;
    int pitColumns = 0;
    for (int x = 0; x < W; ++x) {
        const int h = profile.heightAt(x);
        const int s = surfaceRow(world, x);
        ASSERT_LT(s, H - 100) << "column " << x << " has no surface";
        // Slopes reach at most three rows above a column's surface.
        for (int y = 0; y < h - 3; ++y) {
            const Tile& t = world.tileAt(x, y);
            ASSERT_TRUE(t.frontId == 0 && t.backId == 0 && t.backShape == fullSquareShape && t.health == 0)
                << x << "," << y << " is sky";
        }
        // Only the surface pits open the crust.
        pitColumns += world.tileAt(x, h).frontId == 0;
        for (int y = 0; y < H; ++y) {
            const Tile& t = world.tileAt(x, y);
            ASSERT_LE(t.frontId, 8);
            ASSERT_LE(t.backId, 8);
            // Open cells are full squares without block; slopes always have one.
            if (t.frontId == 0) {
                ASSERT_EQ(t.frontShape, fullSquareShape) << x << "," << y;
            }
            if (x == 0 || y == 0 || x == W - 1 || y == H - 1) {
                ASSERT_EQ(t.frontShape, fullSquareShape) << "border " << x << "," << y;
            }
            const std::uint16_t id = t.frontId != 0 ? t.frontId : t.backId;
            const float fill = t.frontId != 0 ? t.frontFill() : t.backFill();
            ASSERT_EQ(t.health, id == 0 ? 0 : static_cast<int>(hitPoints[id] * static_cast<double>(fill)))
                << x << "," << y;
            if (y > s + 120) {
                openBelowCrust += t.frontId == 0;
                if (t.frontId == 0) {
                    // Deep caves have rock walls, or dirt where a pocket crossed them.
                    ASSERT_TRUE(t.backId == rock || t.backId == dirt) << x << "," << y;
                }
                if (x < 1408 && t.frontId == dirt)
                    ++snowRegionDirt;
            }
        }
    }
    // Caves open a fair share of the underground; dirt pockets reach under the snow.
    EXPECT_GT(openBelowCrust, static_cast<long>(W) * H / 50);
    EXPECT_GT(snowRegionDirt, 10000);
    EXPECT_GT(pitColumns, 0);
    EXPECT_LT(pitColumns, 15 * 24);
    EXPECT_EQ(world.tileAt(0, surfaceRow(world, 0)).frontId, snow);
    EXPECT_EQ(world.tileAt(W - 1, surfaceRow(world, W - 1)).frontId, sand);

    EXPECT_EQ(tileHash(world), 14388286599093681828ull) << "the tiles of a fixed seed changed: draws or steps moved";
}

TEST(WorldGeneration, MissingBlockNamesStillFinishWithAnEmptyWorld)
{
    worldgenTest::loadBlocks({{"hv_block_granite", 50}});
    World world;
    RegionGrid grid(0, 0);
    generateWorld(world, grid, 3u, GenerationSteps::terrainOnly);
    ASSERT_EQ(world.columns(), W);
    bool slopes = false;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const Tile& t = world.tileAt(x, y);
            ASSERT_EQ(t.frontId, 0);
            ASSERT_EQ(t.backId, 0);
            ASSERT_EQ(t.health, 0);
            slopes = slopes || t.frontShape != fullSquareShape;
        }
    EXPECT_TRUE(slopes); // the shapes are still chosen
}
