// Scorpions and yetis: reach at its boundary by size, the two cooldowns, the strike and spit
// zones, leaps over walls and across drops, walk speed by size, wandering, and the dead body.
#include "monsterFixture.h"

#include "living/damageZone.h"
#include "monsters/createMonster.h"
#include "monsters/unique/scorpion.h"
#include "monsters/unique/superYeti.h"

#include <algorithm>

using namespace montest;

namespace {

struct ProwlerTest : MonsterTest {
    // A prowler of that type and size class (through a giant drawn at level 1 or 4), walking on the
    // floor at x.
    Prowler* standing(std::uint16_t type, int sizeClass, float x, float ground = floorTop)
    {
        const std::int32_t level = sizeClass == 0 ? 0 : (sizeClass == 1 ? 1 : 4);
        for (unsigned seed = 1; seed < 2000; ++seed) {
            amb::srand(seed);
            auto* p = static_cast<Prowler*>(createMonster(type, level, x, 300, false));
            if (p->sizeClass() != sizeClass) {
                p->instanceDestroy();
                continue;
            }
            p->position.y = ground - p->box().height();
            for (int i = 0; i < 3; ++i)
                p->step(1.f);
            p->position.x = x;
            return p;
        }
        ADD_FAILURE() << "no seed drew that size";
        return nullptr;
    }
    // The foe placed so that its box centre is dx right of the prowler's and at the same height.
    Foe* facingFoe(const Prowler& p, float dx)
    {
        return foe(p.position.x + p.box().width() / 2 + dx - 10, p.position.y + p.box().height() / 2 - 20);
    }
    void holdFoe(Foe& f, const Prowler& p, float dx)
    {
        f.position.x = p.position.x + p.box().width() / 2 + dx - 10;
        f.position.y = p.position.y + p.box().height() / 2 - 20;
    }
};

} // namespace

TEST_F(ProwlerTest, TheFoesDistanceDecidesBetweenSpitStrikeAndWalkBySize)
{
    struct Case {
        std::uint16_t type;
        int sizeClass;
        float dx;
        std::int32_t state;
    };
    const Case cases[] = {
        {12, 0, 80, Scorpion::Spit},
        {12, 0, -80, Scorpion::Spit},
        {12, 0, 81, Prowler::Walk},
        {12, 2, 240, Scorpion::Spit},
        {12, 2, 241, Prowler::Walk},
        {14, 0, 45, Prowler::Strike},
        {14, 0, -45, Prowler::Strike},
        {14, 0, 46, Prowler::Walk},
        {14, 2, 135, Prowler::Strike},
        {14, 2, 136, Prowler::Walk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " size " << c.sizeClass << " at " << c.dx);
        Prowler* p = standing(c.type, c.sizeClass, 1000.f);
        ASSERT_NE(p, nullptr);
        Foe* target = facingFoe(*p, c.dx);
        p->step(1.f);
        EXPECT_EQ(p->state(), c.state);
        EXPECT_EQ(p->facing(), c.dx > 0 ? 1.f : -1.f);
        EXPECT_EQ(p->canBeKnockedBack(), c.state == Prowler::Walk);
        p->instanceDestroy();
        target->instanceDestroy();
    }

    // In the air neither attacks nor leaps.
    for (std::uint16_t type : {12, 14}) {
        auto* flying = static_cast<Prowler*>(createMonster(type, 0, 1000.f, floorTop - 600, false));
        Foe* target = facingFoe(*flying, 20);
        for (int i = 0; i < 3; ++i) {
            flying->step(1.f);
            holdFoe(*target, *flying, 20);
            EXPECT_LE(flying->state(), Prowler::Walk);
            EXPECT_GE(flying->vy, 0.f);
        }
        flying->instanceDestroy();
        target->instanceDestroy();
    }
}

TEST_F(ProwlerTest, EachAttackWaitsForItsOwnCooldownAfterItsStateEnds)
{
    struct Case {
        std::uint16_t type;
        std::int32_t attack;
        int gap;   // updates from the end of one such attack to the start of the next, at least
        int slack; // a spit that comes due during a strike waits for the strike to end
    };
    // A foe held 45 px ahead: the scorpion spits first, then strikes while its spit cools down.
    const Case cases[] = {{12, Scorpion::Spit, 120, 28}, {12, Prowler::Strike, 30, 1}, {14, Prowler::Strike, 30, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " attack " << c.attack);
        Prowler* p = standing(c.type, 0, 1000.f);
        Foe* target = facingFoe(*p, 45);
        std::vector<int> starts, ends;
        std::int32_t before = p->state();
        bool struckWhileSpitCools = false;
        for (int i = 0; i < 700 && starts.size() < 3; ++i) {
            holdFoe(*target, *p, 45);
            p->step(1.f);
            const std::int32_t now = p->state();
            if (now == c.attack && before != c.attack)
                starts.push_back(i);
            if (before == c.attack && now != c.attack)
                ends.push_back(i);
            if (c.type == 12 && now == Prowler::Strike && before != Prowler::Strike)
                struckWhileSpitCools = static_cast<Scorpion*>(p)->spitCooldown() > 0;
            before = now;
        }
        ASSERT_GE(starts.size(), 2u);
        ASSERT_GE(ends.size(), 1u);
        // The cooldown starts when the state ends; the next start needs a walk update to choose.
        EXPECT_GE(starts[1] - ends[0], c.gap);
        EXPECT_LE(starts[1] - ends[0], c.gap + c.slack);
        if (c.type == 12) {
            EXPECT_TRUE(struckWhileSpitCools);
        }
        p->instanceDestroy();
        target->instanceDestroy();
    }
}

