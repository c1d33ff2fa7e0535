// The monster spawner: limits by day and time, the refill tables, level weights over many draws,
// the budget, placement outside the view, taking far monsters back with a refund, requests that
// cannot be met kept at the queue's front, and dungeon spawn points.
#include "monsterFixture.h"

#include "assets_api/biomeDefinition.h"
#include "assets_api/blockDefinition.h"
#include "game/monsterSpawner.h"
#include "common/time.h"
#include "monsters/unique/zombi.h"
#include "window/view.h"

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

using namespace montest;

namespace {

// Tests the monster spawner at three levels: the free functions spawnLimit, refillRequest and
// drawMonsterLevel are called directly, a SpawnQueue is driven on its own through push, addBudget,
// spawnNext and despawnFar, and a whole MonsterSpawner is stepped over the fixture's world with
// its own view and game clock. DungeonSpawner is tested separately against a biome with one spawn
// point. The fixture marks block definition 7 as zombi spawn ground, and the zombi test lays it
// along the floor row. Tests change the clock and view after the spawner is built and expect it to
// see the change.
constexpr int spawnGroundId = 7;

struct SpawnerTest : MonsterTest {
    void SetUp() override
    {
        // The base setup runs first so that the context and world exist before the block table is
        // grown and the spawner is built over them.
        MonsterTest::SetUp();
        auto& blocks = StaticContainer<BlockDefinition>::_elements;
        // Eight entries make index 7 valid; floor tiles elsewhere use id 6 or 0.
        blocks.resize(8);
        blocks[spawnGroundId].zombiSpawn = true;
        plain.kind = 1;
        // Half the day counts as daytime, so the plain biome starts with a limit of 2 on day 0.
        clock.setDayFraction(0.5f);
        spawnerOwned = std::make_unique<MonsterSpawner>(*context, *world, view, clock);
    }
    void TearDown() override
    {
        // The spawner goes before the base teardown removes the context and world it was built
        // with.
        spawnerOwned.reset();
        MonsterTest::TearDown();
    }
    // Steps with the budget lines of the standard output swallowed.
    void steps(const BiomeDefinition& biome, int count)
    {
        // The captured text is read back and dropped, which also ends the capture before the next
        // call.
        testing::internal::CaptureStdout();
        for (int i = 0; i < count; ++i)
            spawner().update(biome, 1.f);
        testing::internal::GetCapturedStdout();
    }
    // The first update only looks at the view and adds no budget, as the budget test checks.
    void started() { steps(plain, 1); }
    int monsters() const
    {
        int n = 0;
        // Only these four object types are counted, so a spawned monster of another type would not
        // show here.
        for (int index : {ObjectType::Slime, ObjectType::Batfrog, ObjectType::Wisp, ObjectType::Zombi})
            n += count(index);
        return n;
    }
    SpawnRequest request(std::uint16_t type, std::int32_t cost, std::int32_t placement) const
    {
        SpawnRequest r;
        r.type = type;
        r.cost = cost;
        r.placement = placement;
        // Level 0 is fixed here, whereas requests drawn from the refill tables carry level -1.
        r.level = 0;
        return r;
    }

    MonsterSpawner& spawner() { return *spawnerOwned; }

    // Left 800, top 1300, 480 wide and 320 high, as the dungeon test's centre at 1300 + 160 bears
    // out.
    amb::View view{800, 1300, 480, 320};
    GameTime clock;
    BiomeDefinition plain;
    std::unique_ptr<MonsterSpawner> spawnerOwned;
};

} // namespace

