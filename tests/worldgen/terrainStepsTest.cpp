// The generation steps on small maps and worlds: worm draws and brush, slope
// shapes at cave corners, sky and crust, layers, slope material, hit points.
#include "core/random.h"
#include "terra/generation/terrainProfile.h"
#include "terra/world.h"
#include "worldgenFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

using namespace terra;

namespace {

// The value of the draw that follows `count` draws after srand(seed).
int drawAfter(std::uint32_t seed, int count)
{
    // Reseeds, discards `count` draws and returns the next one. Tests compare amb::rand() after a
    // step with this to prove the step took exactly `count` draws; for example, drawAfter(5, 2) is
    // the third draw after srand(5).
    amb::srand(seed);
    for (int i = 0; i < count; ++i)
        amb::rand();
    return amb::rand();
}

// Open cells are those equal to 0.
int openCount(const CaveMap& map)
{
    int n = 0;
    for (std::uint8_t c : map)
        n += c == 0;
    return n;
}

} // namespace

TEST(TerrainProfile, ShufflesWithFixedDrawsAndStartsAtTheLeftEdgeHeight)
{
    TerrainProfile a(2816, 2048, 5.5f, 77u);
    // 160 x (two draws per noise) before any worm.
    const int next = amb::rand();
    // Building the profile from seed 77 must consume exactly 640 draws, no more and no fewer.
    EXPECT_EQ(next, drawAfter(77u, 640));
    TerrainProfile b(2816, 2048, 5.5f, 77u);
    EXPECT_EQ(a.heights, b.heights);
    EXPECT_EQ(a.noise1.permutation(), b.noise1.permutation());
    // A seeded permutation must differ from the default-constructed one, showing the shuffle ran.
    EXPECT_NE(a.noise1.permutation(), amb::Simplex1().permutation());
    EXPECT_NE(a.noise2.permutation(), amb::Simplex2().permutation());
    // The left edge blends nothing but 0.15: 2048 x 0.8 x 0.15.
    EXPECT_EQ(a.heightAt(0), 245);
    for (int x = 0; x < 2816; ++x) {
        ASSERT_GE(a.heightAt(x), 0);
        // Every column must leave at least 102.4 rows, 0.05 of 2048, below its surface.
        ASSERT_LT(a.heightAt(x) + 102.4, 2048.0) << "column " << x;
    }
    a.heights[3] = -0.01f;
    // A slightly negative height is clamped to row 0.
    EXPECT_EQ(a.heightAt(3), 0);
}

TEST(Worm, DrawsInTheirOrderAndEmptyWormsOnlyTakeTheStartDraws)
{
    struct Case {
        float radius;
        int length;
        bool vertical;
        int draws;
        int carved;
    };
    // Length 1, radius 10: one 10 x 10 box of draws, then dx (and dy unless vertical).
    const Case cases[] = {
        {0.0f, 10, false, 2, 0},
        {5.0f, 0, false, 2, 0},
        {-1.0f, 5, false, 2, 0},
        {10.0f, 1, false, 104, -1},
        {10.0f, 1, true, 103, -1},
    };
    for (const Case& c : cases) {
        CaveMap map(40 * 40, 1);
        amb::srand(5u);
        // The map starts all solid, so any open cell afterwards was carved by this call.
        generateCaves(map, 40, 40, 20, 20, c.radius, c.length, 0.0f, c.vertical ? 1.0f : 0.0f, c.vertical);
        const int next = amb::rand();
        EXPECT_EQ(next, drawAfter(5u, c.draws)) << c.radius << " " << c.length;
        if (c.carved == 0)
            EXPECT_EQ(openCount(map), 0);
        else
            EXPECT_GT(openCount(map), 0);
    }
}

