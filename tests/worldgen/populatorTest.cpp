// The populator's rules on a small world: the object choice, what may hold or hang an object,
// grounds by surface shape, run-time growth around the view, ore veins and fixed objects; then
// bad data over a whole-size world: generation ends and says what it gave up.
#include "core/random.h"
#include "core/truncation.h"
#include "terra/generation/population.h"
#include "terra/generation/terrainProfile.h"
#include "terra/generation/worldPopulator.h"
#include "terra/slopeShape.h"
#include "populationFixture.h"
#include "window/view.h"

#include <limits>
#include <numeric>

using namespace terra;

namespace {

struct Populator : Population {
    void SetUp() override
    {
        Population::SetUp();
        world.resize(2, 1);
        grid.resize(2, 1);
        WorldPopulator::resetTimers();
        amb::srand(5);
        // A floor of dirt at row 40 over the whole width, rock below.
        for (int x = 0; x < world.columns(); ++x) {
            put(x, 40, dirt());
            for (int y = 41; y < 60; ++y)
                put(x, y, blockId(0));
        }
    }
    void put(int x, int y, std::uint16_t id, int shape = fullSquareShape, int health = 30)
    {
        Tile& t = world.tileAt(x, y);
        t.frontId = id;
        t.frontShape = static_cast<SlopeShape>(shape);
        t.health = static_cast<std::uint8_t>(health);
    }
    std::uint16_t dirt() const { return blockId(3); }
    int decorations() const { return static_cast<int>(context->instanceNumber(ObjectType::Decoration)); }
    std::vector<GroundTile> groundsAt(int x, int y) const
    {
        std::vector<GroundTile> out;
        for (const GroundTile& g : grid.regionAt(x / RegionGrid::regionSize, y / RegionGrid::regionSize)->grounds)
            if (g.x == x % RegionGrid::regionSize && g.y == y % RegionGrid::regionSize)
                out.push_back(g);
        return out;
    }
};

} // namespace

TEST_F(Populator, TheChoiceFavoursTheFirstEntriesAndAListOfOneAlwaysGivesIt)
{
    WorldPopulator populator(world, grid);
    std::vector<int> counts(12, 0);
    for (int i = 0; i < 20000; ++i)
        ++counts[populator.chooseEntry(12)];
    // Entry 0 takes v below 0.04 only (the 0.05 shift); from entry 1 on, each is rarer.
    EXPECT_GT(counts[0], 0);
    for (int i = 1; i + 1 < 12; ++i)
        EXPECT_GT(counts[i], counts[i + 1]) << i;
    EXPECT_GT(counts[11], 0);
    // The choice state moves on even for a list of one: the next long list draws differently.
    WorldPopulator fresh(world, grid), stepped(world, grid);
    EXPECT_EQ(stepped.chooseEntry(1), 0u);
    std::vector<std::size_t> a, b;
    for (int i = 0; i < 50; ++i) {
        a.push_back(fresh.chooseEntry(12));
        b.push_back(stepped.chooseEntry(12));
    }
    EXPECT_NE(a, b);
}

