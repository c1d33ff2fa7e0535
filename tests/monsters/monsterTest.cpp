// The monster framework and creation by type: alterations drawn for the level, what the giant
// factor changes, the terrain probes, which class each type builds, and what a dying monster
// leaves behind.
#include "monsterFixture.h"

#include "assets_api/monsterDefinition.h"
#include "living/damageDigits.h"
#include "living/damageZone.h"
#include "living/droppedItem.h"
#include "monsters/createMonster.h"
#include "monsters/monster.h"

#include <set>

using namespace montest;

namespace {

// A monster with no behaviour of its own: a 16 x 32 box.
class Plain : public Monster {
public:
    // DynamicObject can appear in this initializer list only because it is a virtual base. The
    // most derived class constructs it, and here it gets ObjectType::Zombi and the 16 x 32 box.
    Plain(std::uint16_t type, std::int32_t level, float x = 0, float y = 0)
        : terra::DynamicObject(x, y, ObjectType::Zombi, &box), Monster(type, level)
    {
    }
    void draw() const override {}
    static inline const amb::Rect box{0, 0, 16, 32};
};

// The types for which the test expects GiantBonus to be drawable: 1 to 5, 12 and 14.
bool mayBeGiant(int type) { return (type >= 1 && type <= 5) || type == 12 || type == 14; }

} // namespace

// Each of the 24 types is built 40 times. Seed s gives level s % 7, so levels 0 to 6 all occur.
// The monster must hold exactly `level` alterations, each permanent, at that level, all different,
// never StaminaBonus or RecoilProtect, and none past ExplosiveResistance. Life matches the
// definition's life at the level unless a giant was drawn.
TEST_F(MonsterTest, EachLevelDrawsThatManyDistinctPermanentAlterationsAndGiantsOnlyWhereAllowed)
{
    for (int type = 0; type < 24; ++type) {
        bool sawGiant = false;
        for (unsigned seed = 1; seed <= 40; ++seed) {
            amb::srand(seed);
            const int level = static_cast<int>(seed % 7);
            Plain& m = *amb::instanceCreate<Plain>(static_cast<std::uint16_t>(type), level);
            SCOPED_TRACE(testing::Message() << "type " << type << " level " << level);
            ASSERT_EQ(m.alterations().size(), static_cast<std::size_t>(level));
            std::set<AlterationId> ids;
            for (const Alteration& a : m.alterations()) {
                EXPECT_TRUE(a.isPermanent());
                EXPECT_EQ(a.level(), level);
                EXPECT_NE(a.id(), Alter::StaminaBonus);
                EXPECT_NE(a.id(), Alter::RecoilProtect);
                EXPECT_LE(a.id(), Alter::ExplosiveResistance);
                ids.insert(a.id());
            }
            EXPECT_EQ(ids.size(), m.alterations().size()) << "never the same alteration twice";
            // Over the 40 draws a giant must turn up for every allowed type and never for the
            // others.
            sawGiant = sawGiant || ids.count(Alter::GiantBonus);
            if (!m.find(Alter::GiantBonus)) {
                EXPECT_EQ(m.life, static_cast<float>(m.definition().lifeAtLevel(level)));
            }
        }
        // Plain registers under ObjectType::Zombi, so this clears the type's 40 monsters before
        // the next type.
        context->clear(ObjectType::Zombi);
        EXPECT_EQ(sawGiant, mayBeGiant(type)) << "type " << type;
    }
    // Permanent: ticking never takes them away.
    amb::srand(3);
    auto* m = amb::instanceCreate<Plain>(std::uint16_t{6}, 6, 100.f, 100.f);
    // 600 updates are ten seconds of fixture clock. All six alterations must still be there.
    frames(600);
    EXPECT_EQ(m->alterations().size(), 6u);
}