TEST(Worm, BrushIsAJitteredDiamondInsideItsBox)
{
    // One step of radius 10 from (20, 20): box 15..24, carved when the
    // Manhattan distance is below 5 x (0.85 .. 1.165).
    for (std::uint32_t seed : {1u, 2u, 3u, 99u}) {
        CaveMap map(40 * 40, 1);
        amb::srand(seed);
        generateCaves(map, 40, 40, 20, 20, 10.0f, 1, 0.0f, 0.0f, false);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                const int d = std::abs(x - 20) + std::abs(y - 20);
                const bool inBox = x >= 15 && x < 25 && y >= 15 && y < 25;
                const bool open = map[x + y * 40] == 0;
                // Distance 5 is left unchecked because the jitter may open it or not; 4 and below
                // always lie inside the shortest jittered radius.
                if (!inBox || d >= 6) {
                    EXPECT_FALSE(open) << x << "," << y;
                } else if (d <= 4) {
                    EXPECT_TRUE(open) << x << "," << y;
                }
            }
    }
}

TEST(Worm, ClipsToTheMapAtEveryEdge)
{
    // The map is exactly width x height: a write outside it is an overflow.
    const int w = 30, h = 20;
    // Corner starts and starts wholly outside the map both push the brush box over the edges.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{w - 1, 0}, std::pair{0, h - 1}, std::pair{w - 1, h - 1},
             std::pair{-6, 10}, std::pair{w + 5, -4}}) {
        CaveMap map(static_cast<std::size_t>(w * h), 1);
        amb::srand(11u);
        generateCaves(map, w, h, x, y, 14.0f, 30, 0.0f, 0.0f, false);
        EXPECT_EQ(map.size(), static_cast<std::size_t>(w * h));
    }
    CaveMap map(static_cast<std::size_t>(w * h), 1);
    amb::srand(11u);
    generateCaves(map, w, h, 0, 0, 10.0f, 1, 0.0f, 0.0f, false);
    // With the box clipped at (0, 0), the corner cell still lies within the diamond's radius.
    EXPECT_EQ(map[0], 0); // the corner cell lies in the clipped box's diamond
}

TEST(Worm, PitsGoStraightDownFromAboveTheMap)
{
    for (std::uint32_t seed : {3u, 4u, 5u}) {
        const int w = 200, h = 300;
        CaveMap map(static_cast<std::size_t>(w * h), 1);
        amb::srand(seed);
        // Starting at row -5 above the map, the pit must enter the top row and go straight down.
        generateCaves(map, w, h, 100, -5, 10.0f, 120, 0.0f, 1.0f, true);
        int lowest = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (map[x + y * w] == 0)
                    lowest = y;
        // One row per step down; the width tapers to nothing near the end.
        EXPECT_GT(lowest, 95);
        // About one row per step for 120 steps, less the tapered end, so the lowest open row falls
        // between 96 and 124.
        EXPECT_LT(lowest, 125);
        EXPECT_EQ(map[100 + 0 * w], 0);
    }
}

TEST(Worm, TileWormTurnsBlocksAndWallsIntoItsBlockAndLeavesEmptyTiles)
{
    World world;
    world.resize(1, 1);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            Tile& t = world.tileAt(x, y);
            // Bands: fronts at x < 40, walls at x < 80, and nothing from x = 80 on.
            t.frontId = x < 40 ? 7 : 0;
            t.backId = x < 80 ? 6 : 0;
        }
    amb::srand(9u);
    // Long and wide enough to cross all three bands near row 64.
    carveTileWorm(world, 60, 64, 60.0f, 1, 9, 0, 0.0f, 0.0f, false);
    // Filled front and wall tiles both take the worm's block 9. Empty tiles stay empty, as the x =
    // 60 front and the x = 85 tile show.
    EXPECT_EQ(world.tileAt(35, 64).frontId, 9);
    EXPECT_EQ(world.tileAt(35, 64).backId, 9);
    EXPECT_EQ(world.tileAt(60, 64).frontId, 0);
    EXPECT_EQ(world.tileAt(60, 64).backId, 9);
    EXPECT_EQ(world.tileAt(85, 64).frontId, 0);
    EXPECT_EQ(world.tileAt(85, 64).backId, 0);
    EXPECT_EQ(world.tileAt(0, 0).frontId, 7); // outside the diamond
    // At the world's corner the box is clipped.
    amb::srand(9u);
    // A start on the bottom-left tile of a one-chunk world needs its box clipped on two sides.
    carveTileWorm(world, 0, 127, 20.0f, 5, 9, 0, 0.0f, 0.0f, false);
    EXPECT_EQ(world.tileAt(0, 127).frontId, 9);
}

