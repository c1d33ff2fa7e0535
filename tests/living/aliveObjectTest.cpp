// Living objects: the damage arithmetic as worked cases, the hit reaction's order of effects,
// knock-back, dealt damage with criticals, life and stamina bounds, distances and the registry.
#include "livingFixture.h"

#include "core/random.h"
#include "living/damageDigits.h"
#include "window/view.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// Tests living objects through the LivingTest fixture, whose spawn creates Dummy objects at a
// given position. The tests also read the fixture's now, digitsCount and context. Damage reduction
// is a table of worked cases, each on a fresh Dummy with its own armour and alterations. hit is
// followed across its invulnerability window by advancing now. dealtDamage is compared with a roll
// taken from the same amb::srand seed, so whether each seed crits is known in advance. The
// remaining tests cover knock-back, life and stamina bounds, frozen stepping, foe search, the
// registry, placement margins, the life bar frame and the current-entity fallback.
struct Alt {
    AlterationId id;
    int level;
};

// Indices 0 to 3 fill physical and 4 upward fill elemental at i - 4. For example, record({{fire,
// 10}}) sets elemental[0] to 10.
DamageRecord record(std::vector<std::pair<int, float>> components)
{
    DamageRecord r;
    for (auto [i, v] : components)
        (i < 4 ? r.physical[static_cast<std::size_t>(i)] : r.elemental[static_cast<std::size_t>(i - 4)]) = v;
    return r;
}

// stab and blunt are physical slots 0 and 1; fire is elemental slot 0.
constexpr int stab = 0, blunt = 1, fire = 4;

TEST_F(LivingTest, DamageTakenWorkedCases)
{
    const struct {
        std::string name;
        DamageRecord damage;
        std::vector<std::pair<int, float>> armour;
        std::vector<Alt> alterations;
        int expected;
    } cases[] = {
        {"fire against half fire resistance", record({{fire, 10}}), {{fire, 0.5f}}, {}, 5},
        {"fire immunity zeroes fire", record({{fire, 10}}), {{fire, 0.5f}}, {{Alter::FireImmunity, 0}}, 0},
        {"elemental reduction 0.45 of 5", record({{fire, 10}}), {{fire, 0.5f}}, {{Alter::ElementalDamageReduction, 3}},
            2},
        {"reduction leaves physical whole", record({{stab, 4}, {fire, 10}}), {}, {{Alter::ElementalDamageReduction, 3}},
            9},
        {"armour above the cap keeps a quarter", record({{stab, 10}}), {{stab, 0.9f}}, {}, 2},
        {"resistance alteration counts twice", record({{fire, 100}}), {{fire, 0.3f}}, {{Alter::FireResistance, 0}}, 50},
        {"twice-counted alteration capped", record({{fire, 10}}), {{fire, 0.5f}}, {{Alter::FireResistance, 6}}, 2},
        {"alteration alone adds its value", record({{fire, 10}}), {}, {{Alter::FireResistance, 3}}, 5},
        {"alteration of another component does nothing", record({{stab, 10}}), {}, {{Alter::FireResistance, 3}}, 10},
        {"negative components are ignored", record({{fire, -10}, {stab, 5}}), {}, {}, 5},
        {"0.9 in total truncates to 0", record({{blunt, 0.9f}}), {}, {}, 0},
        {"physical resistance alteration", record({{blunt, 10}}), {}, {{Alter::BluntResistance, 1}}, 7},
    };
    for (const auto& c : cases) {
        // A fresh Dummy per case keeps one case's armour and alterations out of the next.
        Dummy* d = spawn(0, 0);
        for (auto [i, v] : c.armour)
            d->armour.values[static_cast<std::size_t>(i)] = v;
        for (const Alt& a : c.alterations)
            d->add(Alteration(a.id, static_cast<std::uint8_t>(a.level), 600));
        // The result is an int; the 0.9 and 0.45 cases show fractions are truncated.
        EXPECT_EQ(d->computeDamageTaken(c.damage), c.expected) << c.name;
    }
}

