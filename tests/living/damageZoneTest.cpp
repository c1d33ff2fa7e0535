// Damage delivery: which targets a zone picks (team, life, line of sight, nearest), the circular
// knock-back, timed zones, damage numbers, the touch zone and the shared projectile zone, and
// their lives across a purge.
#include "livingFixture.h"

#include "collision/disk.h"
#include "living/damageContact.h"
#include "living/damageDigits.h"
#include "living/damageZone.h"
#include "living/damageZoneAttached.h"
#include "terra/world.h"

#include <string>
#include <vector>

namespace {

struct ZoneTest : LivingWorldTest {
    // Writes a tile's front id and slope shape directly. By default the shape is a full square.
    void put(int column, int row, int id, int shape = terra::fullSquareShape)
    {
        terra::Tile& t = world->tileAt(column, row);
        t.frontId = static_cast<std::uint16_t>(id);
        t.frontShape = static_cast<terra::SlopeShape>(shape);
    }
    // Every zone made here has knock-back (2, -3), damage 10 and extra invincibility 0.3. A
    // duration of -1 leaves the zone for its owner to drive.
    DamageZone* zone(float ox, float oy, float x, float y, const amb::Shape* shape, bool hitAll, std::uint32_t mask,
        float duration = -1)
    {
        return amb::instanceCreate<DamageZone>(
            ox, oy, x, y, 2.f, -3.f, shape, DamageRecord(10, 0, 0, 0), hitAll, mask, 0.3f, duration);
    }

