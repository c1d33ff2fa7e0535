// The lava golem: its attack by distance, the magma wave and ball and the cooldown that spaces its
// ranged attacks, the wide melee window, rising from the ground and the dead body's time.
#include "monsterFixture.h"

#include "assets_api/bulletDefinition.h"
#include "living/bullet.h"
#include "living/damageZone.h"
#include "magic/spikeSpell.h"
#include "monsters/createMonster.h"
#include "monsters/unique/golem.h"

#include <algorithm>

using namespace montest;

namespace {

struct GolemTest : MonsterTest {
    // A level-0 golem on the floor at x, walking.
    GolemHell* standing(float x)
    {
        // The last argument false gives a golem already up from the ground; the spawn test below
        // passes true and watches it rise. The three steps settle it, and x is set again because
        // they may have moved it.
        auto* g = static_cast<GolemHell*>(createMonster(23, 0, x, floorTop - 64, false));
        for (int i = 0; i < 3; ++i)
            g->step(1.f);
        g->position.x = x;
        return g;
    }
    // The foe's box centre dx right of the golem's, at the same height.
    void hold(Foe& f, const GolemHell& g, float dx)
    {
        // The golem's box is 48 by 64 and the foe's 20 by 40, so the offsets line up the two
        // centres. For a golem at x 600 and dx 100, the golem's centre is 624 and the foe's x is
        // 714, which puts its centre at 724.
        f.position.x = g.position.x + 24 + dx - 10;
        f.position.y = g.position.y + 32 - 20;
    }
    Foe* facingFoe(const GolemHell& g, float dx)
    {
        Foe* f = foe(0, 0);
        hold(*f, g, dx);
        return f;
    }
};

} // namespace

TEST_F(GolemTest, TheFoesDistanceChoosesBlowWaveOrShot)
{
    struct Case {
        float dx;
        std::int32_t state;
    };
    // These cases are the boundaries between ranges. Under 80 px either side it strikes, 80 to 149
    // raises the wave, 150 to 299 shoots, and at 300 it only walks.
    const Case cases[] = {{79, Zombi::Attack}, {-79, Zombi::Attack}, {80, GolemHell::AttackGround},
        {149, GolemHell::AttackGround}, {150, GolemHell::Shoot}, {-299, GolemHell::Shoot}, {300, Zombi::Move}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        GolemHell* g = standing(600.f);
        Foe* target = facingFoe(*g, c.dx);
        g->step(1.f);
        EXPECT_EQ(g->state(), c.state);
        // The facing is checked in every case, including the walk at 300, so the golem turns
        // toward a foe even when it does not attack.
        EXPECT_EQ(g->facing(), c.dx > 0 ? 1.f : -1.f);
        // Both are destroyed so that the next case starts with an empty field.
        g->instanceDestroy();
        target->instanceDestroy();
    }
}

