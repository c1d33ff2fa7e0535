// Projectile motions and burst patterns: the worked cases of turning, acceleration, bounces and
// the speed limit, pattern angles, and parameter lists too short for their kind.
#include "living/bulletBurst.h"
#include "living/bulletMotion.h"
#include "math/mathFunctions.h"
#include "scene/instanceContext.h"
#include "terra/dynamic.h"

#include "../terra/pixelMover.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace {

using Shot = terraTest::PixelMover<terra::Dynamic>;

// Each test makes its own instance context and makes it global in SetUp. TearDown releases it.
struct MotionTest : ::testing::Test {
    void SetUp() override { amb::InstanceContext::setGlobal(*context); }
    void TearDown() override { context.reset(); }
    // The predicate tells whether pixel (x, y) is solid; by default every pixel is open.
    Shot* shot(
        float x, float y, std::function<bool(int, int)> solid = [](int, int) { return false; })
    {
        return new Shot(std::move(solid), x, y);
    }
    std::unique_ptr<amb::InstanceContext> context = std::make_unique<amb::InstanceContext>();
};

TEST_F(MotionTest, ExtendedMotionTurnsAcceleratesAndCapsItsSpeed)
{
    Shot* a = shot(0, 0);
    Shot* b = shot(0, 0);
    // The arguments fit direction 30, turn 2 per step, no direction wobble, speed 5, no
    // acceleration and no speed wobble.
    BulletDirectionalExt turning(30, 2, 0, 5, 0, 0);
    float angle = 30, x = 0, y = 0;
    // The reference loop turns before it moves. After 10 steps the heading is 30 + 10 × 2 = 50.
    for (int i = 0; i < 10; ++i) {
        turning.step(*a, 1);
        angle += 2;
        x += amb::lendirx(5, angle);
        y += amb::lendiry(5, angle);
    }
    EXPECT_NEAR(a->position.x, x, 1e-3);
    EXPECT_NEAR(a->position.y, y, 1e-3);
    EXPECT_FLOAT_EQ(turning.direction(), 50) << "without wobble it flies as a turning straight shot";

    // Adding 1 per step to a start of 5 would reach 35 by the 30th step, but the speed is capped
    // at 20.
    BulletDirectionalExt accelerating(0, 0, 0, 5, 1, 0);
    for (int i = 0; i < 30; ++i)
        accelerating.step(*b, 1);
    EXPECT_FLOAT_EQ(accelerating.speed(), 20);

    // After one step the wobble phase is 0.3. Direction swings by cos(0.3) × 10 around 90, and
    // speed swings by cos(0.3) × 2 around 5.
    BulletDirectionalExt wobbling(90, 0, 10, 5, 0, 2);
    wobbling.step(*b, 1);
    EXPECT_FLOAT_EQ(wobbling.direction(), 90 + std::cos(0.3f) * 10);
    EXPECT_FLOAT_EQ(wobbling.speed(), 5 + std::cos(0.3f) * 2);
}

TEST_F(MotionTest, GravityMotionFallsAndReportsItsHeading)
{
    Shot* s = shot(0, 0);
    BulletGravity g(0, 4, 0.5f);
    // Over a step of 2, vertical speed goes from 0 to 0.5 × 2 = 1 before the move. So y moves 1 ×
    // 2 = 2 and x moves 4 × 2 = 8.
    g.step(*s, 2);
    EXPECT_FLOAT_EQ(s->position.x, 8);
    EXPECT_FLOAT_EQ(s->position.y, 2) << "moved with the new vertical speed";
    // The speed is √(4² + 1²) = √17. The heading is measured clockwise from 360, since y grows
    // downward.
    EXPECT_FLOAT_EQ(g.speed(), std::sqrt(17.f));
    EXPECT_NEAR(g.direction(), 360 - std::atan2(1.f, 4.f) * 180 / 3.14159265f, 1e-3);
}

TEST_F(MotionTest, BouncesKeepEightyPercentButNotLessThanTheMinimum)
{
    // A floor at y 100: a 16-high shot at y 83 meets it after one pixel.
    const auto floor = [](int, int y) { return y >= 100; };
    const struct {
        float vyAtFloor, minimumY, vyAfter;
    } cases[] = {{5, 3, -4}, {2, 3, -3}};
    for (const auto& c : cases) {
        Shot* s = shot(0, 83, floor);
        // Falling straight down; the motion's gravity adds 0.2 before the move.
        BulletBounce bounce(270, c.vyAtFloor - 0.2f, 0, c.minimumY);
        bounce.step(*s, 1);
        EXPECT_TRUE(s->contactDown);
        EXPECT_NEAR(bounce.vy(), c.vyAfter, 1e-4) << c.vyAtFloor;
    }

    const auto wall = [](int x, int) { return x >= 20; };
    // The wall begins at x 20. Reflecting 80 % of 15 gives -12.
    Shot* s = shot(0, 0, wall);
    BulletBounce sideways(0, 15, 6, 0);
    sideways.step(*s, 1);
    EXPECT_TRUE(s->contactRight);
    EXPECT_FLOAT_EQ(sideways.vx(), -12);

    Shot* fast = shot(0, 0);
    // A start of 30 is cut to the limit of 20 within the first step.
    BulletBounce thrown(0, 30, 0, 0);
    thrown.step(*fast, 1);
    EXPECT_FLOAT_EQ(thrown.speed(), 20) << "slowed to 20 in its first step";
}