    // 400 px wide, enough to overlap targets spread along x from 100 to 300.
    amb::Rect wide{0, 0, 400, 100};
};

TEST_F(ZoneTest, LineOfSightCases)
{
    // All test tiles are in column 5 (x 80 to 96). Rows 2, 4, 6 and 8 match the case heights 40,
    // 72, 104 and 136.
    put(5, 2, 6);     // full square of a solid block
    put(5, 4, 6, 10); // a slope
    put(5, 6, 4);     // a platform
    put(5, 8, 5);     // the hidden solid block of a closed door
    const struct {
        std::string name;
        amb::Vec2 from, to;
        bool blocked;
    } cases[] = {
        {"full square blocks", {40, 40}, {120, 40}, true},
        {"slope does not block", {40, 72}, {120, 72}, false},
        {"platform does not block", {40, 104}, {120, 104}, false},
        {"id 5 blocks", {40, 136}, {120, 136}, true},
        {"the start point is never tested", {95.5f, 40}, {120, 40}, false},
        {"a sample past the end may block", {70, 40}, {79.5f, 40}, true},
        {"open air", {40, 200}, {300, 200}, false},
    };
    for (const auto& c : cases) {
        // Set to true first, so a case expecting false proves that the call wrote it.
        bool blocked = true;
        lineOfSight(*world, c.from, c.to, 1.f, blocked);
        EXPECT_EQ(blocked, c.blocked) << c.name;
    }
    bool blocked = true;
    const amb::Vec2 none = lineOfSight(*world, {50, 50}, {50, 50}, 1.f, blocked);
    EXPECT_FALSE(blocked);
    EXPECT_EQ(none, amb::Vec2(0, 0)) << "a zero length walks nothing";
    // The result is the distance walked from the start, not the end point: the first blocking
    // sample is at x 80, which gives 80 - 40 = 40.
    const amb::Vec2 walked = lineOfSight(*world, {40, 40}, {120, 40}, 1.f, blocked);
    EXPECT_FLOAT_EQ(walked.x, 40) << "stops on the first sample inside the blocking tile (x 80)";
}

TEST_F(ZoneTest, PicksTargetsByTeamLifeSightAndDistance)
{
    Dummy* near = spawn(100, 0);
    Dummy* far = spawn(300, 0);
    Dummy* player = spawn(200, 0);
    // Team 1 lies outside mask 16 and inside mask 17.
    player->teamBits = 1;
    Dummy* dead = spawn(150, 0);
    dead->life = 0;

    // With hit-all, every live target in the shape whose team is in the mask takes damage.
    DamageZone* all = zone(0, 20, 0, 0, &wide, true, 16);
    EXPECT_TRUE(all->hitTargets());
    EXPECT_FLOAT_EQ(near->life, 90);
    EXPECT_FLOAT_EQ(far->life, 90);
    EXPECT_FLOAT_EQ(player->life, 100) << "team outside the mask";
    EXPECT_FLOAT_EQ(near->vx, 2) << "the zone's knock-back";
    EXPECT_FLOAT_EQ(near->vy, -3);
    EXPECT_TRUE(near->isInvincible()) << "the zone's extra invincibility";

    // Advances the clock by a second in nanoseconds, so the invincibility from the last hit has
    // run out.
    now += 1'000'000'000;
    // The shape overlaps all three; the origin is nearest the far one (45), then the player (55).
    DamageZone* nearest = zone(265, 20, 0, 0, &wide, false, 17);
    EXPECT_TRUE(nearest->hitTargets());
    EXPECT_FLOAT_EQ(far->life, 80);
    EXPECT_FLOAT_EQ(near->life, 90);
    EXPECT_FLOAT_EQ(player->life, 100);

    now += 1'000'000'000;
    put(17, 1, 6); // x 272..288, between the origin and the far target's centre (310, 20)
    EXPECT_TRUE(nearest->hitTargets());
    EXPECT_FLOAT_EQ(far->life, 80) << "behind a full square tile";
    EXPECT_FLOAT_EQ(player->life, 90) << "so the next nearest is hit";
    // The far target is still behind the tile; only the sight test is now off.
    nearest->setLineOfSight(false);
    now += 1'000'000'000;
    nearest->hitTargets();
    EXPECT_FLOAT_EQ(far->life, 70) << "an owner may switch the sight test off";

    amb::Rect small(0, 0, 10, 10);
    DamageZone* empty = zone(0, 0, 1000, 1000, &small, true, 255);
    EXPECT_FALSE(empty->hitTargets());
    // Placed over the near dummy, the zone still hits nothing without a mask.
    empty->mask = nullptr;
    empty->placeAt(100, 0);
    EXPECT_FALSE(empty->hitTargets()) << "no mask, no hit";
}

TEST_F(ZoneTest, InvulnerableTargetsStillCountAsHit)
{
    Dummy* d = spawn(100, 0);
    DamageZone* z = zone(0, 20, 0, 0, &wide, true, 16);
    EXPECT_TRUE(z->hitTargets());
    // Returns true again while the dummy is invincible, yet life stays 90, so no second hit lands.
    EXPECT_TRUE(z->hitTargets());
    EXPECT_FLOAT_EQ(d->life, 90);
}

TEST_F(ZoneTest, TimedZoneActsInItsFirstStepOnlyThenEnds)
{
    Dummy* d = spawn(100, 0);
    DamageZone* z = zone(0, 20, 0, 0, &wide, true, 16, 0.01f);
    const unsigned id = z->id();
    // The first step deals the zone's one hit.
    context->step(1, true);
    EXPECT_FLOAT_EQ(d->life, 90);
    EXPECT_TRUE(context->instanceExists(id));
    // After its 0.01 duration the zone is removed in the next step, without hitting again.
    now += 1'000'000'000;
    context->step(1, true);
    EXPECT_FALSE(context->instanceExists(id));
    EXPECT_FLOAT_EQ(d->life, 90);
    DamageZone* owned = zone(0, 20, 0, 0, &wide, true, 16, -1);
    now += 1'000'000'000;
    context->step(1, true);
    EXPECT_TRUE(context->instanceExists(owned->id()));
    EXPECT_FLOAT_EQ(d->life, 90) << "an owner-driven zone never acts by itself";
}

TEST_F(ZoneTest, CircularKnockback)
{
    DamageZoneCircular* z =
        amb::instanceCreate<DamageZoneCircular>(200.f, 200.f, 40.f, 8.f, 15.f, DamageRecord(), 255u, 0.18f, 0.01f);
    const struct {
        float cx, cy, kx, ky;
    } cases[] = {
        {220, 200, 11.5f, 0},
        {200, 260, 0, 15},
        {200, 200, 0, -8}, // straight up from the centre
        {240, 200, 15, 0},
    };
    for (const auto& c : cases) {
        const amb::Vec2 k = z->knockbackAt(c.cx, c.cy);
        EXPECT_FLOAT_EQ(k.x, c.kx) << c.cx << "," << c.cy;
        EXPECT_FLOAT_EQ(k.y, c.ky) << c.cx << "," << c.cy;
    }
    Dummy* d = spawn(210, 180); // centre (220, 200)
    // The dummy's centre is 20 px right of the zone centre, so the step applies the first case's
    // push.
    context->step(1, true);
    EXPECT_FLOAT_EQ(d->vx, 11.5f);
    EXPECT_FLOAT_EQ(d->vy, 0);
}

TEST_F(ZoneTest, DamageDigitsLayoutAndLife)
{
    const struct {
        int value;
        std::vector<std::pair<int, int>> digits;
    } cases[] = {
        {7, {{7, 95}}},
        {10, {{1, 90}, {0, 100}}},
        {123, {{1, 85}, {2, 95}, {3, 105}}},
        {0, {}},
        {-4, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(damageDigitPlacements(c.value, 100.4f), c.digits) << c.value;

    // 12 is the damage value shown.
    DamageDigits* d = amb::instanceCreate<DamageDigits>(100.f, 300.f, 12);
    const unsigned id = d->id();
    context->step(1, true);
    EXPECT_FLOAT_EQ(d->position.y, 298) << "rises by timer / 25";
    // 50 steps in all bring the timer to 0, and the digits are still there.
    for (int i = 0; i < 49; ++i)
        context->step(1, true);
    EXPECT_TRUE(context->instanceExists(id));
    EXPECT_FLOAT_EQ(d->timer(), 0);
    context->step(1, true);
    EXPECT_FALSE(context->instanceExists(id)) << "gone once the timer is below 0";
}

struct Biter : Dummy, DamageContact {
    // Biter names terra::DynamicObject in its own initialiser, so that base is virtual. This
    // initialiser builds it, and Dummy's does not.
    Biter(float x, float y, const amb::Shape* mask) : terra::DynamicObject(x, y, 10, mask), Dummy(x, y, mask) {}
};

TEST_F(ZoneTest, TouchZoneFollowsItsOwner)
{
    Dummy* victim = spawn(100, 0);
    victim->teamBits = 1;
    Biter* biter = amb::instanceCreate<Biter>(90.f, 0.f, &box);
    biter->life = 100;
    ASSERT_NE(biter->zone(), nullptr);
    const unsigned zoneId = biter->zone()->id();
    // Placed far from anyone, the contact hits nothing and returns false.
    EXPECT_FALSE(biter->apply(500, 500, 5, -5, &box, DamageRecord(7, 0, 0, 0), false, 3));
    EXPECT_TRUE(biter->apply(108, 0, 5, -5, &box, DamageRecord(7, 0, 0, 0), false, 3));
    EXPECT_FLOAT_EQ(victim->life, 93) << "mask 3 takes both teams; the victim's centre is nearer the origin";
    // The biter is not hurt even though mask 3 includes its own team.
    EXPECT_FLOAT_EQ(biter->life, 100);
    biter->instanceDestroy();
    EXPECT_FALSE(context->instanceExists(zoneId)) << "the zone goes with its owner";

    // A purge deletes owners and zones in any order: the owner finds its zone gone by id.
    Biter* first = amb::instanceCreate<Biter>(0.f, 0.f, &box);
    (void)first;
    amb::instanceCreate<Biter>(50.f, 0.f, &box);
    context->purge();
    EXPECT_EQ(context->instanceNumber(), 0);
}

// Each pellet gives the shared zone its own damage record through damage().
struct Pellet : amb::Object, DamageZoneAttached {
    Pellet(float x, float y, const amb::Shape* mask, float damage)
        : amb::Object(x, y, 25, mask), m_damage(damage, 0, 0, 0)
    {
    }
    DamageRecord damage() const override { return m_damage; }
    DamageRecord m_damage;
};

TEST_F(ZoneTest, ProjectilesShareOneZoneMadeAgainAfterAPurge)
{
    Dummy* target = spawn(100, 0);
    target->teamBits = 1;
    amb::Rect tip(0, 0, 8, 8);
    Pellet* a = amb::instanceCreate<Pellet>(0.f, 0.f, &tip, 4.f);
    Pellet* b = amb::instanceCreate<Pellet>(0.f, 0.f, &tip, 9.f);
    DamageZone* shared = &DamageZoneAttached::sharedZone();
    // Two pellets, yet only one zone exists: both share it.
    EXPECT_EQ(context->instanceNumber(ObjectType::DamageZone), 1);

    a->place(300, 0, 0, 0, &tip, 1);
    // At x 300 the 8×8 tip is too far from the target.
    EXPECT_FALSE(a->fire(true));
    b->place(105, 10, 0, 0, &tip, 1);
    EXPECT_TRUE(b->fire(true));
    EXPECT_FLOAT_EQ(target->life, 91) << "the record of the one that placed it last";
    EXPECT_EQ(&DamageZoneAttached::sharedZone(), shared);

    context->purge();
    // A new context, set as the global one. The shared zone must then be created again inside it.
    auto second = std::make_unique<amb::InstanceContext>();
    amb::InstanceContext::setGlobal(*second);
    Pellet* c = amb::instanceCreate<Pellet>(0.f, 0.f, &tip, 1.f);
    (void)c;
    EXPECT_EQ(second->instanceNumber(ObjectType::DamageZone), 1) << "a fresh zone in the new context";
    EXPECT_TRUE(second->instanceExists(DamageZoneAttached::sharedZone().id()));
    second->purge();
    second.reset();
    // Makes the fixture's context the global one again for the fixture's own teardown.
    amb::InstanceContext::setGlobal(*context);
}

} // namespace