TEST_F(GolemTest, AShotFiresOneMagmaBallAheadAndHoldsTheNextRangedAttackBack)
{
    // The bullet definition is registered so that the shot has a record to fire; its index is
    // compared with the ball's definition below.
    const AssetId ball = itemtest::define<BulletDefinition>(AssetCategory::Bullet, "hv_bullet_magmaball");
    for (float dx : {200.f, -200.f}) {
        SCOPED_TRACE(dx);
        GolemHell* g = standing(900.f);
        Foe* target = facingFoe(*g, dx);
        g->step(1.f);
        ASSERT_EQ(g->state(), GolemHell::Shoot);
        int updates = 1;
        std::vector<amb::ObjectBase*> balls;
        while (g->state() == GolemHell::Shoot && updates < 200) {
            // Bullets are snapshotted before each step, so createdSince finds only the ones this
            // step made.
            const auto before = context->instances(ObjectType::Bullet);
            // The clock is read before the step. The ball must come from the step that starts with
            // the clock in [9, 9.2), one 0.2 tick past 9.
            const float clock = g->clock();
            const float x = g->position.x, y = g->position.y;
            // The foe is held at the same offset each update in case the golem has moved.
            hold(*target, *g, dx);
            g->step(1.f);
            ++updates;
            for (amb::ObjectBase* o : createdSince(ObjectType::Bullet, before)) {
                balls.push_back(o);
                EXPECT_GE(clock, 9.f);
                EXPECT_LT(clock, 9.2f);
                auto* b = dynamic_cast<Bullet*>(o);
                ASSERT_NE(b, nullptr);
                EXPECT_EQ(b->definition(), ball.index);
                // Directions are in degrees: 0 flies right and 180 flies left.
                EXPECT_EQ(b->direction(), dx > 0 ? 0.f : 180.f);
                EXPECT_EQ(b->motion()->speed(), 8.f);
                // 65 px ahead of the box centre and 8 px above it.
                EXPECT_NEAR(b->position.x, x + 24 + (dx > 0 ? 65 : -65), 1e-3);
                EXPECT_NEAR(b->position.y, y + 32 - 8, 1e-3);
            }
        }
        EXPECT_EQ(balls.size(), 1u);
        EXPECT_EQ(updates, 101); // the choice, then 20 / 0.2
        EXPECT_EQ(g->state(), Zombi::Idle);
        // The shot leaves a cooldown of about 46 updates, which holds the next ranged attack back.
        const float left = g->cooldown();
        EXPECT_NEAR(left, 46, 1.01f);

        // While the cooldown runs the golem walks at a foe in shooting range; then it shoots again.
        int waited = 0;
        while (g->state() != GolemHell::Shoot && waited < 100) {
            hold(*target, *g, dx);
            g->step(1.f);
            ++waited;
        }
        // The cooldown runs down one unit per update, and one more update makes the choice. A
        // cooldown of 46 therefore means about 47 updates before the next Shoot.
        EXPECT_NEAR(waited, left + 1, 1.01f);
        // The first ball is removed before the mirrored case runs.
        context->clear(ObjectType::Bullet);
        g->instanceDestroy();
        target->instanceDestroy();
    }

    // Without a magma ball record the shot flies nothing.
    StaticContainer<BulletDefinition>::_elements.clear();
    GolemHell* g = standing(900.f);
    Foe* target = facingFoe(*g, 200);
    // 101 updates cover the choice and the whole 100-update shot.
    for (int i = 0; i < 101; ++i) {
        hold(*target, *g, 200);
        g->step(1.f);
    }
    EXPECT_EQ(count(ObjectType::Bullet), 0);
    // The cooldown is set even though no ball flew.
    EXPECT_NEAR(g->cooldown(), 46, 1.01f);
}

TEST_F(GolemTest, AWaveAttackSetsItsShortCooldownOnceAndOnlyWhenNoneRuns)
{
    GolemHell* g = standing(600.f);
    Foe* target = facingFoe(*g, 100);
    g->step(1.f);
    ASSERT_EQ(g->state(), GolemHell::AttackGround);
    int raised = 0, updates = 1;
    float last = g->cooldown();
    while (g->state() == GolemHell::AttackGround && updates < 200) {
        hold(*target, *g, 100);
        g->step(1.f);
        ++updates;
        // An update counts only when the cooldown went up. Its natural fall from one update to the
        // next is not counted.
        raised += g->cooldown() > last ? 1 : 0;
        last = g->cooldown();
    }
    EXPECT_EQ(raised, 1) << "the cooldown of 20 outlasts the rest of the window";
    EXPECT_NEAR(updates, 81, 1); // the choice, then 16 / 0.2
}

TEST_F(GolemTest, AWaveAttackRaisesMagmaAlongTheGroundThatBurnsAFoeStandingThere)
{
    for (const float dx : {100.f, -100.f}) {
        SCOPED_TRACE(dx);
        GolemHell* g = standing(600.f);
        Foe* target = facingFoe(*g, dx);
        const auto stand = [&] {
            hold(*target, *g, dx);
            // The hold lines up the centres, which leaves the foe's bottom 12 px above the floor
            // (golem top floorTop − 64, foe top floorTop − 52). Dropping it to the floor lets the
            // magma lying there reach it.
            target->position.y = floorTop - Foe::box.height();
        };
        stand();
        int waves = 0;
        for (int i = 0; i < 80 && waves == 0; ++i) {
            stand();
            // frames runs the whole context, so the wave spell and its magma update as well as the
            // golem.
            frames(1);
            waves = count(ObjectType::SpikeSpellDirectionnal);
        }
        ASSERT_EQ(waves, 1);
        ASSERT_EQ(g->state(), GolemHell::AttackGround);
        const auto* wave =
            static_cast<const SpikeSpellDirectionnal*>(context->instances(ObjectType::SpikeSpellDirectionnal).front());
        const float centre = g->position.x + 24;
        // Forty pixels ahead of the golem's centre, on its side of the foe.
        EXPECT_EQ(wave->column(), static_cast<int>((centre + (dx > 0 ? 40 : -40)) / 16));

        std::vector<amb::ObjectBase*> seen;
        bool behind = false, offTheFloor = false;
        for (int i = 0; i < 120 && target->records.empty(); ++i) {
            stand();
            frames(1);
            // Only magma not seen before is examined, so each piece is checked once.
            for (amb::ObjectBase* o : createdSince(ObjectType::GroundMagma, seen)) {
                const auto* m = static_cast<const amb::Object*>(o);
                // The product is positive only when the magma lies on the dx side of the centre.
                // Zero or below means it sits at or behind the golem.
                behind = behind || (m->position.x - centre) * dx <= 0;
                offTheFloor = offTheFloor || m->position.y != floorTop;
                seen.push_back(o);
            }
        }
        EXPECT_GE(seen.size(), 2u);
        EXPECT_FALSE(behind) << "the wave walks away from the golem";
        EXPECT_FALSE(offTheFloor);
        ASSERT_FALSE(target->records.empty()) << "the magma burns the foe";
        // Fire, where the golem's own attacks are physical.
        EXPECT_GT(target->records.back().elemental[0], 0.f);
        EXPECT_TRUE(target->records.back().hasNoPhysical());
        // Purging clears the wave, the magma and both bodies before the mirrored case.
        context->purge();
    }
}

