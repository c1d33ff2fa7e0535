// Floating and flying monsters: the drift rules near ground and walls, the wisp's light and
// nudge, the bat's flutter and touch, the batfrog's charge distances and length, and the eagle's
// perch, take-off and dive cooldown.
#include "monsterFixture.h"

#include "monsters/bat.h"
#include "monsters/batfrog.h"
#include "monsters/createMonster.h"
#include "monsters/drift.h"
#include "monsters/eagle.h"
#include "monsters/wisp.h"

#include <cmath>

using namespace montest;

TEST_F(MonsterTest, DriftTurnsAwayFromWhatIsNearAndKeepsPushingAway)
{
    struct Case {
        DriftProbes probes;
        int signX, signY; // the chosen drift's signs; 0: either
    };
    const Case cases[] = {
        {{32, 72, 72}, 0, -1},  // ground near: upward
        {{256, 72, 72}, 0, 1},  // no ground in reach: downward
        {{128, 72, 72}, 0, 0},  // ground in reach but not near: either
        {{128, 16, 72}, 1, 0},  // wall near on the left: rightward
        {{128, 72, 40}, -1, 0}, // wall near on the right: leftward
    };
    for (const Case& c : cases) {
        for (unsigned seed = 1; seed <= 20; ++seed) {
            amb::srand(seed);
            const amb::Vec2 d = randomDrift(c.probes);
            SCOPED_TRACE(testing::Message() << "below " << c.probes.below << " seed " << seed);
            EXPECT_NEAR(d.length(), 1.f, 1e-5);
            if (c.signX) {
                EXPECT_GE(d.x * static_cast<float>(c.signX), 0.f);
            }
            if (c.signY) {
                EXPECT_GE(d.y * static_cast<float>(c.signY), 0.f);
            }
        }
    }
    // Every frame near the ground the drift rises by 0.1 until its vertical part reaches -1.
    amb::Vec2 up(0.f, 0.5f);
    for (int i = 0; i < 30; ++i)
        biasDrift({32, 72, 72}, up);
    EXPECT_LE(up.y, -1.f);
    EXPECT_GT(up.y, -1.1f);
    // In a closed shaft the horizontal part shrinks by 0.9 a frame; by one wall it is pushed off.
    amb::Vec2 shaft(1.f, 0.f), left(0.f, 0.f), right(0.f, 0.f);
    biasDrift({128, 16, 16}, shaft);
    biasDrift({128, 16, 72}, left);
    biasDrift({128, 72, 16}, right);
    EXPECT_FLOAT_EQ(shaft.x, 0.9f);
    EXPECT_FLOAT_EQ(left.x, 0.1f);
    EXPECT_FLOAT_EQ(right.x, -0.1f);
    // The probes: the first blocked spot, slanted sides going down by half their reach.
    auto* w = createMonster(0, 0, 500.f, floorTop - 40, false);
    const DriftProbes near = probeDrift(*w, false);
    EXPECT_EQ(near.below, 40); // the box reaches 8 pixels below the wisp: 32 pixels down it only touches
    EXPECT_EQ(near.left, 72);
    w->position.y = floorTop - 400;
    EXPECT_EQ(probeDrift(*w, false).below, 256);
}

TEST_F(MonsterTest, AWispRisesClearOfTheGroundAndKeepsItsOwnDriftSmall)
{
    auto* w = static_cast<Wisp*>(createMonster(0, 0, 500.f, floorTop - 20, false));
    float highest = w->position.y;
    for (int i = 0; i < 200; ++i) {
        frames(1);
        highest = std::min(highest, w->position.y);
        ASSERT_LT(std::fabs(w->vx), 1.3f);
        ASSERT_LT(std::fabs(w->vy), 1.3f);
    }
    EXPECT_LT(highest, floorTop - 64 - 8) << "at least 64 pixels clear of the floor";

    // A velocity above 1 is left to friction alone.
    w->position.y = floorTop - 200;
    w->setVelocity(3.f, 0.f);
    w->step(1.f);
    EXPECT_FLOAT_EQ(w->vx, 2.95f);

    // Between two walls its horizontal drift decays.
    for (int r = 0; r < floorRow; ++r) {
        put(28, r);
        put(33, r);
    }
    w->position = amb::Pt2(30 * 16.f + 8, floorTop - 150);
    w->setVelocity(0, 0);
    w->step(1.f);
    const float before = w->drift().x;
    w->step(1.f);
    EXPECT_FLOAT_EQ(w->drift().x, before * 0.9f);
}

TEST_F(MonsterTest, AHitWispGoesDarkForFiveFrames)
{
    auto* w = static_cast<Wisp*>(createMonster(0, 2, 500.f, floorTop - 100, false));
    EXPECT_EQ(w->lightColor(), 0xFFFFFFu);
    EXPECT_EQ(w->lightX(), w->position.x);
    w->hit(0, 0, DamageRecord(0, 1, 0, 0), 0);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(w->lightColor(), 0u) << i;
        w->step(1.f);
    }
    EXPECT_EQ(w->lightColor(), 0xFFFFFFu);
}

TEST_F(MonsterTest, ABatFluttersAndHurtsWhatItTouches)
{
    auto* bat = static_cast<Bat*>(createMonster(17, 0, 500.f, floorTop - 200, false));
    float lastVx = 0;
    int turns = 0;
    for (int i = 0; i < 300; ++i) {
        bat->step(1.f);
        ASSERT_GE(bat->turnTimer(), 0.f);
        ASSERT_LT(bat->turnTimer(), 60.f);
        ASSERT_LE(std::fabs(bat->wanderVx()), 2.f);
        ASSERT_LE(std::fabs(bat->wanderVy()), 2.f);
        ASSERT_EQ(bat->facing(), bat->wanderVx() < 0 ? -1.f : 1.f);
        turns += bat->wanderVx() != lastVx;
        lastVx = bat->wanderVx();
    }
    EXPECT_GE(turns, 5);
    EXPECT_LE(turns, 10);
    Foe* target = foe(bat->position.x - 5, bat->position.y - 20);
    frames(1);
    ASSERT_FALSE(target->records.empty());
    EXPECT_EQ(target->lastAttack(), 0);
}

