// Visual effects: debris slots, motion and bursts, the fire types and their lifetimes, the
// explosion's zone against targets inside and outside its radius, and the sonic wave in ore.
#include "core/random.h"
#include "living/effects/explosion.h"
#include "living/effects/fireEffects.h"
#include "living/effects/simpleParticles.h"
#include "living/effects/sonicWave.h"
#include "sprite/partType.h"
#include "terra/regionGrid.h"
#include "terra/world.h"

#include "itemFixture.h"
#include "livingFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// add takes position, velocity and colour, and gives a fresh particle 100 frame units of life; a
// dead slot is filled before the list grows.
TEST(Debris, DeadSlotsAreReusedAndTheListGrowsOnlyWhenAllLive)
{
    SimpleParticles p;
    for (int i = 0; i < 3; ++i)
        p.add(0, 0, 0, 0, 1);
    // After 50 units the three particles still live, with 50 units left each.
    p.update(50);
    p.add(0, 0, 0, 0, 2); // all alive: appended
    ASSERT_EQ(p.particles().size(), 4u);
    // Another 50 units use up the first three; the fourth, added 50 units later, still has 50
    // left.
    p.update(50); // the first three die
    EXPECT_EQ(p.aliveCount(), 1);
    // The new particle takes slot 0, the first dead one, with full life, while the list stays at
    // four.
    p.add(5, 6, 0, 0, 3);
    ASSERT_EQ(p.particles().size(), 4u);
    EXPECT_EQ(p.particles()[0].colour, 3u);
    EXPECT_FLOAT_EQ(p.particles()[0].life, 100.f);
    EXPECT_FALSE(p.particles()[1].alive());
}

// The particle rises for the first fifteen steps and then falls; the step at index 15, where it
// turns, is not checked either way.
TEST(Debris, RisesForFifteenStepsThenFalls)
{
    SimpleParticles p;
    p.add(10, 100, 0.5f, -1.5f, 0);
    std::vector<float> ys;
    for (int i = 0; i < 30; ++i) {
        p.update(1);
        ys.push_back(p.particles()[0].y);
    }
    for (int i = 1; i < 15; ++i)
        EXPECT_LT(ys[i], ys[i - 1]) << i;
    for (int i = 16; i < 30; ++i)
        EXPECT_GT(ys[i], ys[i - 1]) << i;
    // Thirty steps at vx 0.5 move the particle from x 10 to 25.
    EXPECT_FLOAT_EQ(p.particles()[0].x, 25.f);
    // 30 + 70 = 100 units, a fresh particle's whole life.
    p.update(70);
    EXPECT_EQ(p.aliveCount(), 0) << "gone after 100 frame units";
}

