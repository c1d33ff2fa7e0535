// Particle life, motion, emission and emitters, without drawing.
#include "core/random.h"
#include "sprite/metaTexture.h"
#include "sprite/partEmitter.h"
#include "sprite/partSystem.h"
#include "sprite/partType.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

using amb::PartSystem;
using amb::PartType;

// Each call makes a separate default type, so tests can tell types apart by pointer identity, as
// the check on types()[0] does.
std::shared_ptr<PartType> type() { return std::make_shared<PartType>(); }

// The pool keeps dead particles in their slots, so size() counts slots; this walks them and counts
// only those whose alive() holds.
unsigned alive(const PartSystem& system)
{
    unsigned n = 0;
    for (const amb::Particle& p : system.particles().particles())
        n += p.alive() ? 1 : 0;
    return n;
}

// A default type gives life 50 and size 1 and no motion, so x and y stay at the burst point while
// life drops by dt each step.
TEST(Particles, DefaultTypeLivesFiftySteps)
{
    PartSystem system;
    auto t = type();
    system.burst(10, 20, t, 3);
    ASSERT_EQ(system.particles().size(), 3u);
    for (const amb::Particle& p : system.particles().particles()) {
        EXPECT_EQ(p.life, 50.0f);
        EXPECT_EQ(p.maxLife, 50.0f);
        EXPECT_EQ(p.size, 1.0f);
    }
    // After 49 unit steps life is 50 - 49 = 1, and the alive count below shows that life 1 still
    // counts as alive.
    for (int i = 0; i < 49; ++i)
        system.update(1.0f);
    for (const amb::Particle& p : system.particles().particles()) {
        EXPECT_EQ(p.life, 1.0f);
        EXPECT_EQ(p.x, 10.0f);
        EXPECT_EQ(p.y, 20.0f);
        // Phase grows by 0.3 per unit step: 49 * 0.3 = 14.7, compared with a tolerance for float
        // rounding.
        EXPECT_NEAR(p.phase, 49 * 0.3f, 1e-4);
    }
    EXPECT_EQ(alive(system), 3u);
    // The fiftieth step takes life to 0, and all three particles die on the same step.
    system.update(1.0f);
    EXPECT_EQ(alive(system), 0u);
}

TEST(Particles, DeadSlotsAreReusedFirst)
{
    PartSystem system;
    auto shortLived = type();
    shortLived->setLife(1.5f, 1.5f);
    auto longLived = type();
    system.burst(0, 0, shortLived, 2);
    system.burst(0, 0, longLived, 2);
    system.update(1.0f); // the first two are left with life 0.5: dead
    EXPECT_EQ(alive(system), 2u);
    // The pool is [dead, dead, long, long], so the three new particles fill slots 0 and 1 and then
    // append slot 4, leaving slots 2 and 3 at x 0.
    system.burst(5, 5, longLived, 3);
    ASSERT_EQ(system.particles().size(), 5u);
    EXPECT_EQ(system.particles()[0].x, 5.0f);
    EXPECT_EQ(system.particles()[1].x, 5.0f);
    EXPECT_EQ(system.particles()[2].x, 0.0f);
    EXPECT_EQ(system.particles()[4].x, 5.0f);
    // Reused slots take the new type's number, and longLived is 1 because shortLived was used
    // first and got 0.
    EXPECT_EQ(system.particles()[0].type, 1);
    // Types are numbered in the order first used.
    ASSERT_EQ(system.types().size(), 2u);
    EXPECT_EQ(system.types()[0], shortLived);
    // The number is stored on the PartType object itself, so one type keeps the same index
    // wherever it is used.
    EXPECT_EQ(longLived->index, 1);
}