TEST_F(MonsterTest, TheGiantFactorScalesLifeMassAndSouls)
{
    struct Case {
        int giantLevel; // -1: none
        float life, mass;
        std::int32_t souls;
    };
    // Level 0 definition: life 20, mass 1, souls int(2 + 0.99) = 2. Giant values 1, 2, 2, 2, 3...
    const Case cases[] = {{-1, 20, 1, 2}, {0, 20, 1, 2}, {2, 40, 2, 6}, {4, 60, 3, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.giantLevel);
        // Souls and drops are cleared for each case, so the totals count only this monster's
        // death. The single drop entry always fires, with a count of 2 to 2, which gives one stack
        // of 2.
        context->clear(ObjectType::Soul);
        context->clear(ObjectType::DroppedItem);
        Plain& m = *amb::instanceCreate<Plain>(std::uint16_t{5}, 0, 200.f, 200.f);
        // A giant level of 0 leaves life, mass and souls as with no giant; level 2 doubles life to
        // 40 and mass to 2.
        if (c.giantLevel >= 0)
            m.add(Alteration(Alter::GiantBonus, static_cast<std::uint8_t>(c.giantLevel)));
        EXPECT_EQ(m.baseMaxLife(), c.life);
        EXPECT_EQ(m.mass(), c.mass);
        m.onDeath();
        EXPECT_EQ(soulTotal(), c.souls);
        ASSERT_EQ(count(ObjectType::DroppedItem), 1);
        EXPECT_EQ(dynamic_cast<DroppedItem*>(context->instances(ObjectType::DroppedItem)[0])->count(), 2);
    }

    // An empty drop list leaves souls only.
    context->clear(ObjectType::Soul);
    context->clear(ObjectType::DroppedItem);
    // With type 6's drops removed, death must leave exactly soulsAtLevel(2) in souls and no item.
    StaticContainer<MonsterDefinition>::at(6).drops.clear();
    amb::instanceCreate<Plain>(std::uint16_t{6}, 2, 200.f, 200.f)->onDeath();
    EXPECT_EQ(soulTotal(), StaticContainer<MonsterDefinition>::at(6).soulsAtLevel(2));
    EXPECT_EQ(count(ObjectType::DroppedItem), 0);

    // Stamina regeneration on a monster gives nothing: there is no stamina to fill.
    auto* tired = amb::instanceCreate<Plain>(std::uint16_t{6}, 0, 200.f, 200.f);
    // The monster has no stamina maximum, so 60 updates of regeneration leave both values at 0.
    tired->add(Alteration(Alter::StaminaRegeneration, 6));
    frames(60);
    EXPECT_EQ(tired->maxStamina(), 0);
    EXPECT_EQ(tired->stamina, 0.f);
}

TEST_F(MonsterTest, AttacksComeFromTheDefinitionAtTheLevel)
{
    Plain& m = *amb::instanceCreate<Plain>(std::uint16_t{7}, 3);
    // Attack 1 of the fixture's table has physical 10 (5 x 2) and further[2] = 1. At level 3 it
    // becomes 10 x 1.6 = 16, or 24 on a critical hit.
    const DamageRecord hit = m.attackDamage(1);
    // 10 grown by 20% per level: 16, or half again on a critical hit.
    EXPECT_TRUE(hit.physical[1] == 16.f || hit.physical[1] == 24.f) << hit.physical[1];
    EXPECT_EQ(hit.further[2], 1.f);
    // The table holds attacks 0 to 3 only, so index 4 gives a record with no damage at all.
    const DamageRecord none = m.attackDamage(4);
    EXPECT_TRUE(none.hasNoPhysical() && none.hasNoElemental());
}