TEST_F(ProwlerTest, StrikeAndSpitZonesComeInTheirWindowAheadOfTheFeet)
{
    struct Case {
        std::uint16_t type;
        int sizeClass;
        std::int32_t state;
        float from, to; // the clock's window (open at `from` for the strike, closed for the spit)
        float reach;    // per size step, also the shape's width
        float height;   // the shape's height per size step
        float lift;     // the zone's lower edge above the feet
        int attack;
        float dx;
    };
    const Case cases[] = {{12, 0, Prowler::Strike, 4, 5, 64, 64, 16, 0, 45},
        {12, 0, Prowler::Strike, 4, 5, 64, 64, 16, 0, -45}, {12, 0, Scorpion::Spit, 5, 6, 140, 64, 0, 1, 60},
        {12, 2, Scorpion::Spit, 5, 6, 140, 64, 0, 1, -200}, {14, 0, Prowler::Strike, 4, 5, 64, 64, 0, 0, 30},
        {14, 2, Prowler::Strike, 4, 5, 64, 64, 0, 0, -100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " size " << c.sizeClass << " state " << c.state
                                        << " dx " << c.dx);
        Prowler* p = standing(c.type, c.sizeClass, 1000.f);
        Foe* target = facingFoe(*p, c.dx);
        for (int i = 0; i < 300 && p->state() != c.state; ++i) {
            holdFoe(*target, *p, c.dx);
            p->step(1.f);
        }
        ASSERT_EQ(p->state(), c.state);
        target->position.x = 3000; // out of the zones' way
        const float s = static_cast<float>(c.sizeClass + 1);
        int striking = 0;
        while (p->state() == c.state) {
            EXPECT_FALSE(p->canBeKnockedBack());
            const std::vector<DamageZone*> zones = zonesOf(*p);
            expectWindow(zones, p->clock(), c.from, c.to);
            for (DamageZone* zone : zones) {
                ++striking;
                const float zx = static_cast<float>(static_cast<int>(p->position.x + p->box().width() / 2));
                const float feet = static_cast<float>(static_cast<int>(p->position.y + p->box().height() - c.lift));
                EXPECT_EQ(zone->position.x, c.dx > 0 ? zx : zx - c.reach * s);
                EXPECT_EQ(zone->position.y, feet - 64 * s);
                EXPECT_EQ(zone->boundingBoxRelative().width(), c.reach * s);
                EXPECT_EQ(zone->boundingBoxRelative().height(), c.height * s);
                EXPECT_EQ(static_cast<int>(zone->record().further[2]), c.attack);
                EXPECT_TRUE(zone->hitAll());
                EXPECT_EQ(zone->targetMask(), 3u);
            }
        }
        EXPECT_GE(striking, 3);
        EXPECT_EQ(p->state(), Prowler::Decide);
        EXPECT_TRUE(p->canBeKnockedBack());
        p->instanceDestroy();
    }
}