TEST(SpawnLimit, ByBiomeKindDayAndTimeOfDay)
{
    struct Case {
        int kind;
        std::int32_t day;
        bool dusk, night;
        std::size_t limit;
    };
    // For kind 1 the limit is the day count at night, one more at dusk and two more by day, capped
    // at 4; a negative day gives 0 at night. Every other kind tested gets 7 whatever the time.
    const Case cases[] = {{1, 0, false, true, 0}, {1, 0, true, false, 1}, {1, 0, false, false, 2},
        {1, 1, false, true, 1}, {1, 1, true, false, 2}, {1, 1, false, false, 3}, {1, 2, false, true, 2},
        {1, 2, true, false, 3}, {1, 2, false, false, 4}, {1, 3, false, true, 3}, {1, 3, true, false, 4},
        {1, 3, false, false, 4}, {1, 4, false, true, 4}, {1, 40, true, false, 4}, {1, -3, false, true, 0},
        {2, 0, false, true, 7}, {8, 0, false, false, 7}, {5, 9, true, false, 7}};
    for (const Case& c : cases)
        EXPECT_EQ(spawnLimit(c.kind, c.day, c.dusk, c.night), c.limit)
            << "kind " << c.kind << " day " << c.day << " dusk " << c.dusk << " night " << c.night;
}

TEST(SpawnTables, RequestsComeInTheirSharesWithAFixedSeed)
{
    struct Row {
        std::uint16_t type;
        std::int32_t cost, placement;
        double share;
    };
    struct Case {
        int kind;
        bool dusk, night;
        std::vector<Row> rows;
    };
    const Case cases[] = {
        {1, true, false, {{1, 30, 0, 0.65}, {0, 10, 0, 0.35}}},
        {1, false, true, {{0, 10, 0, 0.10}, {5, 50, 0, 0.20}, {5, 50, 6, 0.70}}},
        {1, false, false, {{7, 60, 0, 0.20}, {1, 30, 0, 0.80}}},
        {2, false, true, {{3, 30, 0, 0.70}, {9, 60, 0, 0.30}}},
        {3, false, false, {{11, 80, 3, 0.20}, {14, 40, 0, 0.20}, {15, 40, 0, 0.60}}},
        {4, false, false, {{10, 60, 3, 0.20}, {8, 60, 0, 0.15}, {12, 40, 0, 0.25}, {2, 30, 0, 0.40}}},
        {5, false, false, {{4, 30, 2, 0.40}, {16, 10, 2, 0.60}}},
        {6, false, false, {{20, 100, 2, 0.07}, {19, 50, 2, 0.33}, {17, 10, 2, 0.30}, {4, 30, 2, 0.30}}},
        {7, false, false, {{20, 0, 2, 0.20}, {4, 30, 2, 0.40}, {18, 50, 2, 0.40}}},
        {8, false, false, {{6, 30, 7, 0.80}, {20, 30, 2, 0.20}}},
    };
    // With 20000 draws a share near one half has a standard error of about 0.0035, so the 0.015
    // tolerance is roughly four of them.
    constexpr int draws = 20000;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " dusk " << c.dusk << " night " << c.night);
        amb::srand(7);
        std::map<std::tuple<int, int, int>, int> seen;
        for (int i = 0; i < draws; ++i) {
            SpawnRequest r;
            // Refills for kinds 1 to 8 always yield a request; kinds 0 and 9 yield none, as
            // checked below.
            ASSERT_TRUE(refillRequest(c.kind, c.dusk, c.night, r));
            EXPECT_EQ(r.level, -1);
            ++seen[{r.type, r.cost, r.placement}];
        }
        // Comparing sizes catches any combination of type, cost and placement that the table does
        // not list.
        EXPECT_EQ(seen.size(), c.rows.size());
        for (const Row& row : c.rows) {
            const double share =
                seen[std::make_tuple(int(row.type), int(row.cost), int(row.placement))] / double(draws);
            EXPECT_NEAR(share, row.share, 0.015) << row.type;
        }
    }
    SpawnRequest r;
    EXPECT_FALSE(refillRequest(0, false, false, r));
    EXPECT_FALSE(refillRequest(9, false, true, r));
}

