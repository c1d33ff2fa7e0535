// Zombis and skeletons: attack reach at its boundary, the vomit cooldown, striking windows,
// rising from the ground, jumps over walls and across drops, and how long a body lies.
#include "monsterFixture.h"

#include "living/damageZone.h"
#include "monsters/createMonster.h"
#include "monsters/unique/skeleton.h"
#include "monsters/unique/zombi.h"

#include <cmath>

using namespace montest;

namespace {

struct ZombiTest : MonsterTest {
    // A level-0 walker of that type standing on the floor at x, in Idle, not a hopper.
    Zombi* standing(std::uint16_t type, float x)
    {
        // Creation is repeated until the walker is not a hopper, read after three steps; the loop
        // has no bound, so it ends only when a non-hopper turns up.
        for (;;) {
            // floorTop - 48 stands a 48-pixel body with its feet on the floor top; the strike test
            // also finds the feet at position.y + 48.
            auto* z = static_cast<Zombi*>(createMonster(type, 0, x, floorTop - 48, false));
            for (int i = 0; i < 3; ++i)
                z->step(1.f);
            if (z->hopper()) {
                z->instanceDestroy();
                continue;
            }
            // The settling steps may have moved it sideways, so x is set back to the asked-for
            // place.
            z->position.x = x;
            // Stopping the emergence leaves it in Idle at once, as the last rising test checks.
            z->setEmerging(false);
            return z;
        }
    }
    // The foe placed so that its box centre is dx right of the walker's and dy above it.
    Foe* facingFoe(const Zombi& z, float dx, float dy = 0)
    {
        // The walker's box centre is at +12, +24 and the foe's at +10, +20, so the foe's corner is
        // shifted by those. For example, a walker at x 600 with dx 29 puts the foe at x 631 and y
        // z.y + 4.
        return foe(z.position.x + 12 + dx - 10, z.position.y + 24 - dy - 20);
    }
};

} // namespace

TEST_F(ZombiTest, TheTargetsReachDecidesBetweenStrikeVomitAndWalk)
{
    struct Case {
        std::uint16_t type;
        float dx, dy;
        std::int32_t state; // -1: it walks on
    };
    // The zombi strikes below 30 pixels either side and vomits from 30 up to 99; at 100 it walks.
    // A target 23 pixels above is still vomited at, but one 24 above is not.
    const Case cases[] = {
        {5, 29, 0, Zombi::Attack},
        {5, 30, 0, Zombi::Vomit},
        {5, -29, 0, Zombi::Attack},
        {5, 99, 0, Zombi::Vomit},
        {5, 100, 0, -1},
        {5, 50, 23, Zombi::Vomit},
        {5, 50, 24, -1},
        // The skeleton strikes at the same reach and has nothing farther.
        {6, 29, 0, Zombi::Attack},
        {6, 30, 0, -1},
        {6, 99, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " at " << c.dx << ", " << c.dy);
        Zombi* z = standing(c.type, 600.f);
        Foe* target = facingFoe(*z, c.dx, c.dy);
        z->step(1.f);
        // A -1 case means no attack was chosen, and the walker goes on in Move.
        EXPECT_EQ(z->state(), c.state < 0 ? Zombi::Move : c.state);
        EXPECT_EQ(z->facing(), c.dx > 0 ? 1.f : -1.f);
        // Choosing Vomit starts a 600 cooldown; a strike or a walk leaves it at 0.
        EXPECT_EQ(z->vomitCooldown(), c.state == Zombi::Vomit ? 600.f : 0.f);
        z->instanceDestroy();
        target->instanceDestroy();
    }

    // In the air it chooses no attack.
    auto* flying = static_cast<Zombi*>(createMonster(5, 0, 600.f, floorTop - 400, false));
    // The foe is placed at the zombi's own height, 400 pixels above the floor, so only being
    // airborne keeps it from attacking.
    Foe* target = facingFoe(*flying, 10);
    flying->step(1.f);
    EXPECT_NE(flying->state(), Zombi::Attack);
    EXPECT_NE(flying->state(), Zombi::Vomit);
    target->instanceDestroy();
}

TEST_F(ZombiTest, TheNextVomitComesSixHundredFrameUnitsAfterTheLast)
{
    Zombi* z = standing(5, 600.f);
    Foe* target = facingFoe(*z, 99);
    z->step(1.f);
    ASSERT_EQ(z->state(), Zombi::Vomit);
    int updates = 0;
    bool over = false;
    // This stops at the first Vomit after one has ended, so the count runs from one vomit's start
    // to the next, its own animation included.
    while (updates < 1000 && !(over && z->state() == Zombi::Vomit)) {
        // Held at 99 pixels ahead, whatever the zombi does.
        target->position.x = z->position.x + 12 + 99 - 10;
        // z.y + 4 is the height facingFoe gives for dy 0.
        target->position.y = z->position.y + 4;
        z->step(1.f);
        ++updates;
        over = over || z->state() != Zombi::Vomit;
        // At 99 pixels the target is never in striking reach, so an Attack here would mean the
        // reach test is wrong.
        ASSERT_NE(z->state(), Zombi::Attack);
    }
    EXPECT_EQ(updates, 600);
}