namespace {

// Worm starts drawn from amb::rand as the passes draw them, some over the map's edges.
WormStart drawTestWorm(int width, int height)
{
    // Four draws in a fixed order: x, length, radius, y. Starts may lie up to 20 tiles outside the
    // map; lengths range from 2 to 121 and radii from 2 to 15.
    WormStart s;
    s.x = amb::rand() % (width + 40) - 20;
    s.length = amb::rand() % 120 + 2;
    s.radius = static_cast<float>(amb::rand() % 14 + 2);
    s.y = amb::rand() % (height + 40) - 20;
    return s;
}

std::vector<Tile> worldTiles(const World& world)
{
    std::vector<Tile> tiles;
    for (int y = 0; y < world.rows(); ++y)
        for (int x = 0; x < world.columns(); ++x)
            tiles.push_back(world.tileAt(x, y));
    return tiles;
}

bool sameTiles(const std::vector<Tile>& a, const std::vector<Tile>& b)
{
    // Only front and wall ids are compared; shapes and health are ignored.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
        [](const Tile& p, const Tile& q) { return p.frontId == q.frontId && p.backId == q.backId; });
}

} // namespace

// Walks run side by side carve what the loop of one worm after the other carves, and leave the
// generator where the loop leaves it, whatever the number of workers.
TEST(Worm, SideBySideWalksCarveAndDrawAsTheLoopDoes)
{
    constexpr int w = 256, h = 192, worms = 400;
    amb::srand(31u);
    CaveMap expected(static_cast<std::size_t>(w) * h, 1);
    for (int i = 0; i < worms; ++i) {
        const WormStart s = drawTestWorm(w, h);
        generateCaves(expected, w, h, s.x, s.y, s.radius, s.length, 0.0f, 0.0f, false);
    }
    // The loop's final generator state; the parallel walks must leave amb::rand in the same state.
    const std::uint32_t expectedState = amb::randState();
    for (unsigned workers : {1u, 2u, 5u}) {
        amb::srand(31u);
        CaveMap map(static_cast<std::size_t>(w) * h, 1);
        carveCaveWorms(
            map, w, h, worms, [] { return drawTestWorm(w, h); }, workers);
        EXPECT_TRUE(map == expected) << workers << " workers";
        EXPECT_EQ(amb::randState(), expectedState) << workers << " workers";
    }
}

TEST(Worm, SideBySideTileWormsPaintAsTheLoopDoes)
{
    const auto banded = [](World& world) {
        world.resize(2, 2);
        for (int y = 0; y < world.rows(); ++y)
            for (int x = 0; x < world.columns(); ++x) {
                Tile& t = world.tileAt(x, y);
                // Fronts set in alternate 30-column bands (30 to 59 filled) and walls in alternate
                // 40-row bands, so worms cross every mix of filled and empty.
                t.frontId = (x / 30) % 2 ? 7 : 0;
                t.backId = (y / 40) % 2 ? 6 : 0;
            }
    };
    constexpr int worms = 300;
    // Block 0 (a block name the definitions lack) empties the tiles it meets.
    for (std::uint16_t block : {std::uint16_t{9}, std::uint16_t{0}}) {
        World expected;
        banded(expected);
        amb::srand(77u);
        for (int i = 0; i < worms; ++i) {
            const WormStart s = drawTestWorm(expected.columns(), expected.rows());
            carveTileWorm(expected, s.x, s.y, s.radius, s.length, block, 0, 0.0f, 0.0f, false);
        }
        const std::uint32_t expectedState = amb::randState();
        for (unsigned workers : {1u, 4u}) {
            World world;
            banded(world);
            amb::srand(77u);
            carveTileWorms(
                world, worms, [&] { return drawTestWorm(world.columns(), world.rows()); }, block, workers);
            EXPECT_TRUE(sameTiles(worldTiles(world), worldTiles(expected))) << "block " << block << ", " << workers;
            EXPECT_EQ(amb::randState(), expectedState) << "block " << block << ", " << workers << " workers";
        }
    }
}