TEST(SpawnLevels, HigherLevelsAreRarerByTheirWeights)
{
    amb::srand(3);
    std::array<int, 7> seen{};
    constexpr int draws = 200000;
    for (int i = 0; i < draws; ++i) {
        const std::int32_t level = drawMonsterLevel();
        ASSERT_GE(level, 0);
        ASSERT_LE(level, 6);
        ++seen[static_cast<std::size_t>(level)];
    }
    // The draw is rand() % 10000 over 0..32767, so the first 2768 values come up four times in
    // 32768 and the others three: the levels take their stated 3, 10, 50, 100, 500 and 2000
    // chances in 10000 with that tilt toward the rarer ones.
    const int bounds[] = {10000, 2663, 663, 163, 63, 13, 3, 0};
    auto chance = [](int below) { return (4.0 * std::min(below, 2768) + 3.0 * std::max(0, below - 2768)) / 32768; };
    for (int level = 0; level < 7; ++level) {
        const double p = chance(bounds[level]) - chance(bounds[level + 1]);
        const double mean = p * draws;
        // A Poisson-like spread of five square roots; the added 1 keeps the rarest level, with a
        // mean near 73, from failing on a few draws.
        EXPECT_NEAR(seen[static_cast<std::size_t>(level)], mean, 5 * std::sqrt(mean) + 1) << level;
    }
    // The rarest level must come up at least once in this many draws.
    EXPECT_GT(seen[6], 0);
}

TEST_F(SpawnerTest, ByDayTheBudgetGrowsSlowlyAndBuysNoMoreThanTheLimit)
{
    clock.setDayCount(0);
    started();
    EXPECT_EQ(spawner().queue().budget(), 0.f) << "the first step only looks at the view";
    steps(plain, 100);
    // A hundred daytime updates add 0.2, which is 0.002 per update.
    EXPECT_NEAR(spawner().queue().budget(), 0.2f, 1e-4);
    EXPECT_EQ(monsters(), 0);

    spawner().queue().addBudget(250, 300);
    steps(plain, 30);
    // Two monsters match the daytime limit for day 0 even though 250 budget could buy more.
    EXPECT_EQ(spawner().queue().trackedCount(), 2u);
    EXPECT_EQ(monsters(), 2);
    for (const SpawnQueue::Tracked& t : spawner().queue().tracked()) {
        const amb::Rect box = t.monster->boundingBox();
        EXPECT_TRUE(box.x2 <= view.left() || box.x1 >= view.right()) << "beside the view";
        EXPECT_EQ(box.y2, floorTop) << "on the ground";
        // These are the types and costs of the kind 1 daytime table.
        EXPECT_TRUE(t.type == 1 || t.type == 7);
        EXPECT_TRUE(t.cost == 30 || t.cost == 60);
    }
    // At the limit the budget stops growing.
    const float budget = spawner().queue().budget();
    steps(plain, 10);
    EXPECT_EQ(spawner().queue().budget(), budget);
}

TEST_F(SpawnerTest, OnTheFirstNightNothingSpawnsAndTheBudgetStands)
{
    // A day fraction of 0.95 counts as night, where day 0 has a limit of 0.
    clock.setDayFraction(0.95f);
    started();
    spawner().queue().addBudget(200, 300);
    steps(plain, 200);
    EXPECT_EQ(monsters(), 0);
    // The budget neither grows nor is spent while the limit is 0.
    EXPECT_EQ(spawner().queue().budget(), 200.f);

    // A night later zombis come, and the night's budget grows ten times faster.
    clock.setDayCount(1);
    steps(plain, 20);
    EXPECT_EQ(spawner().queue().trackedCount(), 1u);
    spawner().queue().resetBudget();
    for (AliveObject* o : std::vector<AliveObject*>{spawner().queue().tracked()[0].monster})
        o->instanceDestroy();
    // The first step still counts the gone zombi; it is forgotten at the end of that step.
    steps(plain, 101);
    // After the step that forgets the zombi, 100 night updates add 2, so 0.02 per update against
    // 0.002 by day.
    EXPECT_NEAR(spawner().queue().budget(), 2.f, 1e-3);
}