TEST_F(ZombiTest, StrikesComeOnlyInsideTheirWindowAheadOfTheFeet)
{
    struct Case {
        std::uint16_t type;
        std::int32_t state;
        float from, to; // the clock's window, both ends open (the vomit's opens at 9 itself)
        float reach;
        int attack;
        float dx;
    };
    // The zombi strikes 40 pixels wide between clock 4 and 5, and the skeleton between 2 and 4.
    // The vomit reaches 126 between 9 and 12 and is marked with attack 1.
    const Case cases[] = {{5, Zombi::Attack, 4, 5, 40, 0, 20}, {5, Zombi::Attack, 4, 5, 40, 0, -20},
        {6, Zombi::Attack, 2, 4, 40, 0, 20}, {5, Zombi::Vomit, 9, 12, 126, 1, 60},
        {5, Zombi::Vomit, 9, 12, 126, 1, -60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " state " << c.state << " dx " << c.dx);
        Zombi* z = standing(c.type, 600.f);
        Foe* target = facingFoe(*z, c.dx);
        z->step(1.f);
        ASSERT_EQ(z->state(), c.state);
        target->position.x = 1800; // out of the zones' way
        int striking = 0;
        while (z->state() == c.state) {
            const std::vector<DamageZone*> zones = zonesOf(*z);
            expectWindow(zones, z->clock(), c.from, c.to);
            for (DamageZone* zone : zones) {
                ++striking;
                // The zone starts at the truncated box centre when facing right. Facing left it
                // starts reach pixels earlier, so it ends there: at x 600 a left vomit starts at
                // 612 - 126 = 486.
                const float zx = static_cast<float>(static_cast<int>(z->position.x + 12));
                EXPECT_EQ(zone->position.x, c.dx > 0 ? zx : zx - c.reach);
                // The zone's top sits 50 pixels above the feet, truncated like x.
                EXPECT_EQ(zone->position.y, static_cast<float>(static_cast<int>(z->position.y + 48 - 50)));
                EXPECT_EQ(static_cast<int>(zone->record().further[2]), c.attack);
                EXPECT_TRUE(zone->hitAll());
                EXPECT_EQ(zone->targetMask(), 3u);
                EXPECT_EQ(zone->boundingBoxRelative().width(), c.reach);
            }
        }
        // The clock moves 0.2 per step, so about 5 striking steps fall in a window of 4 to 5 and
        // about 15 in one of 9 to 12.
        EXPECT_NEAR(striking, (c.to - c.from) / 0.2f, 1.01f);
        EXPECT_EQ(z->state(), Zombi::Idle);
        z->instanceDestroy();
        target->instanceDestroy();
    }
}

TEST_F(ZombiTest, ARisingWalkerCannotBeKnockedBackUntilItHasRisen)
{
    struct Case {
        std::uint16_t type;
        float dt;
        int updates; // in Spawn
    };
    // 27 / 0.15 for the zombi, 15 / 0.15 for the skeleton; twice as fast at dt 2.
    const Case cases[] = {{5, 1, 180}, {6, 1, 100}, {5, 2, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " dt " << c.dt);
        auto* z = static_cast<Zombi*>(createMonster(c.type, 0, 600.f, floorTop - 48, true));
        int updates = 0;
        // The cap of 500 keeps a walker that never rises from hanging the test.
        while (z->state() == Zombi::Spawn && updates < 500) {
            EXPECT_FALSE(z->canBeKnockedBack());
            z->step(c.dt);
            ++updates;
        }
        EXPECT_NEAR(updates, c.updates, 1);
        EXPECT_EQ(z->state(), Zombi::Move);
        EXPECT_TRUE(z->canBeKnockedBack());
        // The walk animation keeps its pace whatever the frame factor.
        const float clock = z->clock();
        z->step(c.dt);
        if (z->state() == Zombi::Move) {
            // The clock still moves 0.2 at dt 2, so the walk's pace does not scale with the frame
            // factor.
            EXPECT_NEAR(z->clock() - clock, 0.2f, 1e-5);
        }
        z->instanceDestroy();
    }

    // Told to stand instead: Idle at once, the clock as it was.
    auto* z = static_cast<Zombi*>(createMonster(5, 0, 600.f, floorTop - 48, true));
    for (int i = 0; i < 10; ++i)
        z->step(1.f);
    const float clock = z->clock();
    z->setEmerging(false);
    EXPECT_EQ(z->state(), Zombi::Idle);
    EXPECT_EQ(z->clock(), clock);
}

