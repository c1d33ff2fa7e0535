// Headcrabs and crawlers: the pounce reach at its boundary, the crouch and spring, no cooldown
// between pounces, a crouch that ends in the air, who a leap hurts, and how long a body lies.
#include "monsterFixture.h"

#include "monsters/createMonster.h"
#include "monsters/headcrab.h"
#include "monsters/wesh.h"

using namespace montest;

namespace {

struct PouncerTest : MonsterTest {
    // A level-0 pouncer of that type walking on the floor at x.
    Pouncer* walking(std::uint16_t type, float x)
    {
        auto* p = static_cast<Pouncer*>(createMonster(type, 0, x, 0.f, false));
        p->position.y = floorTop - p->box().height();
        p->step(1.f);
        EXPECT_EQ(p->state(), Pouncer::Walk);
        EXPECT_TRUE(p->onGround());
        return p;
    }
    // The foe placed so that its box centre is dx right of the pouncer's and dy above it.
    Foe* foeAt(const Pouncer& p, float dx, float dy = 0)
    {
        return foe(p.position.x + p.box().width() / 2 + dx - 10, p.position.y + p.box().height() / 2 - dy - 20);
    }
    // Updates until the state is reached (at most `limit`); how many it took.
    int until(Pouncer& p, std::int32_t state, int limit = 400)
    {
        int n = 0;
        while (p.state() != state && n < limit) {
            p.step(1.f);
            ++n;
        }
        return n;
    }
};

} // namespace

TEST_F(PouncerTest, AFoeWithinNinetyPixelsOnTheGroundMakesItCrouch)
{
    struct Case {
        std::uint16_t type;
        float dx;
        bool crouches;
    };
    const Case cases[] = {
        {18, 90, true},
        {18, 90.5f, false},
        {18, -90, true},
        {18, 300, false},
        {19, 90, true},
        {19, 90.5f, false},
        {19, -60, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " at " << c.dx);
        Pouncer* p = walking(c.type, 600.f);
        Foe* target = foeAt(*p, c.dx);
        p->step(1.f);
        EXPECT_EQ(p->state(), c.crouches ? Pouncer::Crouch : Pouncer::Walk);
        EXPECT_EQ(p->facing(), c.dx > 0 ? 1.f : -1.f) << "turned toward it";
        p->instanceDestroy();
        target->instanceDestroy();
    }
}

TEST_F(PouncerTest, ItCreepsWhileCrouchingThenSpringsAndPouncesAgainWithoutCooldown)
{
    struct Case {
        std::uint16_t type;
        int crouchUpdates; // the crouch clock gains 0.3 an update up to its end
        float springVx;
        int foesHit; // both foes stand on the same spot
    };
    for (const Case& c : {Case{18, 14, 8, 2}, Case{19, 10, 4, 1}}) {
        SCOPED_TRACE(c.type);
        Pouncer* p = walking(c.type, 600.f);
        Foe* first = foeAt(*p, 60);
        Foe* second = foeAt(*p, 60);
        p->step(1.f);
        ASSERT_EQ(p->state(), Pouncer::Crouch);
        // Creeping 3 px an update up to the spring.
        int crouch = 1;
        for (float x = p->position.x; crouch < 40; ++crouch) {
            p->step(1.f);
            if (p->state() == Pouncer::Leap)
                break;
            EXPECT_NEAR(p->position.x - x, 3.f, 1.f);
            x = p->position.x;
        }
        EXPECT_NEAR(crouch, c.crouchUpdates, 1);
        // The spring's velocity after one step of friction.
        EXPECT_NEAR(p->vx, c.springVx - 0.05f, 0.01f);
        EXPECT_LT(p->vy, -4.f);
        until(*p, Pouncer::Idle);
        EXPECT_EQ(int(!first->records.empty()) + int(!second->records.empty()), c.foesHit);

        // Held near, it crouches again as soon as it walks: three more pounces in a row.
        int pounces = 0;
        for (int i = 0; i < 600 && pounces < 3; ++i) {
            first->position.x = second->position.x = p->position.x + p->box().width() / 2 + 50;
            const std::int32_t before = p->state();
            p->step(1.f);
            if (before == Pouncer::Walk && p->state() == Pouncer::Crouch)
                ++pounces;
            ASSERT_NE(p->state(), Pouncer::Rest);
        }
        EXPECT_EQ(pounces, 3);
        p->instanceDestroy();
        first->instanceDestroy();
        second->instanceDestroy();
    }
}