// A long mix of bursts (some dead at birth) and steps: each burst takes exactly the first dead
// slots there are, then grows the pool, whatever the pool went through before.
TEST(Particles, BurstsAlwaysTakeTheFirstDeadSlots)
{
    PartSystem system;
    auto t = type();
    // Lives drawn between 1 and 12, so an addition of -20 gives -19 to -8, and such particles are
    // dead from the start but still take slots.
    t->setLife(1.f, 12.f);
    amb::srand(3);
    for (int round = 0; round < 400; ++round) {
        // n runs from 0 to 5, so some rounds are empty bursts that must change nothing.
        const unsigned n = static_cast<unsigned>(amb::rand() % 6);
        amb::PartSuper add;
        add.life = amb::rand() % 9 == 0 ? -20.f : 0.f; // dead at birth
        std::vector<unsigned> expected;
        // The expected slots are computed from the pool before the burst: the first n dead indices
        // in order, then fresh indices from the current size upward.
        const auto& before = system.particles().particles();
        for (unsigned i = 0; i < before.size() && expected.size() < n; ++i)
            if (!before[i].alive())
                expected.push_back(i);
        const unsigned size = system.particles().size();
        for (unsigned i = size; expected.size() < n; ++i)
            expected.push_back(i);
        // The default type does not move, so a unique x per round (1000, 1001, ...) marks exactly
        // the particles placed by this burst.
        const float x = static_cast<float>(round + 1000);
        system.burst(x, 0, add, t, n);
        std::vector<unsigned> got;
        for (unsigned i = 0; i < system.particles().size(); ++i)
            if (system.particles()[i].x == x)
                got.push_back(i);
        // The round number is streamed so a failure shows which of the 400 seeded rounds broke.
        ASSERT_EQ(got, expected) << round;
        // About half the rounds step the system, with dt from 0 to 3, which includes steps that
        // change nothing.
        if (amb::rand() % 2)
            system.update(static_cast<float>(amb::rand() % 4));
    }
}

TEST(Particles, GravitySpeedAndIncrements)
{
    PartSystem system;
    auto t = type();
    // Gravity 0.5 at 270 degrees adds 0.5 to vy each step, and y grows downward.
    t->setGravity(0.5f, 270.0f); // straight down on the screen
    system.burst(0, 0, t, 1);
    system.update(1.0f);
    EXPECT_NEAR(system.particles()[0].vy, 0.5f, 1e-6);
    EXPECT_NEAR(system.particles()[0].vx, 0.0f, 1e-6);
    system.update(1.0f);
    EXPECT_NEAR(system.particles()[0].vy, 1.0f, 1e-6);
    // y is 0.5 + 1.0 = 1.5 after two steps, so each step updates velocity before it moves the
    // particle.
    EXPECT_NEAR(system.particles()[0].y, 1.5f, 1e-5);

    // Speed along the direction (90 degrees: up the screen), then increments.
    PartSystem moving;
    auto m = type();
    // Speed 2 with increment 0.5; direction 90 degrees (up the screen, so y decreases) with
    // increment 10; size 1 with increment 0.25.
    m->setSpeed(2, 2, 0.5f, 0);
    m->setDirection(90, 90, 10, 0);
    m->setSize(1, 1, 0.25f, 0);
    moving.burst(0, 0, m, 1);
    moving.update(1.0f);
    const amb::Particle& p = moving.particles()[0];
    EXPECT_NEAR(p.x, 0.0f, 1e-5);
    // The move uses speed 2, while speed afterwards is 2.5, so the increments are applied after
    // the move.
    EXPECT_NEAR(p.y, -2.0f, 1e-5);
    EXPECT_FLOAT_EQ(p.speed, 2.5f);
    // Direction is kept in radians: (90 + 10) degrees times pi/180.
    EXPECT_NEAR(p.direction, 100 * 0.017453292f, 1e-6);
    EXPECT_FLOAT_EQ(p.size, 1.25f);
}

