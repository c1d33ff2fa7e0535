// Tile physics: the worked cases on pixel terrains (exact arithmetic), then
// objects walking the world's slope shapes and the building slopes through
// the engine's tile test.
#include "scene/instanceCreate.h"
#include "terra/brushPattern.h"
#include "terra/dynamic.h"
#include "terra/dynamicForSlopes.h"

#include "pixelMover.h"
#include "terraFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using namespace terra;

namespace {

using terraTest::PixelMover;
using terraTest::Terrain;

using Slider = PixelMover<DynamicForSlopes>;
using Projectile = PixelMover<Dynamic>;
using Bouncer = PixelMover<DynamicBouncing>;

// Pixel terrains; a floor at y 100 holds an 8 x 16 object at y 84.
bool floorAt100(int, int y) { return y >= 100; }
Terrain stepOf(int height)
{
    return [height](int x, int y) { return y >= 100 || (x >= 30 && y >= 100 - height); };
}
bool wallAt30(int x, int y) { return y >= 100 || x >= 30; }
// A ledge ending at x 19, with a far floor below.
bool ledge(int x, int y) { return (x < 20 && y >= 100) || y >= 200; }
// The ledge with a block whose top is three pixels below its top, 8 pixels out.
bool ledgeAndLowBlock(int x, int y) { return ledge(x, y) || (x >= 27 && y >= 102); }
bool ceilingAt50(int, int y) { return y < 50 || y >= 100; }
bool ceilingLeftOf12(int x, int y) { return (x < 12 && y < 50) || y >= 100; }

// The same terrain mirrored about x = 49.5 (an 8-wide object at x maps to 92 - x).
Terrain mirrored(Terrain t)
{
    return [t](int x, int y) { return t(99 - x, y); };
}

struct SlopeTest : ::testing::Test {
    std::unique_ptr<amb::InstanceContext> context = std::make_unique<amb::InstanceContext>();
    void SetUp() override { amb::InstanceContext::setGlobal(*context); }
};

struct Flags {
    int left, right, up, down;
};

Flags flagsOf(const SolidObject& o) { return {o.contactLeft, o.contactRight, o.contactUp, o.contactDown}; }

} // namespace