TEST_F(Populator, ObjectsStandOnlyWhereTheFilterAndTheSurfaceAllow)
{
    WorldPopulator p(world, grid);
    int notFullTop = 0;
    while (shapeFullTop(notFullTop))
        ++notFullTop;
    put(10, 40, blockId(0)); // rock in the dirt floor
    put(12, 40, dirt(), fullSquareShape, 255);
    put(14, 40, 4); // a platform
    put(16, 40, dirt(), notFullTop);
    put(18, 39, dirt()); // something above the floor
    const AssetId any, dirtOnly = blocks[3];
    struct Case {
        AssetId filter;
        int x;
        bool holds;
    } cases[] = {{any, 10, true}, {dirtOnly, 10, false}, {dirtOnly, 11, true}, {any, 12, false}, {any, 14, false},
        {any, 16, false}, {any, 18, false}, {any, 19, true}};
    for (const Case& c : cases)
        EXPECT_EQ(p.canHoldObject(c.filter, c.x, 40), c.holds) << c.x;
    // Hanging: under a full bottom edge with an empty tile below.
    put(20, 30, dirt());
    EXPECT_TRUE(p.canHangObject(any, 20, 30));
    EXPECT_FALSE(p.canHangObject(any, 20, 40)) << "rock below the floor";

    // A void entry places nothing; a two-wide bush needs both ground tiles.
    EXPECT_FALSE(p.placeObject({AssetId()}, any, 30, 40, false));
    EXPECT_FALSE(p.placeObject({}, any, 30, 40, false));
    put(33, 39, blockId(0));
    EXPECT_FALSE(p.placeObject({bush}, any, 32, 40, false));
    EXPECT_EQ(decorations(), 0);
    EXPECT_TRUE(p.placeObject({bush}, any, 30, 40, true));
    EXPECT_TRUE(p.hangObject({vine}, any, 20, 30));
    ASSERT_EQ(decorations(), 2);
    const auto* placed = dynamic_cast<const Decoration*>(context->instances(ObjectType::Decoration)[0]);
    EXPECT_EQ(placed->column(), 30);
    EXPECT_EQ(placed->row(), 39);
    const auto* hung = dynamic_cast<const Decoration*>(context->instances(ObjectType::Decoration)[1]);
    EXPECT_EQ(hung->row(), 31);
    // An entry past the decoration table is refused with a message, not an assertion.
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(
        p.placeObject({AssetId(static_cast<std::uint16_t>(AssetCategory::Decoration), 999)}, any, 40, 40, false));
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("999"), std::string::npos);
}

TEST_F(Populator, GroundsFollowTheSurfaceShape)
{
    BiomeDefinition& b = biome({0, 0, 256, 128});
    b.grounds = {{blocks[3], grass}};
    b.defaultGround = snowGround;
    WorldPopulator p(world, grid);
    // Flat tops need an open tile above; side slopes are taken as they are.
    put(50, 39, blockId(0));
    EXPECT_FALSE(p.growGround(b, 50, 40));
    EXPECT_TRUE(p.growGround(b, 51, 40));
    EXPECT_TRUE(p.growGround(b, 51, 40)) << "a ground already there still answers true";
    put(60, 30, dirt(), 1);
    put(60, 29, dirt());
    EXPECT_TRUE(p.growGround(b, 60, 30));
    put(62, 30, blockId(1), 0);
    EXPECT_TRUE(p.growGround(b, 62, 30));
    put(64, 30, dirt(), 10);
    EXPECT_FALSE(p.growGround(b, 64, 30)) << "no ground for that shape";
    put(66, 40, dirt(), fullSquareShape, 255);
    EXPECT_FALSE(p.growGround(b, 66, 40));
    ASSERT_EQ(groundsAt(51, 40).size(), 1u);
    EXPECT_EQ(groundsAt(51, 40)[0].sides, GroundTile::sideTop);
    EXPECT_EQ(groundsAt(51, 40)[0].groundIndex, grass.index);
    EXPECT_EQ(groundsAt(60, 30)[0].sides, GroundTile::sideRight);
    EXPECT_EQ(groundsAt(62, 30)[0].sides, GroundTile::sideLeft);
    EXPECT_EQ(groundsAt(62, 30)[0].groundIndex, snowGround.index) << "the default ground";
    // A biome without any ground grows none.
    BiomeDefinition bare;
    EXPECT_FALSE(p.growGround(bare, 70, 40));
}

TEST_F(Populator, RunTimeGrowthWaitsForItsTimerAndSkipsTheView)
{
    BiomeDefinition& b = biome({0, 0, 256, 128}, 1);
    b.defaultGround = grass;
    b.groundObjects = {tuft};
    WorldPopulator p(world, grid);
    amb::View everything(0, 0, 4096, 4096);
    p.populateGround(b, everything, 499);
    EXPECT_EQ(WorldPopulator::groundTimer(), 499);
    p.populateGround(b, everything, 1);
    p.populateGround(b, everything, 1);
    EXPECT_EQ(WorldPopulator::groundTimer(), 450) << "nothing outside the view: the timer drops by 50";
    p.populateObjects(b.groundObjects, AssetId(), 0, 0, 256, 128, everything, 600);
    p.populateObjects(b.groundObjects, AssetId(), 0, 0, 256, 128, everything, 1);
    EXPECT_EQ(WorldPopulator::objectTimer(), 540);
    EXPECT_EQ(decorations(), 0);

    // With the view elsewhere, the first attempt succeeds and resets the timers.
    amb::View corner(-4000, -4000, 16, 16);
    p.populateGround(b, corner, 100);
    p.populateGround(b, corner, 1);
    EXPECT_EQ(WorldPopulator::groundTimer(), 0);
    long grounds = 0;
    for (int rx = 0; rx < 2; ++rx)
        grounds += static_cast<long>(grid.regionAt(rx, 0)->grounds.size());
    EXPECT_EQ(grounds, 1);
    p.populateObjects(b.groundObjects, AssetId(), 0, 0, 256, 128, corner, 100);
    p.populateObjects(b.groundObjects, AssetId(), 0, 0, 256, 128, corner, 1);
    EXPECT_EQ(WorldPopulator::objectTimer(), 0);
    EXPECT_EQ(decorations(), 1);
}