TEST(Particles, EmissionCounts)
{
    const struct {
        int count;
        float dt;
        unsigned expected;
    } cases[] = {{3, 1.0f, 3}, {3, 0.5f, 2}, {1, 0.4f, 0}, {0, 1.0f, 0}, {-1, 1.0f, 0}, {-2, 1.0f, 1}, {5, -1.0f, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(PartSystem::emissionCount(c.count, c.dt), c.expected) << c.count << " at " << c.dt;

    // -3 emits in about one step out of two.
    amb::srand(7);
    // With seed 7, 1000 calls at -3 must land between 400 and 600 emissions.
    unsigned emitted = 0;
    for (int i = 0; i < 1000; ++i)
        emitted += PartSystem::emissionCount(-3, 1.0f);
    EXPECT_GT(emitted, 400u);
    EXPECT_LT(emitted, 600u);
}

TEST(Particles, StepAndDeathEmissions)
{
    PartSystem system;
    auto spark = type();
    spark->setLife(100, 100);
    auto rocket = type();
    rocket->setLife(3.5f, 3.5f);
    // Every step the rocket lives through emits stepCount sparks of stepType, appended to the pool
    // at the rocket's position.
    rocket->stepType = spark;
    rocket->stepCount = 3;
    system.burst(0, 0, rocket, 1);
    system.update(1.0f); // life 2.5: three sparks
    EXPECT_EQ(system.particles().size(), 4u);
    system.update(0.5f); // int(3 * 0.5 + 0.5) = 2
    EXPECT_EQ(system.particles().size(), 6u);

    PartSystem deaths;
    auto shell = type();
    shell->setLife(3.5f, 3.5f);
    // The shell emits deathCount sparks of deathType only on the step that leaves it at life 1.5,
    // and nothing on the step that kills it.
    shell->deathType = spark;
    shell->deathCount = 4;
    deaths.burst(0, 0, shell, 1);
    deaths.update(1.0f); // 2.5
    EXPECT_EQ(deaths.particles().size(), 1u);
    deaths.update(1.0f); // 1.5: the last step
    EXPECT_EQ(deaths.particles().size(), 5u);
    deaths.update(1.0f); // 0.5: dead, nothing more
    EXPECT_EQ(deaths.particles().size(), 5u);
    // Five slots: the dead shell and four live sparks.
    EXPECT_EQ(alive(deaths), 4u);
}

TEST(Particles, BurstsDuringAStepGrowThePoolSafely)
{
    // Fifty emitters each add ten sparks every step: the pool grows (and
    // moves) while it is walked, and the new sparks are stepped in the same walk.
    PartSystem system;
    auto spark = type();
    spark->setLife(10, 10);
    auto emitter = type();
    emitter->stepType = spark;
    emitter->stepCount = 10;
    // All 50 emitters sit at (3, 4) and live 50 steps by default, so each step adds 500 sparks.
    system.burst(3, 4, emitter, 50);
    system.update(1.0f);
    ASSERT_EQ(system.particles().size(), 550u);
    for (unsigned i = 50; i < 550; ++i) {
        EXPECT_EQ(system.particles()[i].x, 3.0f);
        // Sparks born in this update already have life 10 - 1 = 9, so the same walk reached them.
        EXPECT_EQ(system.particles()[i].life, 9.0f);
    }
    system.update(1.0f);
    EXPECT_EQ(system.particles().size(), 1050u);
}

TEST(Particles, RandomDrawsInOrder)
{
    amb::srand(42);
    // These three draws are made first; reseeding with 42 below makes the burst replay the same
    // sequence.
    const int r1 = amb::rand(), r2 = amb::rand(), r3 = amb::rand();
    PartSystem system;
    auto t = type();
    t->setLife(10, 20);
    // If speed drew a number, direction would get r3 and size would get the next draw, so these
    // checks also pin the order of draws.
    t->setSpeed(0, 0, 0, 0); // equal bounds: no draw
    t->setDirection(0, 90, 0, 0);
    t->setSize(2, 4, 0, 0);
    amb::srand(42);
    system.burst(0, 0, t, 1);
    const amb::Particle& p = system.particles()[0];
    // Each ranged value is low + r / 32767 * (high - low); for life that is 10 + r1 / 32767 * 10.
    EXPECT_FLOAT_EQ(p.life, 10 + r1 / 32767.0f * 10);
    EXPECT_FLOAT_EQ(p.direction, 0 + r2 / 32767.0f * (90 * 0.017453292f));
    EXPECT_FLOAT_EQ(p.size, 2 + r3 / 32767.0f * 2);

    // Additions of a burst and a random start frame.
    amb::srand(9);
    // The start frame is rand() % frameCount when randomStartFrame is set, drawn after reseeding
    // with 9.
    const int frameDraw = amb::rand() % 5;
    auto f = type();
    f->frameCount = 5;
    f->randomStartFrame = true;
    amb::PartSuper add;
    add.life = 2;
    add.vx = 1.5f;
    amb::srand(9);
    system.burst(0, 0, add, f, 1);
    EXPECT_EQ(system.particles()[1].frame, static_cast<float>(frameDraw));
    // add.life is added to the type's life: 50 + 2 = 52. add.vx is set as given.
    EXPECT_EQ(system.particles()[1].life, 52.0f);
    EXPECT_EQ(system.particles()[1].vx, 1.5f);
    f->frameCount = 0;
    // With no frames randomFrame returns 0, so it does no modulo by zero.
    EXPECT_EQ(f->randomFrame(), 0);
}

TEST(Particles, AttractorAndModifiers)
{
    PartSystem system;
    // The attractor is centred at (0, 0) with radius 10 and strength 1, and acts on position.
    system.addModifier(std::make_shared<amb::PartAttractor>(0, 0, 10, 1, false));
    auto t = type();
    system.burst(6, 8, t, 1);  // distance 10: pulled 1 pixel toward the centre
    system.burst(20, 0, t, 1); // outside the radius
    system.burst(0, 0, t, 1);  // at the centre: no direction, left alone
    system.update(1.0f);
    // (6, 8) is 10 away, on the radius, and is still pulled 1 along the unit vector (0.6, 0.8), to
    // (5.4, 7.2).
    EXPECT_NEAR(system.particles()[0].x, 5.4f, 1e-5);
    EXPECT_NEAR(system.particles()[0].y, 7.2f, 1e-5);
    EXPECT_EQ(system.particles()[1].x, 20.0f);
    EXPECT_EQ(system.particles()[2].x, 0.0f);
    EXPECT_FALSE(std::isnan(system.particles()[2].y));

    // On velocity, and a modifier that stops the physics.
    struct Freeze : amb::PartModifier {
        bool update(amb::Particle&) override { return false; }
    };
    PartSystem frozen;
    // With the last argument true the pull goes into velocity: strength 2 toward the centre from
    // (0, 5) gives vy -2.
    frozen.addModifier(std::make_shared<amb::PartAttractor>(0, 0, 10, 2, true));
    // Freeze is added after the attractor, so the attractor still runs; its false return skips
    // gravity and the move, yet life still drops to 49.
    frozen.addModifier(std::make_shared<Freeze>());
    auto g = type();
    g->setGravity(1, 270);
    frozen.burst(0, 5, g, 1);
    frozen.update(1.0f);
    EXPECT_NEAR(frozen.particles()[0].vy, -2.0f, 1e-6); // pulled, no gravity
    EXPECT_EQ(frozen.particles()[0].y, 5.0f);
    EXPECT_EQ(frozen.particles()[0].life, 49.0f);
}

TEST(Particles, EmittersPlaceParticlesInsideTheirShapes)
{
    // The fixed seed makes the emitter positions repeatable; each shape is tried with uniform and
    // with gaussian sampling.
    amb::srand(3);
    auto t = type();
    for (bool gaussian : {false, true}) {
        PartSystem system;
        // Emitter coordinates are relative to the burst point (100, 100): the line from (0, 0) to
        // (10, 20) gives y - 100 = 2(x - 100) for x from 100 to 110.
        system.burst(100, 100, amb::PartEmitterLine(0, 0, 10, 20, gaussian), t, 200);
        for (const amb::Particle& p : system.particles().particles()) {
            EXPECT_GE(p.x, 100.0f);
            EXPECT_LE(p.x, 110.0f);
            EXPECT_NEAR(p.y - 100, 2 * (p.x - 100), 1e-3);
        }
        PartSystem ellipse;
        // The corners (-20, 0) and (20, 10) give centre (0, 5) and radii 20 and 5, so the points
        // are normalised to the unit circle.
        ellipse.burst(0, 0, amb::PartEmitterEllipse(-20, 0, 20, 10, gaussian), t, 500);
        for (const amb::Particle& p : ellipse.particles().particles()) {
            const float u = p.x / 20, v = (p.y - 5) / 5;
            EXPECT_LT(u * u + v * v, 1.0f + 1e-4f);
        }
        PartSystem diamond;
        // The corners (-10, -10) and (10, 10) give a diamond of half-diagonal 10 about the origin.
        diamond.burst(0, 0, amb::PartEmitterDiamond(-10, -10, 10, 10, gaussian), t, 500);
        for (const amb::Particle& p : diamond.particles().particles())
            EXPECT_LT(std::fabs(p.x) + std::fabs(p.y), 10.0f + 1e-4f);
        PartSystem rect;
        rect.burst(0, 0, amb::PartEmitterRectangle(2, 3, 4, 9, gaussian), t, 300);
        for (const amb::Particle& p : rect.particles().particles()) {
            EXPECT_GE(p.x, 2.0f);
            EXPECT_LE(p.x, 4.0f);
            EXPECT_GE(p.y, 3.0f);
            EXPECT_LE(p.y, 9.0f);
        }
    }
    // A vertical line and a flat diamond (no division by a zero radius).
    PartSystem flat;
    flat.burst(0, 0, amb::PartEmitterLine(3, 0, 3, 8, false), t, 50);
    flat.burst(0, 0, amb::PartEmitterDiamond(0, 0, 0, 8, false), t, 50);
    for (const amb::Particle& p : flat.particles().particles()) {
        EXPECT_TRUE(p.x == 3.0f || p.x == 0.0f);
        EXPECT_GE(p.y, 0.0f);
        EXPECT_LE(p.y, 8.0f);
    }
    // The point emitter and updateBounds after moving the corners.
    amb::PartEmitterEllipse moved(0, 0, 2, 2, false);
    // Changing a corner leaves centre and radius stale until updateBounds: corners 0 and 10 give
    // centre 5 and radius 5.
    moved.x2 = 10;
    moved.updateBounds();
    EXPECT_EQ(moved.centerX, 5.0f);
    EXPECT_EQ(moved.radiusX, 5.0f);
    PartSystem point;
    // A point emitter puts every particle at the burst position.
    point.burst(4, 4, amb::PartEmitterPoint(), t, 3);
    EXPECT_EQ(point.particles().size(), 3u);
}

TEST(Particles, GaussianSamplesStayInRange)
{
    amb::srand(11);
    const amb::PartEmitterRectangle region(0, 0, 1, 1, true);
    int low = 0, high = 0;
    for (int i = 0; i < 20000; ++i) {
        // sample maps a draw into [low, high]; the checks below count draws that land exactly on
        // 13.5 and 16.5, which needs exact float equality with the code's arithmetic.
        const float v = region.sample(10, 20);
        ASSERT_GE(v, 10.0f);
        ASSERT_LE(v, 20.0f);
        low += v == 10 + 0.7f * 10 * 0.5f ? 1 : 0;
        high += v == 10 + 1.3f * 10 * 0.5f ? 1 : 0;
    }
    // Draws beyond the spread land at 0.35 and 0.65 of the way.
    EXPECT_GT(low, 0);
    EXPECT_GT(high, 0);
}

TEST(Particles, SetSpriteTakesTheAtlasFrameCount)
{
    // In this atlas the first animation added gets sprite number 1.
    amb::MetaTexture atlas;
    amb::TexturePacker::TextureInfo info;
    info.name = "spark";
    info.frames = 3;
    atlas.addAnimation(info);
    auto t = type();
    // setSprite copies the atlas frame count and stores the animation speed.
    t->setSprite(atlas, "spark", 0.25f);
    EXPECT_EQ(t->sprite, 1);
    EXPECT_EQ(t->frameCount, 3);
    EXPECT_EQ(t->animationSpeed, 0.25f);
    try {
        // An unknown name resolves to -1, the error reports that number, and the type keeps sprite
        // 1.
        t->setSprite(atlas, "none", 1);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Sprite -1 doesn't exists.");
    }
    EXPECT_EQ(t->sprite, 1);

    // Frames advance by the animation speed each step.
    PartSystem system;
    system.burst(0, 0, t, 1);
    system.update(2.0f);
    // The frame advances by animationSpeed times dt: 0.25 * 2 = 0.5.
    EXPECT_EQ(system.particles()[0].frame, 0.5f);
}

} // namespace