TEST_F(MonsterTest, TerrainProbesMeasureWallsAndDrops)
{
    // A 16 x 32 monster standing on the floor at column 20, facing right; the spot ahead is column 21.
    const float x = 20 * 16.f, y = floorTop - 32;
    struct Case {
        int wallTiles; // tiles stacked on the floor at column 21
        bool hole;     // the floor under column 21 removed
        std::int32_t height;
        bool wall, cliff;
    };
    const Case cases[] = {
        {0, false, 0, false, false}, {0, true, 0, false, true}, {1, false, 1, true, false}, {2, false, 2, true, false},
        {4, false, 4, true, false}, {5, false, 5, true, false},
        {8, false, 5, true, false}, // none of the six heights is free
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wallTiles << (c.hole ? " hole" : ""));
        // Column 21 is rebuilt for each case: the cells above the floor are emptied, the wall is
        // stacked, the floor cell is set or removed, and the two rows below are emptied so a hole
        // is a real drop.
        for (int r = 0; r < floorRow; ++r)
            world->tileAt(21, r).frontId = 0;
        for (int r = floorRow - c.wallTiles; r < floorRow; ++r)
            put(21, r);
        world->tileAt(21, floorRow).frontId = c.hole ? 0 : 6;
        world->tileAt(21, floorRow + 1).frontId = 0;
        world->tileAt(21, floorRow + 2).frontId = 0;
        Plain& m = *amb::instanceCreate<Plain>(std::uint16_t{1}, 0, x, y);
        // The height is capped: eight stacked tiles still read 5. A limit of 0 always reads 0.
        EXPECT_EQ(m.wallHeight(Plain::box, 1.f, 6), c.height);
        EXPECT_EQ(m.wallAhead(Plain::box, 1.f), c.wall);
        EXPECT_EQ(m.cliffAhead(Plain::box, 1.f), c.cliff);
        EXPECT_EQ(m.wallHeight(Plain::box, 1.f, 0), 0);
    }
}

TEST_F(MonsterTest, EachTypeBuildsItsClassOrNothing)
{
    struct Case {
        int type;
        int index; // -1: null and nothing created
    };
    const Case cases[] = {{0, ObjectType::Wisp}, {1, ObjectType::Slime}, {2, ObjectType::Slime}, {3, ObjectType::Slime},
        {4, ObjectType::Slime}, {5, ObjectType::Zombi}, {6, ObjectType::Skeleton}, {7, ObjectType::Batfrog},
        {8, ObjectType::Batfrog}, {9, ObjectType::Batfrog}, {15, ObjectType::Eagle}, {16, ObjectType::Bat},
        {17, ObjectType::Bat}, {12, ObjectType::Scorpion}, {14, ObjectType::Yeti}, {23, ObjectType::GolemHell},
        {10, ObjectType::SandWorm}, {11, ObjectType::SandWorm}, {18, ObjectType::Headcrab}, {19, ObjectType::Wesh},
        {20, ObjectType::Spirit},
        // Fourmilion, mimic and butcher have no creation row; 24 and above are no type.
        {13, -1}, {21, -1}, {22, -1}, {24, -1}, {500, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The whole-context count is taken first, so a type with no class must create nothing at
        // all.
        const int before = context->instanceNumber();
        AliveObject* m = createMonster(static_cast<std::uint16_t>(c.type), 2, 300.f, 300.f, false);
        if (c.index < 0) {
            EXPECT_EQ(m, nullptr);
            EXPECT_EQ(context->instanceNumber(), before);
            continue;
        }
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->objectIndex(), c.index);
        EXPECT_EQ(m->kindId(), c.type);
        EXPECT_EQ(static_cast<Monster*>(m)->level(), 2);
        // Each built monster starts at full life, at the level it was given, and is live in the
        // context.
        EXPECT_EQ(m->life, static_cast<float>(m->maxLife()));
        EXPECT_TRUE(exists(m->id()));
    }
    // The spawner's entry keeps the low 16 bits of the type.
    AliveObject* bat = spawnMonster(65536 + 17, 0, 300.f, 300.f, true);
    ASSERT_NE(bat, nullptr);
    EXPECT_EQ(bat->kindId(), 17);
}