TEST_F(MonsterTest, ABatfrogChargesOnlyAFoeFarAwayAndAside)
{
    struct Case {
        float dx, dy;
        bool charges;
    };
    // Close by, it only turns toward the foe when it picks a new direction.
    auto* near = static_cast<Batfrog*>(createMonster(8, 0, 1000.f, floorTop - 600, false));
    Foe* close = foe(1000.f - 100.f, floorTop - 600);
    near->step(1.f);
    EXPECT_EQ(near->mode(), 0);
    EXPECT_FLOAT_EQ(near->flight().wander.x, -1.f);
    EXPECT_FLOAT_EQ(near->flight().facing, -1.f);
    near->instanceDestroy();
    close->instanceDestroy();

    const Case cases[] = {{150, 0, false}, {0, 230, false}, {120, 170, false}, {250, 0, true}, {-180, -100, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        auto* frog = static_cast<Batfrog*>(createMonster(8, 0, 1000.f, floorTop - 600, false));
        Foe* target = foe(0, 0);
        bool charged = false;
        for (int i = 0; i < 300 && !charged; ++i) {
            target->position = amb::Pt2(frog->position.x + c.dx, frog->position.y + c.dy);
            frog->step(1.f);
            charged = frog->mode() == 1;
        }
        EXPECT_EQ(charged, c.charges);
        frog->instanceDestroy();
        target->instanceDestroy();
    }
}

TEST_F(MonsterTest, ABatfrogChargeLastsFortyFramesAtSpeedsFromTwoToEight)
{
    auto* frog = static_cast<Batfrog*>(createMonster(7, 0, 1000.f, floorTop - 600, false));
    Foe* target = foe(1250.f, floorTop - 600);
    frog->step(1.f);
    ASSERT_EQ(frog->mode(), 1);
    int updates = 0;
    while (frog->mode() == 1 && updates < 100) {
        // The foe keeps within reach, off to the side.
        target->position = amb::Pt2(frog->position.x + 150, frog->position.y - 20);
        frames(1);
        ++updates;
        if (frog->mode() == 1) {
            const float speed = std::sqrt(frog->vx * frog->vx + frog->vy * frog->vy);
            EXPECT_GE(speed, 1.9f) << updates;
            EXPECT_LE(speed, 8.f) << updates;
        }
    }
    EXPECT_NEAR(updates, 40, 1);
    frog->instanceDestroy();

    // It hurts only while charging.
    frog = static_cast<Batfrog*>(createMonster(9, 0, 1000.f, floorTop - 600, false));
    target->records.clear();
    for (int i = 0; i < 30; ++i) {
        target->position = amb::Pt2(frog->position.x + 5, frog->position.y - 5);
        frames(1);
    }
    EXPECT_EQ(frog->mode(), 0);
    EXPECT_TRUE(target->records.empty());
    target->position = amb::Pt2(frog->position.x + 250, frog->position.y);
    frog->step(1.f);
    ASSERT_EQ(frog->mode(), 1);
    target->position = amb::Pt2(frog->position.x + 5, frog->position.y - 5);
    frames(1);
    ASSERT_FALSE(target->records.empty());
    EXPECT_EQ(target->lastAttack(), 0);
}

TEST_F(MonsterTest, AnEagleWaitsOnItsPerchThenDivesWithACooldown)
{
    auto* eagle = static_cast<Eagle*>(createMonster(15, 0, 1000.f, floorTop, false));
    Foe* target = foe(1050.f, floorTop - 40);
    int updates = 0;
    while (eagle->state() == Eagle::Perched && updates < 200) {
        eagle->step(1.f);
        ++updates;
    }
    EXPECT_EQ(updates, 67) << "its clock reaches 10 at 0.15 a frame, foe or not";
    EXPECT_EQ(eagle->mask, &Eagle::perchedBox);
    updates = 0;
    while (eagle->state() == Eagle::TakeOff && updates < 200) {
        eagle->step(1.f);
        ++updates;
    }
    EXPECT_EQ(updates, 15);
    EXPECT_EQ(eagle->state(), Eagle::Flying);
    EXPECT_EQ(eagle->mask, &Eagle::flyingBox);

    // A foe far aside: a dive, broken off by a hit; the next one waits for the cooldown.
    int firstDive = -1, secondDive = -1;
    for (int i = 0; i < 300 && secondDive < 0; ++i) {
        target->position = amb::Pt2(eagle->position.x + 230, eagle->position.y - 100);
        const int before = eagle->state();
        eagle->step(1.f);
        if (before != Eagle::Dive && eagle->state() == Eagle::Dive) {
            if (firstDive < 0) {
                firstDive = i;
                EXPECT_EQ(eagle->diveCooldown(), 80.f);
                eagle->hit(0, 0, DamageRecord(0, 1, 0, 0), 0);
                EXPECT_EQ(eagle->state(), Eagle::Flying);
                EXPECT_EQ(eagle->flight().frame, 0.f);
            } else {
                secondDive = i;
            }
        }
        now += 16'666'667;
    }
    ASSERT_GE(firstDive, 0);
    ASSERT_GE(secondDive, 0);
    EXPECT_EQ(secondDive - firstDive, 80);
}