TEST_F(LivingTest, HitOrderOfEffects)
{
    Dummy* d = spawn(100, 50);
    DamageRecord weak = record({{blunt, 0.9f}});
    // 0.9 blunt truncates to 0 damage, yet the knock-back is still applied.
    d->hit(3, -4, weak, 0.2f);
    EXPECT_FLOAT_EQ(d->vx, 3) << "knock-back happens even without damage";
    EXPECT_FLOAT_EQ(d->vy, -4);
    EXPECT_EQ(d->hurts, 0);
    EXPECT_FALSE(d->isInvincible()) << "no damage opens no window";
    ASSERT_EQ(digitsCount(), 1) << "a damage number is made for 0 too";
    auto* digits = static_cast<DamageDigits*>(context->instances(ObjectType::DamageDigits)[0]);
    EXPECT_EQ(digits->value(), 0);
    // The box is 20 wide from x = 100, so its centre is 110.
    EXPECT_FLOAT_EQ(digits->position.x, 110) << "centred on the object's box";
    EXPECT_FLOAT_EQ(digits->position.y, 50);

    d->hit(0, 0, record({{blunt, 30}}), 0.2f);
    EXPECT_FLOAT_EQ(d->life, 70);
    EXPECT_EQ(d->hurts, 1);
    EXPECT_TRUE(d->isInvincible());
    d->hit(0, 0, record({{blunt, 30}}), 0.2f);
    // The second hit comes at the same instant, inside the 0.21 s window opened by the first.
    EXPECT_FLOAT_EQ(d->life, 70) << "invulnerable for 0.01 + 0.2 s";
    EXPECT_EQ(digitsCount(), 2) << "an ignored hit makes no number";

    // now advances by 220'000'000, which the test treats as past the 0.21 s window.
    now += 220'000'000;
    d->hit(0, 0, record({{blunt, 80}}), 0);
    // 80 damage against 70 life would go to -10; life stops at 0 and the death hook runs once.
    EXPECT_FLOAT_EQ(d->life, 0) << "life never falls below 0";
    EXPECT_EQ(d->deaths, 1);
    now += 1'000'000'000;
    d->hit(5, 5, record({{blunt, 80}}), 0);
    EXPECT_EQ(d->deaths, 1) << "a dead object ignores hits";
    // The third number came from the killing hit; the hit on the dead object made none.
    EXPECT_EQ(digitsCount(), 3);
}

TEST_F(LivingTest, GhostIgnoresPhysicalHitsOnly)
{
    Dummy* d = spawn(0, 0);
    d->add(Alteration(Alter::Ghost, 0, 600));
    // With a physical component present the whole hit is ignored, fire included, and no number is
    // made.
    d->hit(0, 0, record({{stab, 10}, {fire, 10}}), 0);
    EXPECT_FLOAT_EQ(d->life, 100);
    EXPECT_EQ(digitsCount(), 0);
    d->hit(0, 0, record({{fire, 10}}), 0);
    EXPECT_FLOAT_EQ(d->life, 90);
}

TEST_F(LivingTest, HitAddsEveryEffectOfTheRecord)
{
    Dummy* d = spawn(0, 0);
    DamageRecord r = record({{stab, 1}});
    // The fields follow each entry's braces: chance, alteration id, level, then the record's last
    // value. Id 40 and level -1 are the out-of-table entries.
    r.effects = {{0.0f, Alter::Poisoned, 0, 2}, {0.5f, Alter::Slow, 1, 1}, {1.f, 40, 0, 5}, {1.f, Alter::Haste, -1, 5}};
    d->hit(0, 0, r, 0);
    ASSERT_EQ(d->alterations().size(), 2u) << "the chance plays no part; ids or levels outside the table do nothing";
    EXPECT_FLOAT_EQ(d->find(Alter::Poisoned)->remaining(), 120);
    EXPECT_FLOAT_EQ(d->find(Alter::Slow)->value(), 0.86f);
}

TEST_F(LivingTest, KnockbackFactor)
{
    const struct {
        float mass;
        bool gold, knockable, recoil;
        float expected;
    } cases[] = {
        {4, true, true, false, 0.125f}, {2, false, true, false, 0.5f}, {0, false, true, false, 1.f},
        {-3, false, true, false, 1.f}, {1, false, false, false, 0.f},
        {2, false, true, true, 0.5f}, // recoilprotect's value is 0 at every level
    };
    for (const auto& c : cases) {
        Dummy* d = spawn(0, 0);
        d->massValue = c.mass;
        d->knockable = c.knockable;
        if (c.gold)
            d->add(Alteration(Alter::Gold, 0, 600));
        if (c.recoil)
            d->add(Alteration(Alter::RecoilProtect, 3, 600));
        EXPECT_FLOAT_EQ(d->knockbackFactor(), c.expected) << c.mass;
    }
    // The cases set knockable directly, then check a real hit on an object that cannot be knocked
    // back.
    Dummy* still = spawn(0, 0);
    still->knockable = false;
    still->vx = 7;
    still->hit(3, 3, record({{stab, 1}}), 0);
    EXPECT_FLOAT_EQ(still->vx, 7) << "an object that cannot be knocked keeps its velocity";
}