TEST_F(PouncerTest, AtADropItCrouchesWithoutCreepingOverTheEdgeThenSpringsAcross)
{
    // A gap from x 720 to 848 with the foe beyond it, out of pouncing reach.
    for (int c = 45; c < 53; ++c)
        world->tileAt(c, floorRow).frontId = 0;
    for (std::uint16_t type : {18, 19}) {
        SCOPED_TRACE(type);
        Pouncer* p = walking(type, 600.f);
        Foe* target = foeAt(*p, 320);
        int n = 0;
        while (p->state() != Pouncer::Crouch && n++ < 100)
            p->step(1.f);
        ASSERT_EQ(p->state(), Pouncer::Crouch);
        EXPECT_TRUE(p->onGround()) << "at the edge";
        const float edge = p->position.x;
        while (p->state() == Pouncer::Crouch) {
            p->step(1.f);
            if (p->state() == Pouncer::Crouch) {
                EXPECT_EQ(p->position.x, edge) << "no creeping over the edge";
            }
        }
        EXPECT_EQ(p->state(), Pouncer::Leap);
        EXPECT_GT(p->vx, 3.f) << "sprung across";
        p->instanceDestroy();
        target->instanceDestroy();
    }
    for (int c = 45; c < 53; ++c)
        put(c, floorRow);
}

TEST_F(PouncerTest, ACrouchEndingInTheAirLeapsWithoutSpringAndStillHurtsOnTheWayDown)
{
    for (std::uint16_t type : {18, 19}) {
        SCOPED_TRACE(type);
        Pouncer* p = walking(type, 600.f);
        Foe* target = foeAt(*p, 70);
        p->step(1.f);
        ASSERT_EQ(p->state(), Pouncer::Crouch);
        // The floor gives way under it, and the foe waits below.
        for (int c = 30; c < 50; ++c)
            world->tileAt(c, floorRow).frontId = 0;
        target->position.x = p->position.x;
        target->position.y = floorTop + 120;
        until(*p, Pouncer::Leap);
        EXPECT_NEAR(p->vx, 0.f, 0.01f) << "no spring off the ground";
        EXPECT_GT(p->vy, 0.f);
        // It drifts on along its facing as it falls; the foe keeps under it.
        for (int i = 0; i < 60 && target->records.empty(); ++i) {
            target->position.x = p->position.x;
            p->step(1.f);
        }
        EXPECT_FALSE(target->records.empty());
        EXPECT_EQ(target->lastAttack(), 0);
        for (int c = 30; c < 50; ++c)
            put(c, floorRow);
        p->instanceDestroy();
        target->instanceDestroy();
    }
}

TEST_F(PouncerTest, TheBodyLiesForItsDeathAnimationThenGoes)
{
    struct Case {
        std::uint16_t type;
        int updates; // 13 / 0.22 and 9 / 0.22, rounded up
    };
    for (const Case& c : {Case{18, 60}, Case{19, 41}}) {
        SCOPED_TRACE(c.type);
        Pouncer* p = walking(c.type, 600.f);
        const unsigned id = p->id();
        p->loseLife(1000);
        EXPECT_EQ(p->state(), Pouncer::Die);
        EXPECT_EQ(soulTotal() > 0, true);
        int n = 0;
        while (exists(id) && n < 200) {
            p->step(1.f);
            ++n;
        }
        EXPECT_EQ(n, c.updates);
    }
}
