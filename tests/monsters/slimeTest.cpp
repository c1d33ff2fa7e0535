// Slimes: attack reach by type and size at its boundary, which attack each type strikes with,
// cooldowns, jump heights over walls, kin alerts, the hurt-in-air rule, giant sizes and the
// particle.
#include "monsterFixture.h"

#include "monsters/createMonster.h"
#include "monsters/unique/slime.h"

using namespace montest;

namespace {

struct SlimeTest : MonsterTest {
    // A level-0 slime standing on the floor at x, hostile, stepped until it rests in Idle.
    Slime* settled(std::uint16_t type, float x, std::int32_t level = 0)
    {
        auto* s = static_cast<Slime*>(createMonster(type, level, x, floorTop - 20, false));
        s->alert();
        int i = 0;
        do
            s->step(1.f);
        while (s->state() != Slime::Idle && ++i < 200);
        EXPECT_EQ(s->state(), Slime::Idle);
        return s;
    }
    Foe* far() { return foe(1800.f, floorTop - 40); }
};

} // namespace

TEST_F(SlimeTest, EachTypeTriesOnlyItsOwnAttackUpToItsReach)
{
    struct Case {
        std::uint16_t type;
        float dx, dy;
        std::uint32_t state;
    };
    const Case cases[] = {
        {1, 48, 32, Slime::Bite},
        {1, 49, 0, Slime::JumpStart},
        {1, 48, 33, Slime::JumpStart},
        {2, 80, 31, Slime::Dash},
        {2, 80, 32, Slime::JumpStart},
        {2, 81, 0, Slime::JumpStart},
        {3, 32, 32, Slime::Spike},
        {3, 33, 0, Slime::JumpStart},
        {3, 0, 33, Slime::JumpStart},
        // A bite would reach, but the sand slime only dashes.
        {2, 40, 32, Slime::JumpStart},
        // Behind it: it turns first.
        {1, -48, 0, Slime::Bite},
    };
    Foe* target = far();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " at " << c.dx << ", " << c.dy);
        Slime* s = settled(c.type, 600.f);
        target->position.x = s->position.x + c.dx;
        target->position.y = s->position.y - c.dy;
        s->step(1.f);
        EXPECT_EQ(s->state(), c.state);
        EXPECT_EQ(s->direction(), c.dx > 0 ? 1.f : -1.f);
        s->instanceDestroy();
        target->position.x = 1800.f;
    }
}

TEST_F(SlimeTest, TheCavernSlimeHopsWhenTheAttackItDrewFallsShort)
{
    // At (40, 32) only the bite reaches: the draw decides between biting and hopping closer.
    Foe* target = far();
    int bites = 0, hops = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        Slime* s = settled(4, 600.f);
        target->position = amb::Pt2(s->position.x + 40, s->position.y - 32);
        amb::srand(seed);
        const int drawn = amb::rand() % 3;
        amb::srand(seed);
        s->step(1.f);
        EXPECT_EQ(s->state(), drawn == 0 ? Slime::Bite : Slime::JumpStart) << seed;
        (s->state() == Slime::Bite ? bites : hops)++;
        s->instanceDestroy();
        target->position.x = 1800.f;
    }
    EXPECT_GT(bites, 0);
    EXPECT_GT(hops, 0);
}