TEST_F(MonsterTest, AMonsterThatDrewLifeBonusStartsWithItsRaisedMaximum)
{
    // Seeds are searched until type 16 at level 6 draws LifeBonus. Monsters without it are
    // destroyed, and the first one with it is checked, which ends the test.
    for (unsigned seed = 1; seed < 200; ++seed) {
        amb::srand(seed);
        auto* m = createMonster(16, 6, 300.f, 300.f, false);
        if (!static_cast<Monster*>(m)->find(Alter::LifeBonus)) {
            m->instanceDestroy();
            continue;
        }
        EXPECT_GT(m->maxLife(), static_cast<std::int32_t>(m->baseMaxLife()));
        EXPECT_EQ(m->life, static_cast<float>(m->maxLife()));
        return;
    }
    FAIL() << "no seed drew lifebonus";
}

TEST_F(MonsterTest, StrikesKnockBackByMassAndShowTheirDamage)
{
    auto* light = static_cast<Monster*>(createMonster(16, 0, 300.f, 300.f, false));
    auto* heavy = static_cast<Monster*>(createMonster(7, 0, 600.f, 300.f, false));
    // The mass is changed after the monster was built and still divides its knockback, so mass is
    // read when the hit lands. knockBack is set to 0 before type 9's monster is built.
    StaticContainer<MonsterDefinition>::at(7).mass = 4;
    StaticContainer<MonsterDefinition>::at(9).knockBack = 0;
    auto* rooted = static_cast<Monster*>(createMonster(9, 0, 900.f, 300.f, false));
    const DamageRecord strike(0, 3, 0, 0);
    for (Monster* m : {light, heavy, rooted})
        m->hit(8, -4, strike, 0);
    EXPECT_EQ(light->vx, 8.f);
    EXPECT_EQ(light->vy, -4.f);
    EXPECT_EQ(heavy->vx, 2.f);
    EXPECT_EQ(heavy->vy, -1.f);
    EXPECT_EQ(rooted->vx, 0.f);
    EXPECT_EQ(light->life, 17.f);
    EXPECT_EQ(count(ObjectType::DamageDigits), 3);
}

TEST_F(MonsterTest, AMonsterKilledByADamageZoneLeavesSoulsAndLootAndGoesAfterItsDeath)
{
    static const amb::Rect everywhere(-4000, -4000, 4000, 4000);
    struct Case {
        int type;
        int framesDrawnDead; // updates until the dead body is removed
    };
    // The slime's death plays for 15 updates, the bat's for 30; the others go on their next one.
    const Case cases[] = {{0, 1}, {1, 15}, {7, 1}, {15, 1}, {16, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        context->clear(ObjectType::Soul);
        context->clear(ObjectType::DroppedItem);
        AliveObject* m = createMonster(static_cast<std::uint16_t>(c.type), 1, 500.f, 400.f, false);
        ASSERT_NE(m, nullptr);
        const std::int32_t souls = static_cast<Monster*>(m)->souls();
        amb::instanceCreate<DamageZone>(
            500.f, 400.f, 500.f, 400.f, 0.f, 0.f, &everywhere, DamageRecord(0, 1000, 0, 0), true, 16u, 0.f, 0.5f);
        frames(1);
        ASSERT_FALSE(m->isAlive());
        EXPECT_EQ(soulTotal(), souls);
        EXPECT_GT(count(ObjectType::Soul), 0);
        EXPECT_EQ(count(ObjectType::DroppedItem), 1);
        const float x = m->position.x, y = m->position.y;
        const unsigned id = m->id();
        int seen = 0;
        // Counts the updates until the body is removed, capped at 100, checking that it never
        // moves. The multi-update deaths are allowed one update either way.
        while (exists(id) && seen < 100) {
            EXPECT_EQ(m->position.x, x) << "a dead body does not move";
            EXPECT_EQ(m->position.y, y);
            frames(1);
            ++seen;
        }
        EXPECT_NEAR(seen, c.framesDrawnDead, c.framesDrawnDead > 1 ? 1 : 0);
        // One more update, after which no damage zone may remain in the context.
        frames(1);
        EXPECT_EQ(count(ObjectType::DamageZone), 0) << "touch zones go with their monster";
    }
}