TEST(CaveEncoding, SolidAndOpenCells)
{
    CaveMap map{1, 0, 1, 0};
    encodeSolidCells(map, 2, 2);
    // Solid (1) cells become 166 and open (0) cells 38, the codes the slope and layer tests below
    // start from.
    EXPECT_EQ(map, (CaveMap{166, 38, 166, 38}));
}

// Each case: the map, then the cells expected to change with their codes.
TEST(SlopeShapes, CornersGetRampsWallsAndSingles)
{
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::map<std::pair<int, int>, int> shapes;
    };
    const Case cases[] = {
        {"floor ramp into a wall on the right (three cells)",
            {".........", ".........", "......###", "#########", "#########"}, {{{5, 2}, 4}, {{4, 2}, 3}, {{3, 2}, 2}}},
        {"floor ramp from a wall on the left", {".........", ".........", "###......", "#########", "#########"},
            {{{3, 2}, 5}, {{4, 2}, 6}, {{5, 2}, 7}}},
        {"ceiling ramp into a wall on the right", {".........", "#########", "......###", ".........", "........."},
            {{{5, 2}, 12}, {{4, 2}, 11}, {{3, 2}, 10}}},
        {"ceiling ramp from a wall on the left", {".........", "#########", "###......", ".........", "........."},
            {{{3, 2}, 13}, {{4, 2}, 14}, {{5, 2}, 15}}},
        {"two-cell ramp when the third cell is no slope cell",
            {".........", "...#.....", "......###", "#########", "#########"}, {{{5, 2}, 21}, {{4, 2}, 20}}},
        {"a notch two cells wide gets two singles", {"........", "........", "###..###", "########", "########"},
            {{{3, 2}, 37}, {{4, 2}, 36}}},
        {"a wall above a one-cell step: vertical three cells, then a floor ramp",
            {"......##", "......##", "......##", "......##", "......##", "......##", ".....###", "########",
                "########"},
            {{{5, 5}, 16}, {{5, 4}, 8}, {{5, 3}, 0}, {{4, 6}, 4}, {{3, 6}, 3}, {{2, 6}, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int w = static_cast<int>(c.rows[0].size()), h = static_cast<int>(c.rows.size());
        CaveMap map = worldgenTest::mapFromRows(c.rows);
        encodeSolidCells(map, w, h);
        const CaveMap before = map;
        chooseSlopeShapes(map, w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const auto it = c.shapes.find({x, y});
                // Unlisted cells must keep their encoded value; listed ones must hold 128 plus the
                // expected shape code.
                const int expected = it == c.shapes.end() ? before[x + y * w] : 128 + it->second;
                EXPECT_EQ(map[x + y * w], expected) << "cell " << x << "," << y;
            }
    }
}

TEST(SlopeShapes, BorderCellsAndClosedPocketsStayAsTheyAre)
{
    // A one-cell pocket closed on four sides, and an open border.
    CaveMap map = worldgenTest::mapFromRows({".....", ".###.", ".#.#.", ".###.", "....."});
    encodeSolidCells(map, 5, 5);
    const CaveMap before = map;
    chooseSlopeShapes(map, 5, 5);
    // Nothing changes: the pocket is closed on all four sides and the open cells touch the map
    // border.
    EXPECT_EQ(map, before);
    CaveMap tiny{166, 38, 38, 166};
    // In a two-by-two map every cell is a border cell, so there is nothing to shape.
    chooseSlopeShapes(tiny, 2, 2); // no interior at all
    EXPECT_EQ(tiny, (CaveMap{166, 38, 38, 166}));
}

TEST(SkyAndCrust, SurfaceRowsIncludingNegativeAndLowProfiles)
{
    TerrainProfile profile(2816, 128, 5.5f, 1u);
    profile.heights[0] = -0.2f; // surface at row 0: no sky
    profile.heights[1] = 0.25f; // row 32
    profile.heights[2] = 0.95f; // row 121: the crust is cut at the last row
    CaveMap map(static_cast<std::size_t>(2816) * 128, 0);
    // A solid cell well below every crust; it must be left as it is.
    map[1 + 100 * 2816] = 1;
    clearSkyAndCrust(map, profile);
    auto cell = [&map](int x, int y) { return map[x + y * 2816]; };
    for (int y = 0; y < 128; ++y) {
        // Column 0 has its surface at row 0, so it gets 20 crust rows and no sky. Column 2's
        // surface at 0.95 × 128 = 121.6 truncates to row 121, so its crust is cut at row 127.
        EXPECT_EQ(cell(0, y), y < 20 ? 1 : 0) << y;
        EXPECT_EQ(cell(1, y), (y >= 32 && y < 52) || y == 100 ? 1 : 0) << y;
        EXPECT_EQ(cell(2, y), y >= 121 ? 1 : 0) << y;
    }
}

TEST(TerrainLayers, RockSlopeMaterialLayersAndWalls)
{
    worldgenTest::loadTerrainBlocks();
    const LayerBlocks blocks{5, 6, 7, 8}; // rock, sand, snow, dirt
    TerrainProfile profile(2816, 128, 5.5f, 1u);
    for (float& v : profile.heights)
        v = 10.0f / 128.0f; // surface row 10, layer top row 12
    World world;
    world.resize(22, 1);
    CaveMap map(static_cast<std::size_t>(2816) * 128, 166);
    for (int x = 0; x < 2816; ++x)
        for (int y = 0; y < 10; ++y)
            map[x + y * 2816] = 38;
    for (int x : {1407, 1408, 1858, 1859}) {
        // Surface cells at row 9, on both sides of columns 1408 and 1858, carry slope shape 36.
        map[x + 9 * 2816] = 128 + 36; // a slope on the surface
        map[x + 20 * 2816] = 38;      // a cave in every band
        map[x + 90 * 2816] = 38;      // a cave below the dirt and sand bands
    }
    writeRock(world, map, 2816, 128, blocks.rock);
    EXPECT_EQ(world.tileAt(1408, 9).frontId, blocks.rock);
    EXPECT_EQ(world.tileAt(1408, 9).frontShape, 36);
    // writeRock fills solid cells with rock and keeps their shape; open cells stay empty.
    EXPECT_EQ(world.tileAt(1408, 20).frontId, 0);
    fillSlopeMaterial(world);
    applyLayers(world, profile, blocks);

    struct Column {
        int x;
        std::uint16_t layer;
        int depth;
    };
    // Column 1407 gets snow 20 deep; 1408 and 1858 get dirt 70 deep; 1859 gets sand 70 deep. Bands
    // start at row 12, so for example 1408's last dirt row is 81 and row 82 is rock.
    for (const Column& c : {Column{1407, 7, 20}, Column{1408, 8, 70}, Column{1858, 8, 70}, Column{1859, 6, 70}}) {
        SCOPED_TRACE(c.x);
        const Tile sky = world.tileAt(c.x, 5);
        EXPECT_EQ(sky.frontId, 0);
        EXPECT_EQ(sky.backId, 0);
        EXPECT_EQ(sky.backShape, fullSquareShape);
        const Tile slope = world.tileAt(c.x, 9);
        EXPECT_EQ(slope.frontId, c.layer);
        EXPECT_EQ(slope.backId, c.layer);
        EXPECT_EQ(slope.backShape, 36); // walls follow the surface's shape
        const Tile band = world.tileAt(c.x, 12 + c.depth - 1);
        EXPECT_EQ(band.frontId, c.layer);
        EXPECT_EQ(band.backId, c.layer);
        const Tile below = world.tileAt(c.x, 12 + c.depth);
        EXPECT_EQ(below.frontId, blocks.rock);
        EXPECT_EQ(below.backId, blocks.rock);
        const Tile cave = world.tileAt(c.x, 20);
        EXPECT_EQ(cave.frontId, 0);
        EXPECT_EQ(cave.backId, c.layer); // behind open cave cells too
        EXPECT_EQ(cave.backShape, fullSquareShape);
        const Tile deepCave = world.tileAt(c.x, 90);
        EXPECT_EQ(deepCave.frontId, 0);
        // Row 90 lies below every band, so its wall is rock even though the cell is open.
        EXPECT_EQ(deepCave.backId, blocks.rock);
    }
}

TEST(TerrainLayers, SlopesTakeTheFirstNeighbourMaterial)
{
    World world;
    world.resize(1, 1);
    auto slopeAt = [&world](int x, int y) { world.tileAt(x, y).frontShape = 20; };
    // Below wins over above, left and right.
    world.tileAt(10, 11).frontId = 6;
    world.tileAt(10, 9).frontId = 7;
    world.tileAt(9, 10).frontId = 8;
    slopeAt(10, 10);
    // Only the right neighbour.
    world.tileAt(31, 30).frontId = 8;
    slopeAt(30, 30);
    // No neighbour: keeps its own.
    world.tileAt(50, 50).frontId = 9;
    slopeAt(50, 50);
    // Border tiles are not rewritten.
    world.tileAt(0, 1).frontId = 6;
    // The neighbour below the border tile (0, 0) has 6, yet the tile must stay 0.
    slopeAt(0, 0);
    fillSlopeMaterial(world);
    EXPECT_EQ(world.tileAt(10, 10).frontId, 6);
    EXPECT_EQ(world.tileAt(30, 30).frontId, 8);
    EXPECT_EQ(world.tileAt(50, 50).frontId, 9);
    EXPECT_EQ(world.tileAt(0, 0).frontId, 0);
}

TEST(HitPoints, LowEightBitsTimesFill)
{
    worldgenTest::loadBlocks({{"a", 300}, {"b", 200}, {"c", 255}});
    int quarter = -1;
    for (int code = 0; code < slopeShapeCount; ++code)
        if (shapeFill(code) == 0.25f)
            quarter = code;
    ASSERT_GE(quarter, 0);
    World world;
    world.resize(1, 1);
    // 300 wraps to 300 & 255 = 44 before any fill is applied.
    world.tileAt(0, 0) = Tile{0, 5, 38, 38, 10, 0};                               // 300 & 255 = 44
    world.tileAt(1, 0) = Tile{0, 6, 38, static_cast<SlopeShape>(quarter), 10, 0}; // 200 x 0.25
    // With no front block the tile uses its wall, and that wall's quarter shape gives 200 × 0.25 =
    // 50.
    world.tileAt(2, 0) = Tile{6, 0, static_cast<SlopeShape>(quarter), 38, 10, 0}; // the wall's fill
    world.tileAt(3, 0) = Tile{7, 0, 38, 38, 10, 0};
    world.tileAt(4, 0) = Tile{0, 7, 38, 38, 10, 0};
    setHitPoints(world);
    EXPECT_EQ(world.tileAt(0, 0).health, 44);
    EXPECT_EQ(world.tileAt(1, 0).health, 50);
    EXPECT_EQ(world.tileAt(2, 0).health, 50);
    EXPECT_EQ(world.tileAt(3, 0).health, 255);
    EXPECT_EQ(world.tileAt(4, 0).health, 255);
    // An untouched empty tile keeps health 0.
    EXPECT_EQ(world.tileAt(5, 0).health, 0); // empty tile
}

TEST(HitPointsDeathTest, BlockPastTheTableFailsTheTableAssertion)
{
    // The threadsafe style re-executes the test binary for the death test instead of forking the
    // running process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    worldgenTest::loadBlocks({});
    World world;
    world.resize(1, 1);
    // Id 40 lies past the three loaded blocks, so the table lookup's assertion must fire.
    world.tileAt(3, 3).frontId = 40;
    EXPECT_DEATH(setHitPoints(world), "i < _elements.size\\(\\)");
}