TEST_F(LivingTest, DealtDamageBonusAndCriticalsFromTheEngineStream)
{
    DamageRecord base = record({{stab, 10}, {fire, 4}});
    base.further = {3, -2, 0};
    base.effects = {{1.f, Alter::Burned, 1, 3}};
    Dummy* plain = spawn(0, 0);
    Dummy* strong = spawn(0, 0);
    strong->add(Alteration(Alter::DamageBonus, 0, 600));         // 0.105
    strong->add(Alteration(Alter::CriticalBonus, 6, 600));       // 0.225: chance 23
    strong->add(Alteration(Alter::CriticalDamageBonus, 3, 600)); // 0.75
    int plainCrits = 0, strongCrits = 0;
    // Reseeding before each call gives the roll and both dealtDamage calls the same stream for
    // that seed.
    for (unsigned seed = 1; seed <= 300; ++seed) {
        amb::srand(seed);
        const int roll = amb::rand() % 100;
        amb::srand(seed);
        const DamageRecord p = plain->dealtDamage(base);
        amb::srand(seed);
        const DamageRecord s = strong->dealtDamage(base);
        const float pf = roll < 1 ? 1.5f : 1.f;
        // The strong multiplier is 1.5 + 0.75. For a seed whose roll is 10, strong stab becomes 10
        // * 1.105 * 2.25, about 24.86, while plain stays 10.
        const float sf = roll < 23 ? 2.25f : 1.f;
        plainCrits += roll < 1;
        strongCrits += roll < 23;
        EXPECT_FLOAT_EQ(p.physical[0], 10 * pf) << seed;
        EXPECT_FLOAT_EQ(p.elemental[0], 4 * pf) << seed;
        EXPECT_FLOAT_EQ(s.physical[0], 10 * 1.105f * sf) << seed;
        EXPECT_FLOAT_EQ(s.elemental[0], 4 * sf) << "the bonus is physical only";
        EXPECT_FLOAT_EQ(s.further[0], 3) << "further values are kept";
        EXPECT_EQ(s.effects.size(), 1u);
    }
    // Over 300 seeds, the chance of 23 must crit more often than the plain chance of 1.
    EXPECT_GT(strongCrits, plainCrits);
}

TEST_F(LivingTest, LifeAndStaminaBounds)
{
    Dummy* d = spawn(0, 0);
    d->life = 90;
    d->heal(30);
    EXPECT_FLOAT_EQ(d->life, 100);
    d->add(Alteration(Alter::LifeBonus, 6, 600)); // 1.125
    EXPECT_EQ(d->maxLife(), 212) << "truncated";
    d->heal(500);
    EXPECT_FLOAT_EQ(d->life, 212);
    d->add(Alteration(Alter::StopRegenLife, 0, 600));
    d->life = 10;
    d->heal(5);
    EXPECT_FLOAT_EQ(d->life, 10) << "stopregenlife blocks healing";

    d->stamina = 5;
    // An unaffordable use fails without spending anything, and an exact use succeeds down to 0.
    EXPECT_FALSE(d->useStamina(6));
    EXPECT_FLOAT_EQ(d->stamina, 5);
    EXPECT_TRUE(d->useStamina(5));
    EXPECT_FLOAT_EQ(d->stamina, 0);
    d->addStamina(80);
    // Adding 80 from 0 stops at 50, the ceiling the ratio of 1 confirms.
    EXPECT_FLOAT_EQ(d->stamina, 50);
    EXPECT_FLOAT_EQ(d->staminaRatio(), 1);

    d->loseLife(4);
    EXPECT_FLOAT_EQ(d->life, 6);
    // The 10 takes life from 6 to 0, and the later losses find it already at 0.
    d->loseLife(10);
    d->loseLife(1);
    d->loseLife(0);
    EXPECT_FLOAT_EQ(d->life, 0);
    EXPECT_EQ(d->deaths, 1) << "only the loss that ends the life runs the death hook";
}

TEST_F(LivingTest, StepScalesUpdateByHasteAndSlowAndFreezes)
{
    Dummy* d = spawn(0, 0);
    d->add(Alteration(Alter::Haste, 0, 10));
    d->add(Alteration(Alter::Slow, 6, 10));
    d->step(2);
    // The update is scaled by both factors: 2 * 1.13 * 0.51, about 1.15.
    EXPECT_FLOAT_EQ(d->lastUpdate, 2 * 1.13f * 0.51f);
    EXPECT_FLOAT_EQ(d->find(Alter::Haste)->remaining(), 8) << "alterations run down unscaled";
    toggleLivingObjectsFrozen();
    d->lastUpdate = -1;
    d->step(1);
    // The flag is toggled back before the checks, so the global is unfrozen even if an expectation
    // fails.
    toggleLivingObjectsFrozen();
    EXPECT_FLOAT_EQ(d->lastUpdate, -1);
    EXPECT_FALSE(livingObjectsFrozen());
}