TEST_F(ProwlerTest, TheyLeapWallsByTheirHeightAndDropsUnlessTheFoeWaitsBelow)
{
    struct Case {
        std::uint16_t type;
        int tiles; // 0: a drop instead of a wall
        float vy;  // the leap's vertical velocity
    };
    const Case cases[] = {{12, 1, -5.7f}, {12, 3, -8.1f}, {14, 4, -9.3f}, {12, 0, -5.f}, {14, 0, -5.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " wall " << c.tiles);
        for (int col = 0; col < 128; ++col)
            for (int r = 0; r < floorRow; ++r)
                world->tileAt(col, r).frontId = 0;
        float ground = floorTop;
        if (c.tiles > 0) {
            wall(40, c.tiles);
        } else {
            // A plateau of 10 rows up to column 39.
            for (int col = 0; col < 40; ++col)
                for (int r = floorRow - 10; r < floorRow; ++r)
                    put(col, r);
            ground = (floorRow - 10) * 16.f;
        }
        Prowler* p = standing(c.type, 0, 40 * 16.f - 120, ground);
        Foe* target = foe(40 * 16.f + 150, ground - 300);
        float leapVy = 0, leapVx = 0;
        for (int i = 0; i < 400 && leapVy == 0; ++i) {
            const float vyBefore = p->vy;
            p->step(1.f);
            if (p->vy < -3 && vyBefore > -1) {
                leapVy = p->vy;
                leapVx = p->vx;
            }
        }
        // The update of the leap took gravity (0.34) and friction (0.1) off.
        EXPECT_NEAR(leapVy, c.vy + 0.44f, 1e-4);
        if (c.tiles == 0) {
            EXPECT_NEAR(leapVx, 4 - 0.05f, 1e-4);
        }
        for (int i = 0; i < 200 && p->position.x < 40 * 16.f + 16; ++i)
            p->step(1.f);
        EXPECT_GE(p->position.x, 40 * 16.f + 16) << "beyond the wall or the edge";
        p->instanceDestroy();
        target->instanceDestroy();
    }

    // A foe well below: both walk off the edge.
    for (std::uint16_t type : {12, 14}) {
        SCOPED_TRACE(type);
        const float plateau = (floorRow - 10) * 16.f;
        Prowler* p = standing(type, 0, 40 * 16.f - 120, plateau);
        Foe* target = foe(40 * 16.f + 300, floorTop - 40);
        bool leapt = false;
        for (int i = 0; i < 200 && !(p->position.y > plateau && p->onGround()); ++i) {
            p->step(1.f);
            leapt = leapt || p->vy < -3 || p->state() == SuperYeti::JumpPrepare;
        }
        EXPECT_FALSE(leapt);
        EXPECT_EQ(p->position.y, floorTop - p->box().height()) << "down on the floor";
        p->instanceDestroy();
        target->instanceDestroy();
    }
}

TEST_F(ProwlerTest, TheyWalkFasterBySizeAndWanderBetweenRests)
{
    struct Case {
        std::uint16_t type;
        int sizeClass;
        float speed;
    };
    for (const Case& c : {Case{12, 0, 1}, Case{12, 2, 2}, Case{14, 0, 3}, Case{14, 2, 4}}) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " size " << c.sizeClass);
        Prowler* p = standing(c.type, c.sizeClass, 1000.f);
        ASSERT_EQ(p->state(), Prowler::Walk);
        const float x = p->position.x;
        p->step(1.f);
        EXPECT_NEAR(std::abs(p->position.x - x), c.speed, 1e-4);
        p->instanceDestroy();
    }

    // Without a foe: walks of 100 to 149 frame units, rests of 150 to 199.
    for (std::uint16_t type : {12, 14}) {
        for (unsigned seed : {3u, 8u, 21u}) {
            SCOPED_TRACE(testing::Message() << "type " << type << " seed " << seed);
            amb::srand(seed);
            auto* p = static_cast<Prowler*>(createMonster(type, 0, 1000.f, floorTop - 60, false));
            std::vector<std::pair<std::int32_t, int>> spans;
            std::int32_t state = -1;
            for (int i = 0; i < 400; ++i) {
                p->position.x = 1000; // kept away from the world's edges
                p->step(1.f);
                if (p->state() != state) {
                    state = p->state();
                    spans.push_back({state, 0});
                }
                ++spans.back().second;
            }
            ASSERT_GE(spans.size(), 3u);
            EXPECT_EQ(spans[0].first, Prowler::Walk);
            EXPECT_GE(spans[0].second, 100);
            EXPECT_LE(spans[0].second, 150);
            EXPECT_EQ(spans[1].first, Prowler::Rest);
            EXPECT_GE(spans[1].second, 150);
            EXPECT_LE(spans[1].second, 200);
            p->instanceDestroy();
        }
    }
}

TEST_F(ProwlerTest, TheBodyLiesAboutFortyFiveFrameUnitsThenGoesLeavingItsSouls)
{
    for (std::uint16_t type : {12, 14}) {
        SCOPED_TRACE(type);
        Prowler* p = standing(type, 0, 1000.f);
        const unsigned id = p->id();
        const std::int32_t souls = soulTotal();
        p->hit(0, 0, DamageRecord(0, 1e6f, 0, 0), 0);
        EXPECT_EQ(p->state(), type == 12 ? std::int32_t(Scorpion::Die) : std::int32_t(SuperYeti::Die));
        EXPECT_EQ(soulTotal() - souls, 2);
        int updates = 0;
        while (exists(id) && updates < 500) {
            p->step(1.f);
            ++updates;
        }
        EXPECT_EQ(updates, 46); // 10 / 0.22
    }
}