TEST_F(SpawnerTest, ANewKindEmptiesTheQueueAndResetsTheBudget)
{
    started();
    steps(plain, 1);
    spawner().queue().addBudget(20, 300);
    ASSERT_EQ(spawner().queue().size(), 1u);
    BiomeDefinition desert;
    desert.kind = 4;
    steps(desert, 1);
    // The budget is reset on the kind change; one update's growth is all that remains.
    EXPECT_LT(spawner().queue().budget(), 0.01f);
    ASSERT_EQ(spawner().queue().size(), 1u);
    const std::uint16_t type = spawner().queue().front().type;
    // The refill now comes from the kind 4 table.
    EXPECT_TRUE(type == 10 || type == 8 || type == 12 || type == 2) << type;
}

TEST_F(SpawnerTest, AFarMonsterIsTakenBackAndItsCostRefunded)
{
    // A queue on its own, with no spawner around it, so no budget grows between calls.
    SpawnQueue queue;
    queue.push(request(1, 30, Placement::GroundBeside));
    queue.addBudget(40, 300);
    queue.spawnNext(*context, *world, view, 5);
    ASSERT_EQ(queue.trackedCount(), 1u);
    // Spawning takes the cost off at once: 40 - 30 leaves 10.
    EXPECT_NEAR(queue.budget(), 10, 1e-4);
    AliveObject* slime = queue.tracked()[0].monster;
    const unsigned id = slime->id();

    // 960 pixels beyond the edge it stays; past that it goes.
    slime->position.x = view.left() - 960;
    queue.despawnFar(*context, view);
    EXPECT_TRUE(exists(id));
    slime->position.x = view.left() - 1000;
    queue.despawnFar(*context, view);
    EXPECT_FALSE(exists(id));
    EXPECT_EQ(queue.trackedCount(), 0u);
    // The refund brings the 30 back: 10 + 30 gives 40.
    EXPECT_NEAR(queue.budget(), 40, 1e-4);

    // One that died is forgotten without a refund.
    queue.push(request(1, 30, Placement::GroundBeside));
    queue.spawnNext(*context, *world, view, 5);
    ASSERT_EQ(queue.trackedCount(), 1u);
    queue.tracked()[0].monster->instanceDestroy();
    queue.despawnFar(*context, view);
    EXPECT_EQ(queue.trackedCount(), 0u);
    // The second spawn spent another 30 from 40, and the destroyed monster returns nothing.
    EXPECT_NEAR(queue.budget(), 10, 1e-4);
}

TEST_F(SpawnerTest, ARequestThatCannotBeMetStaysAtTheFrontWithTheBudgetUntouched)
{
    struct Case {
        std::uint16_t type;
        std::int32_t cost, placement;
        bool emptyWorld;
    };
    // Each case blocks the queue at its front, so the cheap type 0 request behind it never spawns
    // either.
    const Case cases[] = {
        {22, 60, Placement::Below, false},        // never built
        {13, 10, Placement::GroundBeside, false}, // never built
        {1, 30, Placement::GroundBeside, true},   // nowhere to stand
        {1, 30, 5, false},                        // no such placement
        {1, 30, Placement::DungeonFloor, false},  // no unbreakable floor
        {1, 99, Placement::GroundBeside, false},  // the budget does not exceed the cost
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " placement " << c.placement);
        for (int col = 0; col < 128; ++col)
            world->tileAt(col, floorRow).frontId = c.emptyWorld ? 0 : 6;
        SpawnQueue queue;
        queue.push(request(c.type, c.cost, c.placement));
        queue.push(request(0, 1, Placement::GroundBeside));
        queue.addBudget(99, 300);
        // An unchanged instance count shows that any monster made for a failed request was removed
        // again.
        const int before = context->instanceNumber();
        for (int i = 0; i < 3; ++i)
            queue.spawnNext(*context, *world, view, 5);
        EXPECT_EQ(context->instanceNumber(), before) << "a monster without a place is destroyed at once";
        EXPECT_EQ(queue.size(), 2u);
        EXPECT_EQ(queue.front().type, c.type);
        EXPECT_EQ(queue.budget(), 99.f);
    }
}

