// Worms: the body and its sprites, segments that keep 10 pixels behind their leaders, hits on any
// segment landing on the head, one death, destruction head first and tail first with nothing
// left pointing at what is gone, the two zones every worm shares, and the head's course through
// the ground and the air.
#include "monsterFixture.h"

#include "living/damageZone.h"
#include "math/mathFunctions.h"
#include "monsters/createMonster.h"
#include "monsters/sandWorm.h"
#include "window/view.h"

#include <cmath>

using namespace montest;

namespace {

struct WormTest : MonsterTest {
    SandWorm* worm(std::uint16_t type, std::int32_t level, float x, float y)
    {
        return static_cast<SandWorm*>(createMonster(type, level, x, y, false));
    }
    // Solid ground from `row` down to the bottom of the world.
    void ground(int row)
    {
        for (int r = row; r < 128; ++r)
            for (int c = 0; c < 128; ++c)
                put(c, r);
    }
    void strike(const amb::Rect& shape, float x, float y, float damage)
    {
        auto* z = amb::instanceCreate<DamageZone>(
            x, y, x, y, 0.f, 0.f, &shape, DamageRecord(0, damage, 0, 0), true, 16u, 0.f, -1.f);
        z->setLineOfSight(false);
        z->hitTargets();
        z->instanceDestroy();
    }
};

} // namespace

TEST_F(WormTest, TheBodyHasThreeSegmentsALevelAboveTenAndItsThirdsDrawTheirOwnSprites)
{
    SandWorm* w = worm(10, 0, 500.f, 500.f);
    const std::vector<WormBasePart*> parts = w->liveParts();
    ASSERT_EQ(parts.size(), 10u);
    const char* expected[] = {"wormMediumTop", "wormMediumTop", "wormMediumTop", "wormMediumMiddle", "wormMediumMiddle",
        "wormMediumMiddle", "wormMediumBottom", "wormMediumBottom", "wormMediumBottom", "wormMediumTail"};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(i);
        auto* part = static_cast<SandWormPart*>(parts[i]);
        EXPECT_FLOAT_EQ(part->bodyPosition(), static_cast<float>(i) / 9.f);
        EXPECT_STREQ(part->spriteName(), expected[i]);
        EXPECT_EQ(part->leader(), i == 0 ? static_cast<AliveObject*>(w) : parts[i - 1]);
        EXPECT_EQ(part->objectIndex(), ObjectType::SandWormPart);
        EXPECT_EQ(part->position.x, 500.f);
        EXPECT_EQ(part->kindId(), 10);
    }
    EXPECT_EQ(w->objectIndex(), ObjectType::SandWorm);
    EXPECT_EQ(worm(10, 2, 500.f, 500.f)->liveParts().size(), 16u);
    EXPECT_EQ(wormFrame(10), 0u);
    EXPECT_EQ(wormFrame(11), 1u);
    EXPECT_EQ(worm(11, 1, 500.f, 500.f)->liveParts().size(), 13u);
}

TEST_F(WormTest, ASegmentStaysTenPixelsBehindItsLeaderAndOnlyTurnsWhenCloser)
{
    SandWorm* w = worm(10, 0, 500.f, 500.f);
    WormBasePart* first = w->liveParts()[0];
    struct Case {
        float dx, dy;
        bool moves;
    };
    for (const Case& c : {Case{30, 40, true}, Case{-6, 8, false}, Case{0, 10, false}, Case{0, 10.5f, true}}) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        first->position.x = 200.f;
        first->position.y = 300.f;
        w->position.x = 200.f + c.dx;
        w->position.y = 300.f + c.dy;
        first->step(1.f);
        const float d = std::hypot(w->position.x - first->position.x, w->position.y - first->position.y);
        if (c.moves) {
            EXPECT_NEAR(d, 10.f, 1e-4f);
        } else {
            EXPECT_EQ(first->position.x, 200.f);
            EXPECT_EQ(first->position.y, 300.f);
        }
        EXPECT_FLOAT_EQ(first->angle(), amb::pointDirection(0, 0, c.dx, c.dy) - 90);
    }
}

TEST_F(WormTest, HitsOnTheTailLandOnTheHeadAndKillingThroughASegmentDiesOnce)
{
    SandWorm* w = worm(10, 0, 500.f, 500.f);
    WormBasePart* tail = w->liveParts().back();
    tail->position.x = 900.f;
    static const amb::Rect small(-4, -4, 4, 4);
    const float full = w->life;
    strike(small, 900.f, 500.f, 10);
    EXPECT_LT(w->life, full);
    const float after = w->life;
    EXPECT_TRUE(tail->isAlive());

    now += 1'000'000'000; // past the tail's own window
    strike(small, 900.f, 500.f, 100000);
    EXPECT_FALSE(w->isAlive());
    EXPECT_LT(w->life, after);
    EXPECT_EQ(soulTotal(), 2) << "the head's souls, once";
    for (WormBasePart* p : w->liveParts()) {
        EXPECT_EQ(p->leader(), nullptr) << "the body falls apart";
        EXPECT_FALSE(p->isAlive());
    }
    // A detached segment takes no hit and hands nothing on.
    EXPECT_EQ(tail->receiveDamage(DamageRecord(0, 10, 0, 0)), 0);
    now += 1'000'000'000;
    strike(small, 900.f, 500.f, 100000);
    EXPECT_EQ(soulTotal(), 2);

    // The head flies on for 100 frame units, then takes every segment with it.
    const unsigned head = w->id();
    int n = 0;
    while (exists(head) && n < 200) {
        frames(1);
        ++n;
    }
    EXPECT_EQ(n, 101);
    EXPECT_EQ(count(ObjectType::SandWormPart), 0);
}