TEST_F(SlimeTest, AttacksStrikeWithTheirRecordThenCoolDownWhileTheSlimeHopsCloser)
{
    struct Case {
        std::uint16_t type;
        std::uint32_t state;
        int attack; // index in the definition
        int length; // updates until the attack is over
    };
    const Case cases[] = {{1, Slime::Bite, 2, 70}, {2, Slime::Dash, 1, 50}, {3, Slime::Spike, 3, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Foe* target = far();
        Slime* s = settled(c.type, 600.f);
        target->position = amb::Pt2(s->position.x + 10, s->position.y - 20);
        s->step(1.f);
        ASSERT_EQ(s->state(), c.state);
        int updates = 0;
        while (s->state() == c.state && updates < 200) {
            frames(1);
            ++updates;
        }
        EXPECT_NEAR(updates, c.length, 1) << "a clock summed in steps of 0.2 may need one more";
        ASSERT_FALSE(target->records.empty());
        for (const DamageRecord& r : target->records)
            EXPECT_EQ(static_cast<int>(r.further[2]), c.attack);
        EXPECT_EQ(s->state(), Slime::Idle);
        EXPECT_EQ(s->attackCooldown(), 50.f);
        // While it cools down it hops toward the foe instead.
        target->position.x = s->position.x - 10;
        s->step(1.f);
        EXPECT_EQ(s->state(), Slime::JumpStart);
        EXPECT_EQ(s->direction(), -1.f);
        EXPECT_EQ(s->attackCooldown(), 49.f);
        s->instanceDestroy();
        target->instanceDestroy();
    }

    // Hurt on the ground: back to Idle with a shorter cooldown.
    Slime* s = settled(2, 600.f);
    s->hit(0, 0, DamageRecord(0, 1, 0, 0), 0);
    EXPECT_EQ(s->state(), Slime::Idle);
    EXPECT_EQ(s->attackCooldown(), 30.f);
}

TEST_F(SlimeTest, JumpsClearTheWallAhead)
{
    struct Case {
        int wallTiles;
        float vy; // vertical velocity given by the jump
    };
    // Height int(rows x 1.2 + 4), at least 7; rows stop counting at 5.
    const Case cases[] = {{0, -7}, {2, -7}, {3, -7}, {4, -8}, {5, -10}, {7, -10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wallTiles);
        for (int r = 0; r < floorRow; ++r)
            world->tileAt(40, r).frontId = 0;
        for (int r = floorRow - c.wallTiles; r < floorRow; ++r)
            put(40, r);
        Slime* s = settled(2, 40 * 16.f - 20);
        ASSERT_EQ(s->position.x, 40 * 16.f - 20) << "flush against the wall";
        s->step(1.f); // to JumpStart, facing right
        int updates = 0;
        while (s->state() == Slime::JumpStart && updates < 100) {
            s->step(1.f);
            ++updates;
        }
        EXPECT_NEAR(updates, 25, 1);
        ASSERT_EQ(s->state(), Slime::Jumping);
        // The step that follows the jump has taken gravity (0.34) and friction (0.1) off already.
        EXPECT_NEAR(s->vy, c.vy + 0.44f, 1e-4);
        s->instanceDestroy();
    }
}

TEST_F(SlimeTest, AHurtPlainSlimeTurnsItsKinHostileAndNoOtherKind)
{
    Slime* first = static_cast<Slime*>(createMonster(1, 0, 300, floorTop - 20, false));
    Slime* second = static_cast<Slime*>(createMonster(1, 0, 900, floorTop - 20, false));
    Slime* sand = static_cast<Slime*>(createMonster(2, 0, 1500, floorTop - 20, false));
    EXPECT_TRUE(first->passive());
    EXPECT_TRUE(second->passive());
    EXPECT_FALSE(sand->passive());
    // Passive slimes hop about next to the foe and never hurt it.
    Foe* target = foe(900, floorTop - 40);
    for (int i = 0; i < 600; ++i) {
        target->position.x = second->position.x + 4;
        frames(1);
    }
    EXPECT_TRUE(target->records.empty());
    EXPECT_TRUE(second->passive());

    first->hit(0, 0, DamageRecord(0, 1, 0, 0), 0);
    EXPECT_FALSE(first->passive());
    EXPECT_FALSE(second->passive());
    for (int i = 0; i < 600 && target->records.empty(); ++i) {
        target->position.x = second->position.x + 4;
        frames(1);
    }
    EXPECT_FALSE(target->records.empty()) << "now it bites";
}

TEST_F(SlimeTest, AHurtSlimeKeepsFlyingButDoesNoHarmUntilItLands)
{
    Foe* target = far();
    Slime* s = settled(2, 600.f);
    // A hop away from the foe, then a hit while it rises.
    while (s->state() != Slime::Jumping)
        s->step(1.f);
    s->step(1.f);
    ASSERT_LT(s->timer(), 7.f);
    s->hit(0, 0, DamageRecord(0, 1, 0, 0), 0);
    EXPECT_EQ(s->state(), Slime::Jumping);
    EXPECT_EQ(s->timer(), 7.f);
    EXPECT_TRUE(s->hurtInAir());
    while (s->state() == Slime::Jumping) {
        target->position = amb::Pt2(s->position.x, s->position.y - 10);
        frames(1);
    }
    EXPECT_TRUE(target->records.empty());
    EXPECT_FALSE(s->hurtInAir());

    // Unhurt, the same flight hurts the foe it touches with the jump's record.
    target->position.x = 1800.f;
    s = settled(2, 300.f);
    while (s->state() != Slime::Jumping)
        s->step(1.f);
    while (s->state() == Slime::Jumping && target->records.empty()) {
        target->position = amb::Pt2(s->position.x, s->position.y - 10);
        frames(1);
    }
    ASSERT_FALSE(target->records.empty());
    EXPECT_EQ(target->lastAttack(), 0);
}

TEST_F(SlimeTest, TheGiantValueGivesTheSize)
{
    struct Case {
        std::int32_t level; // giant value 2 at levels 1 to 3, 3 from level 4
        int sizeClass;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {3, 1}, {4, 2}, {6, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Slime* s = nullptr;
        for (unsigned seed = 1; seed < 500 && !s; ++seed) {
            amb::srand(seed);
            auto* m = static_cast<Slime*>(createMonster(3, c.level, 300, 300, false));
            if (c.level == 0 || m->find(Alter::GiantBonus))
                s = m;
            else
                m->instanceDestroy();
        }
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->sizeClass(), c.sizeClass);
        EXPECT_EQ(s->mask, &Slime::sizeBoxes[static_cast<std::size_t>(c.sizeClass)]);
        EXPECT_EQ(s->boundingBox().width(), 20.f * static_cast<float>(c.sizeClass + 1));
        s->instanceDestroy();
    }
}

TEST_F(SlimeTest, TheParticlePlaysOnceAndGoes)
{
    auto* p = amb::instanceCreate<SlimeParticle>(10.f, 10.f);
    const unsigned id = p->id();
    int updates = 0;
    while (exists(id) && updates < 100) {
        frames(1);
        ++updates;
    }
    EXPECT_NEAR(updates, 30, 1);
}