TEST_F(SpawnerTest, ZombisRiseFromSpawnGroundInViewElseStandBesideIt)
{
    for (bool spawnGround : {true, false}) {
        SCOPED_TRACE(spawnGround);
        // Floor row of spawn ground (id 7) or of plain ground.
        for (int col = 0; col < 128; ++col)
            world->tileAt(col, floorRow).frontId = spawnGround ? spawnGroundId : 6;
        SpawnQueue queue;
        queue.push(request(5, 50, Placement::SpawnGround));
        queue.addBudget(60, 300);
        queue.spawnNext(*context, *world, view, 5);
        ASSERT_EQ(queue.trackedCount(), 1u);
        auto* z = static_cast<Zombi*>(queue.tracked()[0].monster);
        const amb::Rect box = z->boundingBox();
        EXPECT_EQ(box.y2, floorTop);
        // Rising from spawn ground puts it within the view's columns, allowing one tile to the
        // left; otherwise it stands beside the view.
        const bool inColumns = box.x1 >= view.left() - 16 && box.x1 < view.right();
        EXPECT_EQ(inColumns, spawnGround);
        EXPECT_EQ(z->state(), spawnGround ? Zombi::Spawn : Zombi::Idle);
        z->instanceDestroy();
    }
}

TEST_F(SpawnerTest, ADungeonPointSpawnsOnlyWhileTheCameraMovesNearItButNotOverIt)
{
    // View 960 wide: half the width plus 150 is 630 from its centre.
    view.setView(200, 1300, 960, 320);
    // The view's centre x is 200 + 480 = 680 and its right edge is 1160. A point at 1260 lies 580
    // from the centre, inside 630, and spawns. One at 1360 lies 680 away and does not. One at 860
    // is over the view and does not.
    const float centreY = 1300 + 160;
    struct Case {
        float beyondRightEdge; // of the point, in pixels
        bool spawns;
    };
    for (const Case& c : {Case{100, true}, Case{200, false}, Case{-300, false}}) {
        SCOPED_TRACE(c.beyondRightEdge);
        context->purge();
        BiomeDefinition dungeon;
        dungeon.kind = 8;
        BiomeSpawn point;
        point.x = (view.right() + c.beyondRightEdge) / 16;
        point.y = (centreY) / 16;
        point.monsters.push_back({1, AssetId(AssetCategory::Monster, 1)});
        dungeon.spawns.push_back(point);
        DungeonSpawner dungeons(dungeon);
        // The camera sways 10 pixels a step: 36 pixels moved after 4 steps.
        int spawnedAt = -1;
        for (int i = 0; i < 20 && spawnedAt < 0; ++i) {
            dungeons.update(*context, *world, view, 10.f / 35, 1.f);
            if (count(ObjectType::Slime) > 0)
                spawnedAt = i;
        }
        EXPECT_EQ(spawnedAt >= 0, c.spawns);
        if (c.spawns) {
            // The index counts from 0, so the spawn comes on the fourth update.
            EXPECT_EQ(spawnedAt, 3) << "once the camera moved more than 35 pixels";
            const auto* slime = dynamic_cast<const AliveObject*>(context->instances(ObjectType::Slime)[0]);
            // The slime stands at the point's tile column times 16.
            EXPECT_EQ(slime->position.x, point.x * 16);
            // One alive at a time.
            for (int i = 0; i < 20; ++i)
                dungeons.update(*context, *world, view, 10.f / 35, 1.f);
            // Twenty more updates leave the one slime alone while it lives.
            EXPECT_EQ(count(ObjectType::Slime), 1);
            EXPECT_TRUE(dungeons.tracksLiveMonster(*context));
        }
    }
}