TEST_F(ZombiTest, WalkersJumpOverWallsByTheirHeightAndLandBeyond)
{
    struct Case {
        std::uint16_t type;
        int tiles;
        float vy; // the jump's vertical velocity, -4.5 - 1.2 n
    };
    // For example, a wall of 3 tiles gives -4.5 - 1.2 * 3 = -8.1, the same for both types.
    const Case cases[] = {{5, 1, -5.7f}, {5, 2, -6.9f}, {5, 3, -8.1f}, {6, 3, -8.1f}, {5, 5, -10.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " wall " << c.tiles);
        // The world is shared across cases, so column 40 is emptied before each wall is built;
        // otherwise a taller earlier wall would stay.
        for (int r = 0; r < floorRow; ++r)
            world->tileAt(40, r).frontId = 0;
        wall(40, c.tiles);
        Zombi* z = standing(c.type, 40 * 16.f - 100);
        Foe* target = foe(40 * 16.f + 200, floorTop - 40);
        float jumpVy = 0;
        // The loop ends once the walker passes the wall's right edge at 40 * 16 + 16, or after 600
        // steps.
        for (int i = 0; i < 600 && z->position.x < 40 * 16.f + 16; ++i) {
            const std::int32_t before = z->state();
            z->step(1.f);
            // Only the first step from JumpStart into Jumping is kept: the impulse less one step
            // of gravity and friction.
            if (before == Zombi::JumpStart && z->state() == Zombi::Jumping && jumpVy == 0)
                jumpVy = z->vy;
            // The foe is 200 pixels beyond the wall, so landing may bring it into reach; walking
            // stops mattering then.
            if (z->state() == Zombi::Attack || z->state() == Zombi::Vomit)
                break;
        }
        // The step after the impulse took gravity (0.34) and friction (0.1) off.
        EXPECT_NEAR(jumpVy, c.vy + 0.44f, 1e-4);
        EXPECT_GE(z->position.x, 40 * 16.f + 16) << "over the wall";
        z->instanceDestroy();
        target->instanceDestroy();
    }
}

TEST_F(ZombiTest, AtADropItWalksDownToAFoeBelowElseJumpsAcross)
{
    // A plateau of 20 rows up to column 39; the floor below it.
    for (int c = 0; c < 40; ++c)
        for (int r = floorRow - 20; r < floorRow; ++r)
            put(c, r);
    // Pixel y of the plateau's top surface, where its walkers' feet rest.
    const float plateau = (floorRow - 20) * 16.f;
    struct Case {
        std::uint16_t type;
        bool foeBelow;
    };
    for (const Case& c : {Case{5, true}, Case{5, false}, Case{6, false}}) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " foe below " << c.foeBelow);
        auto* z = static_cast<Zombi*>(createMonster(c.type, 0, 40 * 16.f - 80, plateau - 48, false));
        // The foe is either on the lower floor, or above the plateau's height where walking down
        // would not reach it.
        Foe* target = c.foeBelow ? foe(40 * 16.f + 200, floorTop - 40) : foe(40 * 16.f + 200, plateau - 200);
        bool jumped = false, rose = false;
        float risingClock = 0, lastAirClock = 0;
        // The loop runs until the feet are within a pixel of the lower floor.
        for (int i = 0; i < 400 && z->position.y < floorTop - 48 - 1; ++i) {
            const std::int32_t before = z->state();
            z->step(1.f);
            if (before == Zombi::JumpStart && z->state() == Zombi::Jumping && !jumped) {
                jumped = true;
                // A jump across a drop is fixed at vx 4 and vy -5, here after one step's drag on
                // each.
                EXPECT_NEAR(z->vx, 4 - 0.05f, 1e-4);
                EXPECT_NEAR(z->vy, -5 + 0.44f, 1e-4);
            }
            if (z->state() == Zombi::Jumping) {
                if (z->vy < 0) {
                    rose = true;
                    risingClock = std::max(risingClock, z->clock());
                }
                lastAirClock = z->clock();
            }
        }
        // It jumps only when no foe waits below; with one there it walks off the edge.
        EXPECT_EQ(jumped, !c.foeBelow);
        EXPECT_EQ(z->position.y, floorTop - 48) << "down on the floor";
        if (c.type == 6) {
            // The skeleton's animation holds frame 2 while rising and stops at 7 in a long fall.
            EXPECT_TRUE(rose);
            EXPECT_LE(risingClock, 2.f);
            EXPECT_EQ(lastAirClock, 7.f);
        }
        z->instanceDestroy();
        target->instanceDestroy();
    }
}

TEST_F(ZombiTest, TheBodyLiesForItsTimeThenGoesLeavingItsSouls)
{
    struct Case {
        std::uint16_t type;
        int updates; // 9 / 0.22 and 20 / 0.22
    };
    for (const Case& c : {Case{5, 41}, Case{6, 91}}) {
        SCOPED_TRACE(c.type);
        Zombi* z = standing(c.type, 600.f);
        const unsigned id = z->id();
        const std::int32_t souls = soulTotal();
        // The damage far exceeds any level-0 life, so this one hit kills.
        z->hit(0, 0, DamageRecord(0, 1e6f, 0, 0), 0);
        EXPECT_EQ(z->state(), Zombi::Die);
        // Each death adds 2 to the soul total.
        EXPECT_EQ(soulTotal() - souls, 2);
        int updates = 0;
        // The cap of 500 bounds the wait if the body never goes.
        while (exists(id) && updates < 500) {
            z->step(1.f);
            ++updates;
        }
        EXPECT_EQ(updates, c.updates);
    }
}