TEST(Debris, BurstsPlaceEachParticleFromThreeDrawsInOrder)
{
    // Clears the shared SimpleParticles instance so that only this burst's particles are in it.
    SimpleParticles::release();
    const struct {
        int count;
    } cases[] = {{0}, {1}, {10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        SimpleParticles::release();
        amb::srand(99);
        // A burst of zero must add no particles; the other counts add exactly as many as asked.
        spawnParticleBurst(100, 200, 0x123456, c.count);
        const std::vector<SimpleParticles::Particle>& got = SimpleParticles::instance().particles();
        ASSERT_EQ(got.size(), static_cast<std::size_t>(c.count));
        amb::srand(99);
        // Each particle takes three draws in order: r1 sets vx = 0.5 − r1, r2 sets y in 194 to
        // 206, and r3 sets x in 94 to 106; with r1 = 0.25, vx is 0.25. y is drawn before x.
        for (const SimpleParticles::Particle& p : got) {
            const float r1 = static_cast<float>(amb::rand()) / 32767.f;
            const float r2 = static_cast<float>(amb::rand()) / 32767.f;
            const float r3 = static_cast<float>(amb::rand()) / 32767.f;
            EXPECT_FLOAT_EQ(p.vx, 0.5f - r1);
            EXPECT_FLOAT_EQ(p.y, 194.f + r2 * 12.f);
            EXPECT_FLOAT_EQ(p.x, 94.f + r3 * 12.f);
            EXPECT_FLOAT_EQ(p.vy, -1.5f);
            EXPECT_EQ(p.colour, 0x123456u);
        }
    }
    // Releases the shared instance again so that later tests start from an empty one.
    SimpleParticles::release();
}

// The size offset decides the type; both come as a pair.
TEST(Fire, SizePicksTheTypeAndTheOffset)
{
    // Each emit adds two particles of one type. Sizes below 2 use the small type and the rest use
    // the big one, and a half-size step adds 0.5 to both bounds.
    FireEffects fire;
    const struct {
        float size;
        bool big;
        float offset;
    } cases[] = {{1.f, false, 0.f}, {1.5f, false, 0.5f}, {2.f, true, 0.f}, {3.f, true, 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const unsigned before = fire.system().particles().size();
        fire.emit(40, 50, c.size);
        ASSERT_EQ(fire.system().particles().size(), before + 2);
        const int type = (c.big ? fire.fireBig() : fire.fire())->index;
        for (unsigned i = before; i < before + 2; ++i) {
            const amb::Particle& p = fire.system().particles()[i];
            EXPECT_EQ(p.type, type);
            // The 1e-5 margin covers float rounding at the bounds 0.7 + offset and 0.8 + offset.
            EXPECT_GE(p.size, 0.7f + c.offset - 1e-5f);
            EXPECT_LE(p.size, 0.8f + c.offset + 1e-5f);
            EXPECT_FLOAT_EQ(p.x, 40.f);
        }
    }
}

// Both small particles are still alive after 9 steps and gone by step 15; both big ones are alive
// after 19 and gone by 30.
TEST(Fire, SmallFireLivesTenToFifteenStepsAndBigFireTwentyToThirty)
{
    FireEffects fire;
    fire.emit(0, 0, 1);
    fire.emit(0, 0, 2);
    auto alive = [&](int type) {
        int n = 0;
        for (const amb::Particle& p : fire.system().particles().particles())
            n += p.alive() && p.type == type;
        return n;
    };
    const int small = fire.fire()->index, big = fire.fireBig()->index;
    for (int i = 0; i < 9; ++i)
        fire.update(1);
    EXPECT_EQ(alive(small), 2);
    for (int i = 9; i < 15; ++i)
        fire.update(1);
    EXPECT_EQ(alive(small), 0);
    for (int i = 15; i < 19; ++i)
        fire.update(1);
    EXPECT_EQ(alive(big), 2);
    for (int i = 19; i < 30; ++i)
        fire.update(1);
    EXPECT_EQ(alive(big), 0);
    // Dead slots take the next burst.
    fire.emit(0, 0, 1);
    // Two bursts left four dead slots, and the new pair fills two of them, so the list stays at
    // four.
    EXPECT_EQ(fire.system().particles().size(), 4u);
}

using ExplosionTest = LivingWorldTest;

// Checks the zone's single hit on each team within 60 px, the outward push, the zone's one-step
// life and the blast's end after 32 units.
TEST_F(ExplosionTest, ItsZoneHitsEveryTeamInsideTheRadiusOnce)
{
    // Draws the damage the blast will draw, 150 + rand % 70, so 150 to 219, then reseeds so that
    // the Explosion takes the same value.
    amb::srand(5);
    const float damage = static_cast<float>(150 + amb::rand() % 70);
    amb::srand(5);
    Explosion* blast = amb::instanceCreate<Explosion>(400.f, 400.f, 60.f);
    const unsigned blastId = blast->id();
    Dummy* inside = spawn(420, 380);  // box centre 30 px away
    Dummy* player = spawn(350, 390);  // another team, also inside
    Dummy* outside = spawn(500, 380); // box from x 500: 100 px away
    player->teamBits = 1;
    // A life of 1000 is more than any damage the blast can deal, so every dummy survives and its
    // loss can be read.
    for (Dummy* d : {inside, player, outside})
        d->maxLifeBase = d->life = 1000;
    ASSERT_TRUE(context->instanceExists(blast->zoneId()));

    context->step(1, true);
    EXPECT_FLOAT_EQ(inside->life, 1000 - damage);
    EXPECT_FLOAT_EQ(player->life, 1000 - damage);
    EXPECT_FLOAT_EQ(outside->life, 1000);
    // The push points away from the centre: the dummy right of x 400 moves right, the one left of
    // it moves left.
    EXPECT_GT(inside->vx, 0.f) << "pushed outward";
    EXPECT_LT(player->vx, 0.f);

    context->step(1, true);
    EXPECT_FALSE(context->instanceExists(blast->zoneId())) << "the zone lasts one step";
    // Together with the two steps above this makes 32 steps; the dummy's life is unchanged at the
    // end, so the blast hit only once.
    for (int i = 2; i < 32; ++i)
        context->step(1, true);
    EXPECT_FALSE(context->instanceExists(blastId)) << "the blast ends after 32 frame units";
    EXPECT_FLOAT_EQ(inside->life, 1000 - damage) << "hit once";
}

// frameAt maps the countdown timer, which starts at 32, to frames 0 to 13: 32 and 30 give 0, 16
// gives 7, and 0.01 gives 13.
TEST(ExplosionFrames, RunFromZeroToThirteen)
{
    const struct {
        float timer;
        unsigned frame;
    } cases[] = {{32.f, 0}, {30.f, 0}, {16.f, 7}, {2.4f, 12}, {0.01f, 13}};
    for (const auto& c : cases)
        EXPECT_EQ(Explosion::frameAt(c.timer), c.frame) << c.timer;
}

// Sets up a region grid with one test ore definition and publishes it through
// RegionGrid::instance, which TearDown clears before the grid goes away.
struct WaveTest : LivingTest {
    void SetUp() override
    {
        LivingTest::SetUp();
        itemtest::resetDefinitions();
        itemtest::ore("hv_ore_test");
        grid.resize(1, 1);
        terra::RegionGrid::instance = &grid;
    }
    void TearDown() override
    {
        terra::RegionGrid::instance = nullptr;
        LivingTest::TearDown();
    }
    // addOre must succeed before hitPoints is set; the value is stored as 16 bits.
    void ore(int column, int row, int hitPoints)
    {
        ASSERT_TRUE(grid.addOre(column, row, 0));
        grid.oreAt(column, row).hitPoints = static_cast<std::uint16_t>(hitPoints);
    }
    terra::RegionGrid grid{1, 1};
};

TEST_F(WaveTest, RaysSlowInOreWithHitPointsAndTheWaveFades)
{
    // Centre of tile (20, 20); ore two tiles right (soft), down (hard), and a dug one up.
    for (int c = 22; c < 30; ++c)
        ore(c, 20, 50);
    for (int r = 22; r < 30; ++r)
        ore(20, r, 200);
    // A tile above (ray 90) with ore at zero hit points counts as dug and must not slow the ray.
    ore(20, 18, 0);
    SonicWave* wave = amb::instanceCreate<SonicWave>(20 * 16 + 8.f, 20 * 16 + 8.f);
    const unsigned id = wave->id();
    for (int i = 0; i < 10; ++i)
        context->step(1, true);
    EXPECT_FLOAT_EQ(wave->alpha(), 1.75f);
    // The ray toward the left (180) meets no ore, and serves as the free length to compare
    // against.
    const float free = wave->rayLength(180);
    EXPECT_FLOAT_EQ(wave->rayLength(90), free) << "an ore dug out slows nothing";
    EXPECT_LT(wave->rayLength(0), free);
    EXPECT_LT(wave->rayLength(270), free);
    EXPECT_LT(wave->raySpeed(270), wave->raySpeed(0)) << "hard ore halves, soft ore takes a quarter";
    // Free rays: speed 5 slowing by 0.05 a step.
    EXPECT_NEAR(free, 10 * 5.f - 0.05f * 45, 1e-3f);
    // By step 100 the wave has faded out and its instance is gone.
    for (int i = 10; i < 100; ++i)
        context->step(1, true);
    EXPECT_FALSE(context->instanceExists(id));
}

} // namespace
