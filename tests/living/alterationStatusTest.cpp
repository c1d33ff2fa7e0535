// Alterations: table values, the merge rule, the tick's expiry, regeneration and poison, flags,
// and records from bad data.
#include "livingFixture.h"

#include <string>
#include <vector>

namespace {

// Each row pairs an id and level with the value the table must give. The last five rows are an
// empty id, an unknown id, levels 7 and -1, and an id and level far out of range, and all of them
// must read as 0.
TEST(AlterationValue, TableEntries)
{
    const struct {
        AlterationId id;
        int level;
        float value;
    } cases[] = {
        {Alter::GiantBonus, 0, 1},
        {Alter::GiantBonus, 6, 3},
        {Alter::LifeBonus, 1, 0.023f},
        {Alter::LifeBonus, 2, 0.055f},
        {Alter::StaminaBonus, 6, 1.125f},
        {Alter::DamageBonus, 6, 2},
        {Alter::CriticalDamageBonus, 3, 0.75f},
        {Alter::LifeRegeneration, 0, 0.01f},
        {Alter::ShadowResistance, 6, 0.85f},
        {Alter::ElementalDamageReduction, 3, 0.45f},
        {Alter::CuttingResistance, 6, 0.7f},
        {Alter::Haste, 6, 1.91f},
        {Alter::Slow, 0, 0.93f},
        {Alter::Poisoned, 0, 0.03f},
        {Alter::RecoilProtect, 4, 0},
        {Alter::FireImmunity, 2, 0},
        {Alter::StopRegenLife, 6, 0},
        {0, 3, 0},
        {37, 0, 0},
        {Alter::Haste, 7, 0},
        {Alter::Haste, -1, 0},
        {0xFFFF, 255, 0},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(alterationValue(c.id, c.level), c.value) << c.id << " level " << c.level;
    // Lookup by name gives the id for a known name and 0 for an unknown one.
    EXPECT_EQ(alterationIdByName("StopRegenLife"), Alter::StopRegenLife);
    EXPECT_EQ(alterationIdByName("nothing"), 0);
}

TEST(AlterationStatusMerge, StrongerReplacesEqualExtendsWeakerIgnored)
{
    AlterationStatus s;
    // Level 2 gives 0.055, which is more than level 1's 0.023, so the second add replaces the
    // first. The stored record then takes level 2 with duration 50, and its total is also 50.
    s.add(Alteration(Alter::LifeBonus, 1, 100));
    s.add(Alteration(Alter::LifeBonus, 2, 50));
    ASSERT_EQ(s.alterations().size(), 1u);
    const Alteration& a = s.alterations()[0];
    EXPECT_FLOAT_EQ(a.value(), 0.055f);
    EXPECT_EQ(a.level(), 2);
    EXPECT_FLOAT_EQ(a.remaining(), 50) << "the stronger one's duration comes with it";
    EXPECT_FLOAT_EQ(a.total(), 50);
    // A weaker level is ignored even with the longer duration of 900.
    s.add(Alteration(Alter::LifeBonus, 0, 900));
    EXPECT_FLOAT_EQ(a.value(), 0.055f);
    EXPECT_FLOAT_EQ(a.remaining(), 50);
    // An equal value with a longer duration sets both remaining and total to 80, so remainingRatio
    // is 80 / 80 = 1. The later shorter one (10) changes nothing.
    s.add(Alteration(Alter::LifeBonus, 2, 80));
    EXPECT_FLOAT_EQ(a.remaining(), 80) << "equal value, longer: extended";
    s.add(Alteration(Alter::LifeBonus, 2, 10));
    EXPECT_FLOAT_EQ(a.remaining(), 80);
    EXPECT_FLOAT_EQ(a.remainingRatio(), 1);

    // The two-argument constructor makes a permanent record. The timed level-3 add still raises
    // the value to 1.52, but the record stays permanent.
    s.add(Alteration(Alter::Haste, 0));
    s.add(Alteration(Alter::Haste, 3, 30));
    const Alteration* haste = s.find(Alter::Haste);
    EXPECT_TRUE(haste->isPermanent()) << "the record that stays keeps its permanence";
    EXPECT_FLOAT_EQ(haste->value(), 1.52f);
    // Slow level 6 has a smaller value than level 0's 0.93, so under the larger-value rule it is
    // ignored.
    s.add(Alteration(Alter::Slow, 0, 30));
    s.add(Alteration(Alter::Slow, 6, 30));
    EXPECT_FLOAT_EQ(s.find(Alter::Slow)->value(), 0.93f) << "the larger value wins, even for slow";

    // The list now holds LifeBonus, Haste, Slow and this id-0 record, which makes 4.
    s.add(Alteration(0, 0, 5));
    EXPECT_EQ(s.alterations().size(), 4u) << "id 0 is kept and does nothing";
    // An unknown id and level 9 both fall outside the table, so neither is added.
    s.add(Alteration(50, 0, 5));
    s.add(Alteration(Alter::Haste, 9, 5));
    EXPECT_EQ(s.alterations().size(), 4u) << "records outside the table are refused";
}

TEST(AlterationStatusMerge, FlagsRiseOnAppend)
{
    const struct {
        AlterationId id;
        std::uint32_t flag;
    } cases[] = {{Alter::Frozen, FlagFrozen}, {Alter::Gold, FlagGold}, {Alter::Stone, FlagStone},
        {Alter::Ghost, FlagGhost}, {Alter::Invisibility, FlagInvisibility}, {Alter::Haste, 0}};
    // A fresh status for each case keeps one case's flag from leaking into the next. Haste is
    // expected to raise no flag at all.
    for (const auto& c : cases) {
        AlterationStatus s;
        s.add(Alteration(c.id, 0, 5));
        EXPECT_EQ(s.flags(), c.flag) << c.id;
    }
}

TEST_F(LivingTest, TickExpiresRegeneratesAndPoisons)
{
    Dummy* d = spawn(0, 0);
    d->add(Alteration(Alter::LifeBonus, 6, 2)); // max 212
    d->add(Alteration(Alter::Gold, 0, 2));
    d->add(Alteration(Alter::Haste, 0, 3));
    d->life = 200;
    // After one unit, one unit is left on each 2-unit record, so the raised maximum of 212 still
    // holds the life of 200.
    d->tick(*d, 1);
    EXPECT_FLOAT_EQ(d->life, 200);
    EXPECT_TRUE(d->hasFlag(FlagGold));
    d->tick(*d, 1);
    EXPECT_EQ(d->find(Alter::LifeBonus), nullptr) << "a remaining duration of exactly 0 ends the record";
    EXPECT_FLOAT_EQ(d->life, 100) << "life drops to the new maximum in the same tick";
    EXPECT_FALSE(d->hasFlag(FlagGold)) << "gold ends with its record";
    ASSERT_NE(d->find(Alter::Haste), nullptr);

    // LifeRegeneration level 0 is 0.01 per unit, so ten units add 0.1: 50 → 50.1.
    d->life = 50;
    d->add(Alteration(Alter::LifeRegeneration, 0));
    d->tick(*d, 10);
    EXPECT_FLOAT_EQ(d->life, 50.1f);
    d->add(Alteration(Alter::StopRegenLife, 0));
    d->tick(*d, 10);
    EXPECT_FLOAT_EQ(d->life, 50.1f) << "stopregenlife stops regeneration";

    // Over 100 units, stamina goes from 0 to exactly 4.
    d->add(Alteration(Alter::StaminaRegeneration, 6, 1000));
    d->stamina = 0;
    d->tick(*d, 100);
    EXPECT_FLOAT_EQ(d->stamina, 4);

    // Poisoned level 0 takes 0.03 per unit, and regeneration is stopped by now. Two ticks of 1
    // take 50.1 → 50.04, and each tick prints one line that is captured and compared.
    d->add(Alteration(Alter::Poisoned, 0, 100));
    ::testing::internal::CaptureStdout();
    d->tick(*d, 1);
    d->tick(*d, 1);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "0 0.030000\n0 0.030000\n");
    EXPECT_NEAR(d->life, 50.04f, 1e-4f);

    // A poison step of 0.03 against a life of 0.01 stops at 0 rather than going below it, and it
    // counts one death.
    d->life = 0.01f;
    d->tick(*d, 1);
    EXPECT_FLOAT_EQ(d->life, 0);
    EXPECT_EQ(d->deaths, 1);
    // The remaining time is read before a tick on the dead owner, to show that the tick leaves it
    // unchanged.
    const float left = d->find(Alter::Poisoned)->remaining();
    ::testing::internal::CaptureStdout();
    d->tick(*d, 5);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << "a dead owner's records are frozen";
    EXPECT_FLOAT_EQ(d->find(Alter::Poisoned)->remaining(), left);
}

// A death inside the tick: the hook runs once, and nothing later in the list (another damage, a
// regeneration) reaches the dead owner, in this tick or the next ones.
TEST_F(LivingTest, ADeathInTheTickRunsTheHookOnceAndEndsTheWalk)
{
    // Each case orders the damaging and regenerating records differently. The walk must then stop
    // at whichever damage kills first.
    const struct {
        const char* name;
        std::vector<AlterationId> records;
    } cases[] = {
        {"poisoned then burned", {Alter::Poisoned, Alter::Burned}},
        {"burned then poisoned", {Alter::Burned, Alter::Poisoned}},
        {"poisoned then life regeneration", {Alter::Poisoned, Alter::LifeRegeneration}},
        {"burned, poisoned, then life regeneration", {Alter::Burned, Alter::Poisoned, Alter::LifeRegeneration}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Dummy* d = spawn(0, 0);
        // Every record is level 6 with 600 units, so all of them are still active throughout the
        // five ticks.
        for (AlterationId id : c.records)
            d->add(Alteration(id, 6, 600));
        // A life of 0.05 is small enough for the first damaging record in the list to kill the
        // owner.
        d->life = 0.05f;
        ::testing::internal::CaptureStdout();
        // Five ticks check that ticks after the death neither heal the owner nor run the death
        // hook again.
        for (int frame = 0; frame < 5; ++frame)
            d->tick(*d, 1);
        ::testing::internal::GetCapturedStdout();
        EXPECT_FLOAT_EQ(d->life, 0);
        EXPECT_FALSE(d->isAlive());
        EXPECT_EQ(d->deaths, 1);
    }
}

} // namespace