TEST_F(Populator, SavedAreasOfAnySizeOrPlaceGrowOnlyInsideTheWorld)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const amb::Rect areas[] = {
        {1e9f, 1e9f, 2e9f, 2e9f},     // far outside
        {-3e9f, -3e9f, 3e9f, 3e9f},   // wider than an int
        {-1e30f, 10.f, 1e30f, 1e30f}, // wider than anything
        {200.f, 100.f, 10.f, 5.f},    // inverted
        {nan, nan, nan, nan},         //
        {-2.2e9f, 0.f, 2.2e9f, 60.f}, // the difference of its ends passes an int
    };
    amb::View corner(-4000, -4000, 16, 16);
    for (const amb::Rect& area : areas) {
        SCOPED_TRACE(::testing::Message() << area.x1 << " " << area.y1 << " " << area.x2 << " " << area.y2);
        StaticContainer<BiomeDefinition>::_elements.clear();
        BiomeDefinition& b = biome(area, 1);
        b.defaultGround = grass;
        b.groundObjects = {tuft};
        WorldPopulator p(world, grid);
        p.growGroundsIn(b);
        for (int i = 0; i < 20; ++i) {
            p.populateGround(b, corner, 600);
            p.populateObjects(b.groundObjects, AssetId(), amb::truncToInt(area.x1), amb::truncToInt(area.y1),
                amb::truncToInt(area.x2), amb::truncToInt(area.y2), corner, 600);
        }
        for (const Decoration* d : objects<Decoration>(ObjectType::Decoration)) {
            EXPECT_GE(d->position.x, 0);
            EXPECT_LT(d->position.x, 16.f * world.columns());
        }
    }
}

TEST_F(Populator, OreVeinsFillOnlyMapCellsAndEnd)
{
    const int w = world.columns(), h = world.rows();
    CaveMap map(static_cast<std::size_t>(w) * h, 0);
    for (int y = 41; y < 60; ++y)
        for (int x = 0; x < w; ++x)
            map[static_cast<std::size_t>(x + y * w)] = 1;
    const auto ores = [&] {
        std::vector<OreTile> all;
        for (int rx = 0; rx < 2; ++rx)
            for (const OreTile& o : grid.regionAt(rx, 0)->ores)
                all.push_back(o);
        return all;
    };
    // A start outside the world ends at once.
    growOreVein(world, grid, map, 5000, 41, 6000, 59, 10, copper.index);
    EXPECT_TRUE(ores().empty());
    // In solid rock a vein stops at its size; its cells leave the map.
    growOreVein(world, grid, map, 100, 45, 101, 46, 7, copper.index);
    ASSERT_EQ(ores().size(), 7u);
    for (const OreTile& o : ores()) {
        EXPECT_GE(o.y, 41);
        EXPECT_EQ(map[static_cast<std::size_t>(o.x + o.y * w)], 0);
    }
    // A huge size ends after 999 steps, on cells not yet taken.
    growOreVein(world, grid, map, 100, 45, 101, 46, 100000, iron.index);
    const std::size_t total = ores().size();
    EXPECT_GT(total, 7u + 50u);
    EXPECT_LE(total, 7u + 999u);
    std::set<std::pair<int, int>> cells;
    for (const OreTile& o : ores())
        EXPECT_TRUE(cells.insert({o.x, o.y}).second);
}