// Records the direction and speed of each motion the burst makes and sums the spawn offsets. The
// motion moves into kept only when keep is set; otherwise it stays with the caller.
struct Recorder : BulletBurst {
    void make(std::unique_ptr<BulletMotion>& motion, float dx, float dy) override
    {
        directions.push_back(motion->direction());
        speeds.push_back(motion->speed());
        offsets += std::fabs(dx) + std::fabs(dy);
        if (keep)
            kept.push_back(std::move(motion));
    }
    std::vector<float> directions, speeds;
    std::vector<std::unique_ptr<BulletMotion>> kept;
    float offsets = 0;
    bool keep = false;
};

TEST(BulletBurst, PatternAnglesAndBadParameterLists)
{
    // pattern[0] is the speed, pattern[1] the count and pattern[2] the arc. Radial spaces shots
    // 360 / count apart. A fan starts at the direction minus half the arc and steps arc / count: 0
    // - 45 = -45, then -15, then 15. With one shot over 60, the angle is 40 - 30 = 10.
    const struct {
        std::string name;
        int type;
        std::vector<float> motion;
        int kind;
        std::vector<float> pattern;
        std::vector<float> directions;
    } cases[] = {
        {"single", 0, {25}, 0, {6}, {25}},
        {"radial 4 at 10", 0, {10}, 1, {6, 4}, {10, 100, 190, 280}},
        {"fan of 3 over 90", 0, {0}, 2, {6, 3, 90}, {-45, -15, 15}},
        {"fan of 1 over 60", 0, {40}, 2, {6, 1, 60}, {10}},
        {"count 0", 0, {0}, 1, {6, 0}, {}},
        {"negative count", 0, {0}, 2, {6, -3, 90}, {}},
        {"absurd count", 0, {0}, 1, {6, 1e9f}, {}},
        {"count not a number", 0, {0}, 1, {6, std::nanf("")}, {}},
        {"unknown pattern", 0, {0}, 3, {6, 2, 2}, {}},
        {"unknown motion", 4, {0}, 0, {6}, {}},
        {"no motion parameters", 0, {}, 0, {6}, {}},
        {"no speed", 0, {0}, 0, {}, {}},
        {"radial without a count", 0, {0}, 1, {6}, {}},
        {"fan without an arc", 0, {0}, 2, {6, 3}, {}},
        {"turning motion cut short", 1, {0, 1, 2, 3}, 0, {6}, {}},
        {"gravity cut short", 2, {0}, 0, {6}, {}},
        {"bounce cut short", 3, {0, 1}, 0, {6}, {}},
        {"turning motion whole", 1, {5, 1, 0, 0, 0}, 1, {6, 2}, {5, 185}},
        {"bounce whole", 3, {0, 1, 1}, 0, {6}, {0}},
    };
    for (const auto& c : cases) {
        Recorder r;
        r.run(c.type, c.motion, c.kind, c.pattern);
        ASSERT_EQ(r.directions.size(), c.directions.size()) << c.name;
        for (std::size_t i = 0; i < c.directions.size(); ++i) {
            // Adding 720 before fmod maps angles such as -45 into 0–360 on both sides before
            // comparing.
            EXPECT_NEAR(std::fmod(r.directions[i] + 720, 360), std::fmod(c.directions[i] + 720, 360), 1e-3) << c.name;
            EXPECT_NEAR(r.speeds[i], 6, 1e-4) << "the speed comes from the pattern";
        }
        // None of these patterns offsets where a shot starts.
        EXPECT_EQ(r.offsets, 0);
    }
    Recorder keeper;
    keeper.keep = true;
    // Gravity motion with two parameters and a radial burst of 3 at speed 5 yields three motions,
    // all kept.
    keeper.run(2, {0, 0.3f}, 1, {5, 3});
    ASSERT_EQ(keeper.kept.size(), 3u) << "motions that make takes over live on";
    EXPECT_NE(dynamic_cast<BulletGravity*>(keeper.kept[0].get()), nullptr);
}

} // namespace