TEST_F(LivingTest, NearestFoeAndDistances)
{
    Dummy* me = spawn(0, 0);
    Dummy* friendOfMine = spawn(10, 0);
    // The offset of (30, 40) puts the centres 50 apart, by 3-4-5.
    Dummy* a = spawn(30, 40); // centres 50 apart
    Dummy* b = spawn(-30, 40);
    // friendOfMine keeps the default team bits that me also has, so only a and b are foes; b is
    // just as far as a.
    a->teamBits = b->teamBits = 1;
    (void)friendOfMine;
    EXPECT_FLOAT_EQ(me->distanceTo(*a), 50);
    EXPECT_FLOAT_EQ(me->squaredDistanceTo(*a), 2500);
    EXPECT_FLOAT_EQ(me->verticalDistanceTo(*a), 40);
    EXPECT_EQ(me->nearestFoe(50), a) << "range equal to the distance counts; the first wins a tie";
    // Just short of 50, neither foe is in range.
    EXPECT_EQ(me->nearestFoe(49.9f), nullptr);
    a->life = 0;
    EXPECT_EQ(me->nearestFoe(100), a) << "dead objects still listed are candidates";
}

TEST_F(LivingTest, RegistryFollowsConstructionAndDestruction)
{
    const std::size_t before = AliveObject::livingObjects().size();
    Dummy* a = spawn(0, 0);
    Dummy* b = spawn(0, 0);
    Dummy* c = spawn(0, 0);
    auto& registry = AliveObject::livingObjects();
    ASSERT_EQ(registry.size(), before + 3);
    EXPECT_EQ(registry[before + 1], b);
    // Destroying the middle entry removes it from the registry and keeps the others in
    // construction order.
    b->instanceDestroy();
    EXPECT_EQ(registry.size(), before + 2);
    EXPECT_EQ(registry[before], a);
    EXPECT_EQ(registry[before + 1], c);
}

TEST_F(LivingTest, PlacementMarginsAndView)
{
    Dummy* d = spawn(100, 100); // box 100..120 x 100..140, margin 48
    const struct {
        amb::Rect r;
        bool free;
    } cases[] = {
        {{0, 0, 52, 52}, true},
        {{0, 0, 53, 53}, false},
        {{168, 100, 200, 120}, true},
        {{167, 100, 200, 120}, false},
        {{110, 187, 115, 200}, false},
        {{110, 188, 115, 200}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(noLivingObjectOverlaps(c.r), c.free) << c.r.x1 << "," << c.r.y1;

    amb::View view(0, 0, 100, 100);
    amb::View::m_global_view = view;
    // The object's box starts at (100, 100), exactly on the view's far edges.
    EXPECT_FALSE(d->isInView()) << "touching edges do not meet";
    d->position.x = 99;
    // x now overlaps, but y still only touches, so the object is still out.
    EXPECT_FALSE(d->isInView());
    d->position.y = 99;
    EXPECT_TRUE(d->isInView());
}

TEST(LifeBar, FrameOfRatio)
{
    const struct {
        float ratio;
        int frame;
    } cases[] = {{1.f, 0}, {1.5f, 0}, {0.5f, 12}, {0.f, 24}, {-1.f, 24}, {0.99f, 0}, {0.95f, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(lifeBarFrame(c.ratio), c.frame) << c.ratio;
    EXPECT_EQ(lifeBarFrame(std::nanf("")), 0) << "a zero maximum draws a full bar, not garbage";
}

TEST(EntityPointer, FallsBackWhenTheCurrentOneGoes)
{
    // With no entity set, currentEntity answers a fallback that does not exist and sits at (0, 0).
    Entity* empty = currentEntity();
    EXPECT_FALSE(empty->exists());
    EXPECT_EQ(empty->location(), std::make_pair(0.f, 0.f));
    {
        struct Thing : Entity {
            std::pair<float, float> location() const override { return {1, 2}; }
        } thing;
        setCurrentEntity(&thing);
        EXPECT_EQ(currentEntity(), &thing);
    }
    // Leaving the block destroys thing, after which currentEntity is the fallback again.
    EXPECT_EQ(currentEntity(), empty);
}

} // namespace
