// Bullets: flight, the grace in a wall, the dig where they stop, hits on the player's team, and
// the death animation with its crater, explosion and fading light.
#include "living/damageZone.h"

#include "projectileFixture.h"

namespace {

// Tiles are 16 pixels, so the wall tile spans 160–176 on both axes and its centre is at 168.
constexpr int wallColumn = 10, wallRow = 10;
// The centre of the wall tile.
constexpr float wallX = wallColumn * 16 + 8, wallY = wallRow * 16 + 8;

} // namespace

TEST_F(Projectiles, ABulletBornInAWallLivesThroughItsGraceThenDigsTheTileAndDies)
{
    put(wallColumn, wallRow);
    at(wallColumn, wallRow).health = 100;
    const unsigned def = bullet(20); // power 20 / 4 + 1 = 6
    const unsigned id = shoot(def, wallX, wallY)->id();
    // The bullet starts inside the tile, so it lives through three steps of grace without digging.
    // On the fourth step it digs 6 (100 → 94) and dies.
    steps(3);
    EXPECT_TRUE(exists(id)) << "three frame units of grace";
    EXPECT_EQ(at(wallColumn, wallRow).health, 100);
    steps(1);
    EXPECT_FALSE(exists(id));
    EXPECT_EQ(at(wallColumn, wallRow).health, 94);
}

TEST_F(Projectiles, ABulletReachingAWallAfterItsGraceDiesAtOnceAndDigsWhereItStopped)
{
    put(wallColumn, wallRow);
    at(wallColumn, wallRow).health = 100;
    // Eight pixels a frame from 40 pixels left of the wall's left edge: its centre enters the tile
    // in the fifth step.
    const unsigned id = shoot(bullet(0), wallColumn * 16 - 40.f, wallY, 0, 8)->id();
    int lived = 0;
    while (exists(id) && lived < 50) {
        steps(1);
        ++lived;
    }
    EXPECT_EQ(lived, 5) << "dies the first step it touches the tile";
    EXPECT_EQ(at(wallColumn, wallRow).health, 99);
}

TEST_F(Projectiles, ABulletInOpenAirDiesWhenItsLifetimeEndsWithoutDigging)
{
    // In open air the bullet is still there after 199 steps and gone on the 200th.
    const unsigned id = shoot(bullet(5), 100, 100)->id();
    steps(199);
    EXPECT_TRUE(exists(id));
    steps(1);
    EXPECT_FALSE(exists(id));
}

TEST_F(Projectiles, ABulletHurtsOnlyThePlayersTeamOnceAndDies)
{
    const unsigned def = bullet(7);
    struct Case {
        std::uint32_t team;
        float lifeAfter;
        bool bulletLives;
    };
    // Teams 1 and 3 include bit 1 and take 7 damage (100 → 93), killing the bullet. Team 16 is
    // passed through unharmed and the bullet flies on.
    for (const Case c : {Case{1, 93, false}, Case{16, 100, true}, Case{3, 93, false}}) {
        Dummy* t = target(200, 100, c.team);
        // Flies right into the target from 30 pixels away.
        const unsigned id = shoot(def, 185, 120, 0, 4)->id();
        steps(4);
        EXPECT_FLOAT_EQ(t->life, c.lifeAfter) << "team " << c.team;
        EXPECT_EQ(exists(id), c.bulletLives) << "team " << c.team;
        steps(5);
        EXPECT_FLOAT_EQ(t->life, c.lifeAfter) << "hit once only, team " << c.team;
        // Purging between cases removes the target and any bullet still alive, so the next case
        // starts clean.
        context->purge();
    }
}

TEST_F(Projectiles, ABulletThatHitsAndReachesAWallInOneStepDiesByTheHitWithoutDigging)
{
    put(wallColumn, wallRow);
    at(wallColumn, wallRow).health = 100;
    // The target sits close enough to the bullet's start inside the wall to be hit in the first
    // step. The hit kills the bullet before any dig, so the wall keeps its 100.
    Dummy* t = target(wallX - 10, wallY - 20);
    const unsigned id = shoot(bullet(10), wallX, wallY)->id();
    steps(1);
    EXPECT_FALSE(exists(id));
    EXPECT_FLOAT_EQ(t->life, 90);
    EXPECT_EQ(at(wallColumn, wallRow).health, 100);
}