TEST_F(Populator, FixedObjectsAreFilledAndClosedEvenWithAnEmptyLootList)
{
    const AssetId bare = decoration("bare_chest", 'D', 2, 2, [](DecorationDefinition& d) {
        d.chest = true;
        d.chestDrops = {AssetId(static_cast<std::uint16_t>(AssetCategory::ChestDrop), 77)};
    });
    ASSERT_TRUE(placeFixedObjects(world, 0, 0, 100, 60, chest.index));
    ASSERT_TRUE(placeFixedObjects(world, 100, 0, 200, 60, bare.index));
    const auto chests = objects<Chest>(ObjectType::Decoration);
    ASSERT_EQ(chests.size(), 2u);
    for (const Chest* c : chests) {
        EXPECT_EQ(c->row(), 38) << "on the floor";
        EXPECT_EQ(world.tileAt(c->column(), c->row()).frontId, 3) << "closed";
    }
    EXPECT_FALSE(chests[0]->inventory().isEmpty());
    EXPECT_TRUE(chests[1]->inventory().isEmpty());
    // An area too small to draw in holds nothing.
    EXPECT_FALSE(placeFixedObjects(world, 10, 0, 11, 60, chest.index));
}

TEST_F(Population, BadDataStillEndsTheGeneration)
{
    world.resize(22, 16);
    grid.resize(22, 16);
    // A dirt floor at row 1000 across the tree columns, with a hole where no ground lies below.
    for (int x = 1300; x < 1900; ++x) {
        if (x >= 1500 && x < 1600)
            continue;
        Tile& t = world.tileAt(x, 1000);
        t.frontId = blockId(3);
        t.health = 30;
    }
    const AssetId huge = decoration("huge", 'D', 200, 2);
    BiomeDefinition& b = biome({1400, 900, 1700, 1100});
    b.fixedObjects = {{huge, 2}, {AssetId(static_cast<std::uint16_t>(AssetCategory::Decoration), 500), 3}};
    b.groundObjects = {AssetId(), AssetId(static_cast<std::uint16_t>(AssetCategory::Decoration), 500)};
    // Definitions naming something else than a ground or an ore where one belongs.
    const AssetId noGround(static_cast<std::uint16_t>(AssetCategory::Ground), 500);
    b.defaultGround = noGround;
    b.grounds = {{AssetId(static_cast<std::uint16_t>(AssetCategory::Block), blockId(3)), copper}};
    b.oreVeins = {{2, copper, 1.0f}, {2, AssetId(static_cast<std::uint16_t>(AssetCategory::Ore), 500), 1.0f}};
    BiomeDefinition& flat = biome({1400, 900, 1400, 900});
    flat.fixedObjects = {{chest, 4}};
    const TerrainProfile profile(2816, 2048, 5.5f, 9u);
    CaveMap map;
    ::testing::internal::CaptureStdout();
    populateWorld(world, grid, map, profile);
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("2 of 2 fixed objects"), std::string::npos) << printed;
    EXPECT_NE(printed.find("4 of 4 fixed objects"), std::string::npos) << printed;
    EXPECT_NE(printed.find("500 is not a decoration"), std::string::npos) << printed;
    EXPECT_NE(printed.find("too many veins"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Biome ore 500 is not an ore"), std::string::npos) << printed;
    for (int rx = 0; rx < grid.regionsWide(); ++rx) {
        for (int ry = 0; ry < grid.regionsHigh(); ++ry) {
            const auto* region = grid.regionAt(rx, ry);
            for (const GroundTile& g : region ? region->grounds : std::vector<GroundTile>{})
                EXPECT_NE(StaticContainer<GroundDefinition>::find(g.groundIndex), nullptr) << g.groundIndex;
        }
    }
    const auto trees = objects<TreePlain>(ObjectType::TreePlain);
    EXPECT_FALSE(trees.empty());
    for (const TreePlain* t : trees) {
        EXPECT_TRUE(t->rootColumn() < 1500 || t->rootColumn() >= 1600) << t->rootColumn();
        EXPECT_EQ(t->rootRow(), 999);
    }
    EXPECT_EQ(world.tileAt(1550, 2047).frontId, blockId(4));
    EXPECT_EQ(world.tileAt(0, 700).health, 255);
}