TEST_F(GolemTest, TheBlowHitsNinetyPixelsAheadInItsWindowAndHoldsTheGolemInPlace)
{
    for (float dx : {40.f, -40.f}) {
        SCOPED_TRACE(dx);
        GolemHell* g = standing(600.f);
        Foe* target = facingFoe(*g, dx);
        g->step(1.f);
        ASSERT_EQ(g->state(), Zombi::Attack);
        // The foe is sent far away after the choice, which shows that the blow still runs its
        // whole window with nothing in reach.
        target->position.x = 1800;
        int zones = 0, updates = 1;
        while (g->state() == Zombi::Attack) {
            EXPECT_FALSE(g->canBeKnockedBack());
            const auto before = context->instances(ObjectType::DamageZone);
            g->step(1.f);
            ++updates;
            for (amb::ObjectBase* o : createdSince(ObjectType::DamageZone, before)) {
                auto* zone = dynamic_cast<DamageZone*>(o);
                ASSERT_NE(zone, nullptr);
                ++zones;
                // Zones appear while the clock is between 6 and 8. At 0.2 per update that is about
                // 10 updates, the count checked after the loop.
                EXPECT_GT(g->clock(), 6.f);
                EXPECT_LT(g->clock(), 8.f);
                const float zx = static_cast<float>(static_cast<int>(g->position.x + 24));
                // The zone's x is the centre truncated to an integer. Facing left, the zone starts
                // 90 px before the centre so that it ends there; with the centre at 624 that gives
                // 624 and 534.
                EXPECT_EQ(zone->position.x, dx > 0 ? zx : zx - 90);
                // The zone starts 50 px above the golem's bottom.
                EXPECT_EQ(zone->position.y, static_cast<float>(static_cast<int>(g->position.y + 64 - 50)));
                EXPECT_EQ(zone->boundingBoxRelative().width(), 90.f);
                EXPECT_EQ(static_cast<int>(zone->record().further[2]), 0);
            }
        }
        EXPECT_NEAR(zones, 10, 1);
        EXPECT_NEAR(updates, 81, 1); // the choice, then 16 / 0.2
        g->instanceDestroy();
        target->instanceDestroy();
    }
}

TEST_F(GolemTest, ItRisesForSixteenClockUnitsAndLiesDeadForTwentyFour)
{
    // Passing true starts the golem in Spawn, rising from the ground.
    auto* g = static_cast<GolemHell*>(createMonster(23, 0, 600.f, floorTop - 64, true));
    int updates = 0;
    while (g->state() == Zombi::Spawn && updates < 500) {
        EXPECT_FALSE(g->canBeKnockedBack());
        g->step(1.f);
        ++updates;
    }
    EXPECT_EQ(updates, 107); // 16 / 0.15
    EXPECT_EQ(g->state(), Zombi::Move);

    const unsigned id = g->id();
    // The hit is far above any life the golem could have, so one hit kills it.
    g->hit(0, 0, DamageRecord(0, 1e6f, 0, 0), 0);
    EXPECT_EQ(g->state(), Zombi::Die);
    updates = 0;
    // The body destroys itself. exists is checked before each step so that the loop never steps a
    // destroyed golem, and the 500 cap stops it if the body never goes.
    while (exists(id) && updates < 500) {
        g->step(1.f);
        ++updates;
    }
    // 24 / 0.22 is about 109.1, which rounds up to 110 updates.
    EXPECT_EQ(updates, 110); // 24 / 0.22
}