TEST_F(WormTest, DestroyedHeadFirstOrTailFirstNothingIsReachedThroughAStalePointer)
{
    // Head first: every segment goes with it.
    SandWorm* a = worm(10, 0, 500.f, 500.f);
    frames(3);
    a->instanceDestroy();
    EXPECT_EQ(count(ObjectType::SandWormPart), 0);

    // Tail first, then a middle segment: the rest of the body lives on and is drawn, hit and
    // stepped without touching what is gone; segments cut off from the head fall.
    SandWorm* b = worm(11, 0, 500.f, 500.f);
    frames(3);
    std::vector<WormBasePart*> parts = b->liveParts();
    parts.back()->instanceDestroy();
    parts[5]->instanceDestroy();
    EXPECT_EQ(b->liveParts().size(), 8u);
    EXPECT_EQ(parts[6]->leader(), nullptr);
    EXPECT_FALSE(parts[6]->isAlive());
    EXPECT_TRUE(parts[4]->isAlive());
    const float cutAt = parts[6]->position.y;
    frames(20);
    EXPECT_GT(parts[6]->position.y, cutAt);
    // The head goes: the segments left go with it, wherever they are.
    const unsigned headId = b->id();
    b->instanceDestroy();
    EXPECT_FALSE(exists(headId));
    EXPECT_EQ(count(ObjectType::SandWormPart), 0);

    // The head taken out without its destroyed event (an index cleared): its orphans go too.
    SandWorm* c = worm(10, 0, 500.f, 500.f);
    frames(2);
    context->clear(ObjectType::SandWorm);
    (void)c;
    frames(2);
    EXPECT_EQ(count(ObjectType::SandWormPart), 0);

    // Purged with a worm alive (the fixture purges at the end too).
    worm(10, 1, 500.f, 500.f);
    frames(2);
    context->purge();
    EXPECT_EQ(context->instanceNumber(), 0);
}

TEST_F(WormTest, EveryWormSharesOneHeadZoneAndOneSegmentZoneMadeAgainAfterAPurge)
{
    ground(0);
    Foe* target = foe(480.f, 480.f);
    worm(10, 0, 500.f, 500.f);
    SandWorm* b = worm(11, 0, 600.f, 500.f);
    frames(1);
    EXPECT_EQ(count(ObjectType::DamageZone), 2);
    DamageZone& head = WormBase::headZone(&WormBase::box);
    DamageZone& segment = WormBase::partZone(&WormBasePart::box);
    EXPECT_NE(&head, &segment);
    EXPECT_EQ(head.targetMask(), 1u);
    EXPECT_EQ(head.extraInvincibility(), 0.18f);
    EXPECT_EQ(head.mask, &WormBase::box);
    EXPECT_EQ(segment.mask, &WormBasePart::box);
    // Segments step before heads, each worm in creation order: the zones were left on the second
    // worm's head and tail.
    EXPECT_EQ(head.position.x, b->position.x);
    EXPECT_EQ(head.position.y, b->position.y);
    EXPECT_EQ(segment.position.x, b->liveParts().back()->position.x);
    EXPECT_EQ(segment.position.y, b->liveParts().back()->position.y);
    EXPECT_FALSE(target->records.empty()) << "touched by the worm inside it";
    frames(10);
    EXPECT_EQ(count(ObjectType::DamageZone), 2);

    const unsigned headId = head.id(), segmentId = segment.id();
    context->purge();
    EXPECT_EQ(WormBase::headZone(&WormBase::box).context(), context.get());
    EXPECT_NE(WormBase::headZone(&WormBase::box).id(), headId);
    EXPECT_NE(WormBase::partZone(&WormBasePart::box).id(), segmentId);
}

TEST_F(WormTest, InTheGroundItSteersForItsPreyOrThePointerAndBurstsOutInAnArc)
{
    ground(40);
    // Nobody within 800 pixels: it heads for the pointer's world position.
    amb::View::m_mouse_x = 1500.f;
    amb::View::m_mouse_y = 1900.f;
    SandWorm* w = worm(10, 0, 300.f, 900.f);
    w->angle = 90;
    frames(120);
    const float toPointer = amb::pointDirection(w->position.x, w->position.y, 1500.f, 1900.f);
    EXPECT_LE(std::abs(amb::angleDifference(w->angle, toPointer)), 14.f);
    EXPECT_FALSE(w->outOfGround);
    EXPECT_EQ(w->speed, 6.f) << "sped up to its limit";

    // A foe in the air above: it turns up, bursts out and arcs back under gravity.
    w->position.x = 1000.f;
    w->position.y = 800.f;
    Foe* prey = foe(1000.f, 40 * 16 - 100.f);
    bool out = false;
    float highest = w->position.y;
    for (int i = 0; i < 400 && !out; ++i) {
        frames(1);
        out = w->outOfGround;
    }
    ASSERT_TRUE(out);
    EXPECT_GE(w->burrowCooldown, 99.f);
    EXPECT_LT(w->burrowCooldown, 150.f);
    float lastVy = w->vy;
    for (int i = 0; i < 5; ++i) {
        frames(1);
        ASSERT_TRUE(w->outOfGround);
        EXPECT_GT(w->vy, lastVy) << "gravity bends the flight";
        EXPECT_EQ(w->turnLock, 10.f) << "no steering in the air";
        lastVy = w->vy;
        highest = std::min(highest, w->position.y);
    }
    EXPECT_LT(highest, 40 * 16.f - 16);
    // It comes down and dives back in, still locked while the cooldown runs.
    for (int i = 0; i < 300 && w->outOfGround; ++i)
        frames(1);
    EXPECT_FALSE(w->outOfGround);
    EXPECT_GT(w->burrowCooldown, 0.f);
    EXPECT_GT(w->vy, 0.f);
    prey->instanceDestroy();
}