TEST_F(SlopeTest, WorkedMovesBothWays)
{
    const struct {
        std::string name;
        Terrain terrain;
        float x, y, vx, vy;
        int frames;
        float ex, ey, remX;
        Flags flags;
    } cases[] = {
        {"flat walk, first frame", floorAt100, 10, 84, 2.5f, 0, 1, 12, 84, 0.5f, {0, 0, 0, 0}},
        {"flat walk, remainder completes a pixel", floorAt100, 10, 84, 2.5f, 0, 2, 15, 84, 0, {0, 0, 0, 0}},
        {"one-pixel step climbed in one step", stepOf(1), 22, 84, 1, 0, 1, 23, 83, 0, {0, 0, 0, 0}},
        {"two-pixel step, first step rises only", stepOf(2), 22, 84, 1, 0, 1, 22, 83, 0, {0, 0, 0, 0}},
        {"two-pixel step, second step climbs", stepOf(2), 22, 84, 2, 0, 1, 23, 82, 0, {0, 0, 0, 0}},
        {"three-pixel step stops", stepOf(3), 22, 84, 2, 0, 1, 22, 84, 0, {0, 1, 0, 0}},
        {"wall stops, remainder kept", wallAt30, 20, 84, 5.5f, 0, 1, 22, 84, 0.5f, {0, 1, 0, 0}},
        {"landing", floorAt100, 10, 80, 0, 6, 1, 10, 84, 0, {0, 0, 0, 1}},
        {"corner tip: slides off", ledge, 19, 82, 0, 3, 1, 20, 85, 0, {0, 0, 0, 0}},
        {"corner tip: no slide with three pixels not free", ledgeAndLowBlock, 19, 82, 0, 3, 1, 19, 84, 0, {0, 0, 0, 1}},
        {"ceiling", ceilingAt50, 10, 52, 0, -4, 1, 10, 50, 0, {0, 0, 1, 0}},
        {"rising past a ceiling corner", ceilingLeftOf12, 11, 50, 0, -1, 1, 12, 49, 0, {0, 0, 0, 0}},
        {"no whole pixel: remainder only", floorAt100, 10, 84, 0.75f, 0, 1, 10, 84, 0.75f, {0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        for (bool mirror : {false, true}) {
            SCOPED_TRACE(c.name + (mirror ? " (leftward)" : ""));
            Slider* o =
                amb::instanceCreate<Slider>(mirror ? mirrored(c.terrain) : c.terrain, mirror ? 92 - c.x : c.x, c.y);
            o->vx = mirror ? -c.vx : c.vx;
            o->vy = c.vy;
            for (int f = 0; f < c.frames; ++f)
                o->moveAndCollide(1, 0, 0);
            EXPECT_EQ(o->position.x, mirror ? 92 - c.ex : c.ex);
            EXPECT_EQ(o->position.y, c.ey);
            EXPECT_FLOAT_EQ(o->remX, mirror ? -c.remX : c.remX);
            const Flags f = flagsOf(*o);
            EXPECT_EQ(f.left, mirror ? c.flags.right : c.flags.left);
            EXPECT_EQ(f.right, mirror ? c.flags.left : c.flags.right);
            EXPECT_EQ(f.up, c.flags.up);
            EXPECT_EQ(f.down, c.flags.down);
            // The move reads the velocity and never changes it.
            EXPECT_EQ(o->vx, mirror ? -c.vx : c.vx);
        }
}

TEST_F(SlopeTest, GroundProbe)
{
    const struct {
        std::string name;
        Terrain terrain;
        float x, y;
        bool standing;
    } cases[] = {
        {"flat", floorAt100, 10, 84, true},
        {"two columns over a ledge", ledge, 18, 84, true},
        {"one column over a ledge", ledge, 19, 84, false},
        {"a pixel above flat ground", floorAt100, 10, 83, false},
        {"in the air", floorAt100, 10, 70, false},
        {"a pixel above, beside a one-pixel step", stepOf(1), 22, 83, true},
    };
    for (const auto& c : cases)
        for (bool mirror : {false, true}) {
            SCOPED_TRACE(c.name + (mirror ? " (mirrored)" : ""));
            Slider* o =
                amb::instanceCreate<Slider>(mirror ? mirrored(c.terrain) : c.terrain, mirror ? 92 - c.x : c.x, c.y);
            EXPECT_EQ(o->probeGround(), c.standing);
        }

    // Balanced on one column, gravity pulls the object off the ledge.
    Slider* o = amb::instanceCreate<Slider>(ledge, 19.0f, 84.0f);
    for (int f = 0; f < 5; ++f)
        o->stepPhysics(1, 1, 0, 0, 0, 0, 4, true);
    EXPECT_EQ(o->position.x, 20);
    EXPECT_GT(o->position.y, 84);
    EXPECT_FALSE(o->onGround());
}

TEST_F(SlopeTest, FortyFiveDegreeSlopesAreFollowed)
{
    // Down: after every step the snap keeps the object on the slope.
    Slider* down =
        amb::instanceCreate<Slider>([](int x, int y) { return y >= 100 + std::max(0, x - 30); }, 20.0f, 84.0f);
    down->vx = 1;
    for (int f = 0; f < 40; ++f) {
        down->moveAndCollide(1, 0, 0);
        const float x = down->position.x;
        ASSERT_EQ(down->position.y, 84 + std::max(0.0f, x - 30)) << "frame " << f;
        ASSERT_TRUE(down->onGround()) << "frame " << f;
    }
    EXPECT_EQ(down->position.x, 60);

    // Up: each step climbs one pixel.
    Slider* up = amb::instanceCreate<Slider>([](int x, int y) { return y >= 100 - std::max(0, x - 30); }, 10.0f, 84.0f);
    up->vx = 2;
    for (int f = 0; f < 20; ++f) {
        up->moveAndCollide(1, 0, 0);
        ASSERT_EQ(up->position.y, 84 - std::max(0.0f, up->position.x + 7 - 30)) << "frame " << f;
        ASSERT_EQ(up->contactRight, 0);
    }
    EXPECT_EQ(up->position.x, 50);
}

TEST_F(SlopeTest, StopOnContact)
{
    // 3.7 pixels toward a wall 2 pixels away: 2 pixels, stop, no fraction.
    Projectile* p = amb::instanceCreate<Projectile>(wallAt30, 20.0f, 84.0f);
    p->vx = 3.7f;
    p->moveAndCollide(1, 0, 0);
    EXPECT_EQ(p->position.x, 22);
    EXPECT_EQ(p->vx, 0);
    EXPECT_EQ(p->contactRight, 1);
    EXPECT_TRUE(p->onGround());

    // The fraction goes into the position when the way is free.
    Projectile* q = amb::instanceCreate<Projectile>(floorAt100, 10.0f, 60.0f);
    q->setVelocity(1.25f, -0.5f);
    q->moveAndCollide(2, 0.25f, 0);
    EXPECT_FLOAT_EQ(q->position.x, 13);
    EXPECT_FLOAT_EQ(q->position.y, 59);
    EXPECT_FALSE(q->onGround());
    q->moveAndCollide(1, -1.25f, 0.75f);
    EXPECT_FLOAT_EQ(q->position.x, 13);
    EXPECT_FLOAT_EQ(q->position.y, 59.25f);

    // Falling onto the floor stops on the pixel above it.
    Projectile* r = amb::instanceCreate<Projectile>(floorAt100, 10.0f, 80.0f);
    r->vy = 6.5f;
    r->moveAndCollide(1, 0, 0);
    EXPECT_EQ(r->position.y, 84);
    EXPECT_EQ(r->vy, 0);
    EXPECT_EQ(r->contactDown, 1);
    EXPECT_EQ(r->contactRight + r->contactLeft + r->contactUp, 0);

    // Bouncing reflects the blocked axis.
    Bouncer* b = amb::instanceCreate<Bouncer>(wallAt30, 20.0f, 60.0f);
    b->setVelocity(3.5f, 1);
    b->bounce(1);
    EXPECT_EQ(b->vx, -3.5f);
    EXPECT_EQ(b->vy, 1);
    EXPECT_EQ(b->position.y, 61);
}

TEST_F(SlopeTest, VelocityAndGravityStep)
{
    Slider* o = amb::instanceCreate<Slider>(floorAt100, 10.0f, 84.0f);
    o->setVelocity(1, 2);
    o->setVelocity(0.5f, -1, true);
    EXPECT_EQ(o->vx, 1.5f);
    EXPECT_EQ(o->vy, 1);
    o->setVelocity(0.3f, 0, false);
    EXPECT_EQ(o->vx, 0.3f);
    o->move(2);
    EXPECT_FLOAT_EQ(o->position.x, 10.6f);
    o->position.x = 10;

    // On the ground: vy is cleared and friction x grows by the ground factor,
    // stopping at 0 rather than crossing it.
    o->moveAndCollide(1, 0, 0);
    ASSERT_TRUE(o->onGround());
    o->vy = 0;
    o->stepPhysics(1, 0.27f, 0, 0, 0.1f, 0, 4, true);
    EXPECT_EQ(o->vx, 0);
    EXPECT_EQ(o->vy, 0);
    // The extra velocity moves the object for this frame only.
    o->stepPhysics(1, 0.27f, 2, 0, 0.1f, 0, 4, true);
    EXPECT_EQ(o->position.x, 12);
    EXPECT_EQ(o->vx, 0);

    const struct {
        float vx, vy;
        bool ground;
        float gravity, frictionX, frictionY;
        float ex, ey;
    } cases[] = {
        {0, -2, true, 0.5f, 0, 0, 0, -1.5f},           // rising: gravity even on the ground flag
        {-1, 1, false, 0.5f, 0.1f, 0.2f, -0.9f, 1.3f}, // in the air
        {0.3f, 0.1f, false, 0, 0, 0.5f, 0.3f, 0},      // friction y stops at 0
    };
    for (const auto& c : cases) {
        Slider* s = amb::instanceCreate<Slider>([](int, int) { return false; }, 0.0f, 0.0f);
        s->setVelocity(c.vx, c.vy);
        s->ground = c.ground;
        s->stepPhysics(1, c.gravity, 0, 0, c.frictionX, c.frictionY, 4, false);
        EXPECT_FLOAT_EQ(s->vx, c.ex);
        EXPECT_FLOAT_EQ(s->vy, c.ey);
    }
}