TEST_F(Projectiles, ADeathAnimationBringsTheCraterAndExplosionANoAnimationNeither)
{
    for (const float dieSpeed : {0.5f, 0.f}) {
        // Row 12 is the floor under the bullet's start in tile (5, 11). The crater radius of 20
        // reaches tile (5, 12).
        for (int c = 2; c <= 8; ++c)
            put(c, 12);
        for (int c = 2; c <= 8; ++c)
            at(c, 12).health = 100;
        const unsigned def = bullet(0, [&](BulletDefinition& d) {
            d.dieAnimSpeed = dieSpeed;
            d.dieFrames = 4;
            d.blockExplosionRadiusValue = 20;
            d.blockExplosionEdgePowerValue = 3;
            d.blockExplosionCentrePowerValue = 9;
            d.explosionRadiusValue = 30;
            d.explosionDamageValue.setPhysical(0, 0, 0, 12);
        });
        Dummy* near = target(70, 150);
        Bullet* b = shoot(def, 5 * 16 + 8, 11 * 16 + 8);
        const unsigned id = b->id();
        const float angle = b->direction();
        b->instanceDestroy();
        ASSERT_FALSE(exists(id));
        const auto deaths = context->instances(ObjectType::BulletDeath);
        // At 0.5 per step, 4 frames last 8 steps, which is why steps(1) and steps(7) together
        // clear the death.
        if (dieSpeed > 0) {
            ASSERT_EQ(deaths.size(), 1u);
            EXPECT_FLOAT_EQ(static_cast<BulletDeath*>(deaths[0])->angle(), angle);
            EXPECT_LT(at(5, 12).health, 100) << "the crater reaches the floor below";
            EXPECT_EQ(context->instanceNumber(ObjectType::DamageZone), 2) << "the shared zone and the explosion";
            steps(1);
            EXPECT_LT(near->life, 100.f) << "the explosion hits every team";
            steps(7);
            EXPECT_EQ(context->instanceNumber(ObjectType::BulletDeath), 0) << "four frames at 0.5";
        } else {
            EXPECT_TRUE(deaths.empty());
            EXPECT_EQ(at(5, 12).health, 100);
            EXPECT_EQ(context->instanceNumber(ObjectType::DamageZone), 1) << "the shared zone only";
        }
        context->purge();
    }
}

TEST_F(Projectiles, TheLightFollowsTheBulletAndFadesToBlackWithItsDeath)
{
    // The colour packs 200 in its low byte and 100 in the next.
    const unsigned def = bullet(0, [](BulletDefinition& d) {
        d.lightColorValue = 200 | 100 << 8;
        d.dieAnimSpeed = 1;
        d.dieFrames = 4;
    });
    Bullet* b = shoot(def, 100, 100, 0, 2);
    ASSERT_NE(b->light(), nullptr);
    // Three steps at 2 per step take x from 100 to 106, and the light keeps the same x.
    steps(3);
    EXPECT_FLOAT_EQ(b->light()->x, b->position.x);
    EXPECT_FLOAT_EQ(b->light()->x, 106);
    b->instanceDestroy();
    const auto* death = static_cast<const BulletDeath*>(context->instances(ObjectType::BulletDeath).at(0));
    ASSERT_NE(death->light(), nullptr) << "taken over";
    EXPECT_EQ(death->light()->color, 200u | 100u << 8);
    // At frame 2 of 4, each channel is halved: 200 → 100 and 100 → 50.
    steps(2);
    EXPECT_EQ(death->light()->color, 100u | 50u << 8) << "half way at frame 2 of 4";

    // Without a light colour, neither the bullet nor its death gets a light.
    const unsigned dark = bullet(0, [](BulletDefinition& d) { d.dieAnimSpeed = 1; });
    Bullet* plain = shoot(dark, 50, 50);
    EXPECT_EQ(plain->light(), nullptr);
    plain->instanceDestroy();
    EXPECT_EQ(static_cast<const BulletDeath*>(context->instances(ObjectType::BulletDeath).back())->light(), nullptr);
}

TEST_F(Projectiles, ABulletWithoutAMotionStaysWhereItWasMade)
{
    // The motion is null and the bullet is given a rectangular mask directly, so nothing ever
    // moves it and its direction reads 0.
    Bullet* b = amb::instanceCreate<Bullet>(
        nullptr, bullet(0), 60.f, 70.f, ObjectType::Bullet, std::make_unique<amb::Rect>(-4.f, -4.f, 4.f, 4.f));
    steps(5);
    EXPECT_FLOAT_EQ(b->position.x, 60);
    EXPECT_FLOAT_EQ(b->position.y, 70);
    EXPECT_FLOAT_EQ(b->direction(), 0);
}
