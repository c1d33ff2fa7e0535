// Spell costs, the spell list's stream form byte for byte, and lists that a damaged file cannot
// read half-way.
#include "assets_api/storedReader.h"
#include "magic/spellList.h"

#include "../living/itemFixture.h"
#include "../living/livingFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

using itemtest::bytesOf;
using itemtest::put32;
using itemtest::streamOf;
using Bytes = std::vector<unsigned char>;

namespace {

// A single non-piercing shot of life 40, size 1, speed 4 and fire damage 10.
SpellBullet plainBullet()
{
    // The motion list holds two values, so its stored count is 2. That count is what the last
    // damaged-list case enlarges by overwriting its high byte.
    SpellBullet b;
    b.damage.elemental[0] = 10;
    b.life = 40;
    b.motionParameters = {0, 4};
    b.patternParameters = {4};
    return b;
}

void putFloat(Bytes& b, float v)
{
    // The float's bit pattern is copied whole into an integer and written with put32, so the
    // stream holds its exact bytes.
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    put32(b, bits);
}

// One suffix effect (alteration 9, level 2, 60 frames), cast once, named "ab".
Bytes suffixListBytes()
{
    // The damaged-list cases edit these byte offsets: 0 spell count, 4 spell kind, 8 alteration,
    // 12 level, 16 duration, 20 cast count, 24 cast index, 28 name length, 32 the name, 34 bytes
    // in all. Counts are little-endian, so setting byte 3 or byte 22 makes a count in the millions
    // or more.
    Bytes b;
    put32(b, 1);
    put32(b, 0);
    put32(b, 9);
    put32(b, 2);
    putFloat(b, 60.0f);
    put32(b, 1);
    put32(b, 0);
    put32(b, 2);
    b.push_back('a');
    b.push_back('b');
    return b;
}

// The reader's error text is copied out only when the caller asks for it. The stream and reader
// live only for this call.
bool readBytes(const Bytes& bytes, SpellList& list, std::string* error = nullptr)
{
    amb::StreamData s = streamOf(bytes);
    StoredReader in(s);
    const bool ok = readSpellList(in, list);
    if (error)
        *error = in.error();
    return ok;
}

} // namespace

TEST(SpellBullet, CostFollowsPatternDamageLifeSpeedSizePierceAndMotion)
{
    // The 0.002 tolerance covers the base being rounded to five decimals. Every other expectation
    // is this base times a factor, except the cases raised to the floor of 1.
    const float base = 3.34219f; // pow(10, 1.95) x 0.0375
    struct Case {
        const char* name;
        void (*change)(SpellBullet&);
        // Each change is applied to a fresh plain bullet. Doubling the speed doubles the cost, and
        // so does a radial of 10. A fan of 5 over 180 multiplies it by 1.625, bounce by 1.3, and
        // pierce by 1.5 at size 1 but by 1.88 x 1.725 at size 2. A fan with no parameters costs
        // the plain base.
        float expected;
    } cases[] = {
        {"plain shot", [](SpellBullet&) {}, base},
        {"speed 8", [](SpellBullet& b) { b.patternParameters[0] = 8; }, base * 2},
        {"radial of 10",
            [](SpellBullet& b) {
                b.patternKind = SpellBullet::Radial, b.patternParameters = {4, 10};
            },
            base * 2},
        {"fan of 5 over 180",
            [](SpellBullet& b) {
                b.patternKind = SpellBullet::Fan, b.patternParameters = {4, 5, 180};
            },
            base * 1.625f},
        {"bounce", [](SpellBullet& b) { b.motionType = SpellBullet::Bounce; }, base * 1.3f},
        {"pierce at size 1", [](SpellBullet& b) { b.pierce = true; }, base * 1.5f},
        {"pierce at size 2", [](SpellBullet& b) { b.pierce = true, b.size = 2; }, base * 1.88f * 1.725f},
        {"physical damage only", [](SpellBullet& b) { b.damage = DamageRecord(50, 50, 50, 50); }, 1.0f},
        {"raised to 1", [](SpellBullet& b) { b.damage.elemental[0] = 1, b.life = 0; }, 1.0f},
        {"pattern parameters missing",
            [](SpellBullet& b) { b.patternKind = SpellBullet::Fan, b.patternParameters = {}; }, base * (1.0f + 0.0f)},
    };
    for (const Case& c : cases) {
        SpellBullet b = plainBullet();
        c.change(b);
        EXPECT_NEAR(b.cost(), c.expected, 0.002f) << c.name;
    }
    // A suffix effect costs 0 whatever its alteration, level or duration.
    EXPECT_EQ(SpellSuffixEffect(3, 1, 100).cost(), 0.0f);
}

TEST(SpellList, StreamFormIsExactAndReadsBackEqual)
{
    SpellList empty;
    // An empty list is three zero 32-bit values: no spells, no cast order and an empty name.
    EXPECT_EQ(bytesOf(empty), Bytes(12, 0));

    SpellList suffix;
    suffix.spells.push_back(std::make_unique<SpellSuffixEffect>(9, 2, 60.0f));
    suffix.castOrder = {0};
    suffix.name = "ab";
    // The suffix list must match the hand-built bytes exactly, so any change to field order or
    // width fails here.
    EXPECT_EQ(bytesOf(suffix), suffixListBytes());

    SpellList list;
    auto bullet = std::make_unique<SpellBullet>(plainBullet());
    bullet->size = 2.5f;
    bullet->pierce = true;
    bullet->motionType = SpellBullet::Gravity;
    bullet->motionParameters = {0, 0.5f};
    bullet->patternKind = SpellBullet::Fan;
    bullet->patternParameters = {4, 5, 90};
    bullet->reserved = {7, -1};
    list.spells.push_back(std::move(bullet));
    list.spells.push_back(std::make_unique<SpellSuffixEffect>(12, 6, 300.0f));
    list.castOrder = {0, 1, 0};
    list.name = "Frost wall";
    const Bytes written = bytesOf(list);
    // Tag, 13 damage floats, life, size, pierce, motion, pattern, 2 + 3 parameters with counts, 2 ints.
    const std::size_t bulletBytes = 4 + 52 + 4 * 5 + 4 * 3 + 4 * 4 + 8;
    // The total is the spell count 4, the bullet, the suffix effect's tag, alteration, level and
    // duration (16), the cast count 4, three cast indices (12), the name length 4 and the 10
    // letters of the name.
    EXPECT_EQ(written.size(), 4 + bulletBytes + 16 + 4 + 12 + 4 + 10);

    SpellList back;
    ::testing::internal::CaptureStdout();
    // Stdout is captured because the reader prints a warning for each figure it changes. These
    // figures are all in range, so nothing may be printed.
    ASSERT_TRUE(readBytes(written, back));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << "every figure is one the editor makes";
    // Writing the read list again must give the same bytes, so every field survives the round
    // trip, the reserved ints included.
    EXPECT_EQ(bytesOf(back), written);
    ASSERT_EQ(back.spells.size(), 2u);
    const auto* b = dynamic_cast<const SpellBullet*>(back.spells[0].get());
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->pierce);
    EXPECT_EQ(b->motionType, SpellBullet::Gravity);
    EXPECT_EQ(b->reserved[0], 7);
    const auto* s = dynamic_cast<const SpellSuffixEffect*>(back.spells[1].get());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->alteration, 12);
    EXPECT_EQ(s->level, 6);
    EXPECT_EQ(back.castOrder, (std::vector<std::int32_t>{0, 1, 0}));
    EXPECT_EQ(back.name, "Frost wall");
}

// A stored spell bullet is held to the figures the spell editor can make, each change told: a
// hand-edited fan arc below -108 would otherwise make 1024 bullets cost 1 stamina.
TEST(SpellList, StoredFiguresOutsideTheEditorsRangesAreHeldWithinThem)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* name;
        void (*edit)(SpellBullet&);
        float (*figure)(const SpellBullet&);
        float kept;
        const char* warning;
    } cases[] = {
        {"fan shots",
            [](SpellBullet& b) {
                b.patternKind = SpellBullet::Fan, b.patternParameters = {4, 1024, -200};
            },
            [](const SpellBullet& b) { return b.patternParameters[1]; }, 30,
            "the fan's shot count 1024 is outside 1 to 30; 30 is used"},
        {"fan arc",
            [](SpellBullet& b) {
                // Both fan cases store the same bullet. One checks the shot count and the other
                // the arc, so a single read must fix both figures.
                b.patternKind = SpellBullet::Fan, b.patternParameters = {4, 1024, -200};
            },
            [](const SpellBullet& b) { return b.patternParameters[2]; }, 1,
            "the fan's arc -200 is outside 1 to 180; 1 is used"},
        {"radial shots",
            [](SpellBullet& b) {
                b.patternKind = SpellBullet::Radial, b.patternParameters = {4, 500};
            },
            [](const SpellBullet& b) { return b.patternParameters[1]; }, 40, "the radial shot count 500"},
        {"speed", [](SpellBullet& b) { b.patternParameters = {nan}; },
            [](const SpellBullet& b) { return b.patternParameters[0]; }, 1, "the speed nan is outside 1 to 10"},
        {"life", [](SpellBullet& b) { b.life = 1e9f; }, [](const SpellBullet& b) { return b.life; }, 400,
            "the life 1e+09 is outside 40 to 400; 400 is used"},
        {"size", [](SpellBullet& b) { b.size = 0; }, [](const SpellBullet& b) { return b.size; }, 1,
            "the size 0 is outside 1 to 3.5"},
        {"fire", [](SpellBullet& b) { b.damage.elemental[0] = 1e6f; },
            [](const SpellBullet& b) { return b.damage.elemental[0]; }, 50, "the fire damage 1e+06"},
        {"stabbing", [](SpellBullet& b) { b.damage.physical[0] = 500; },
            [](const SpellBullet& b) { return b.damage.physical[0]; }, 0, "the stabbing damage 500 is outside 0 to 0"},
        {"shadow", [](SpellBullet& b) { b.damage.elemental[5] = 7; },
            [](const SpellBullet& b) { return b.damage.elemental[5]; }, 0, "the shadow damage 7"},
        {"knock-back", [](SpellBullet& b) { b.damage.further[0] = 90; },
            [](const SpellBullet& b) { return b.damage.further[0]; }, 0,
            "the knock-back x 90 is outside 0 to 0; 0 is used"},
        {"gravity",
            [](SpellBullet& b) {
                b.motionType = SpellBullet::Gravity, b.motionParameters = {0, -3};
            },
            [](const SpellBullet& b) { return b.motionParameters[1]; }, 0, "the gravity -3 is outside 0 to 1"},
        {"bounce",
            [](SpellBullet& b) {
                b.motionType = SpellBullet::Bounce, b.motionParameters = {0, 2, 99};
            },
            [](const SpellBullet& b) { return b.motionParameters[2]; }, 10, "the minimum vy 99"},
        {"wiggle",
            [](SpellBullet& b) {
                b.motionType = SpellBullet::DirectionalExt, b.motionParameters = {0, 1, 500, 0.5f, 2};
            },
            [](const SpellBullet& b) { return b.motionParameters[2]; }, 90, "the direction wiggle 500"},
    };
    // Each case stores one edited bullet, reads it back, and checks both the figure kept and the
    // warning printed. The warning names the list and gives the stored figure and the range.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SpellList stored;
        auto bullet = std::make_unique<SpellBullet>(plainBullet());
        c.edit(*bullet);
        stored.spells.push_back(std::move(bullet));
        stored.castOrder = {0};
        stored.name = "edited";
        SpellList back;
        ::testing::internal::CaptureStdout();
        ASSERT_TRUE(readBytes(bytesOf(stored), back));
        const std::string out = ::testing::internal::GetCapturedStdout();
        const auto* b = dynamic_cast<const SpellBullet*>(back.spells.at(0).get());
        ASSERT_NE(b, nullptr);
        // A figure below its range becomes the lower bound: arc -200 becomes 1, size 0 becomes 1,
        // gravity -3 becomes 0. A figure above becomes the upper bound: 1024 shots become 30, 500
        // become 40, life 1e9 becomes 400. A NaN speed becomes 1, and kinds whose range is 0 to 0
        // are forced to 0.
        EXPECT_FLOAT_EQ(c.figure(*b), c.kept);
        EXPECT_NE(out.find(std::string("warning: the stored spell \"edited\": ") + c.warning), std::string::npos)
            << out;
    }

    // The fan of the report: read back, it costs what the editor's widest fan of 30 shots costs.
    SpellBullet fan = plainBullet();
    fan.patternKind = SpellBullet::Fan;
    fan.patternParameters = {4, 1024, -200};
    // Before any reading, this fan's computed cost falls below 1 and is raised to 1.
    EXPECT_FLOAT_EQ(fan.cost(), 1) << "the fault: a cost below 1 is raised to 1";
    SpellList stored;
    stored.spells.push_back(std::make_unique<SpellBullet>(fan));
    stored.castOrder = {0};
    SpellList back;
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(readBytes(bytesOf(stored), back));
    ::testing::internal::GetCapturedStdout();
    // After the read the fan holds 30 shots over an arc of 1. Its cost therefore equals this
    // bullet's, which exceeds 10.
    SpellBullet widest = plainBullet();
    widest.patternKind = SpellBullet::Fan;
    widest.patternParameters = {4, 30, 1};
    EXPECT_FLOAT_EQ(back.spells.at(0)->cost(), widest.cost());
    EXPECT_GT(widest.cost(), 10);
}

TEST(SpellList, DamagedListsLeaveAnEmptyListAndSayWhy)
{
    struct Case {
        const char* name;
        void (*damage)(Bytes&);
        // Each case damages one spot of the suffix list. Kind 2 at byte 4 is unknown, and a cast
        // index of 1 or -1 names no spell of one. A huge count or a 200-letter name runs past the
        // data, a cut at 20 bytes ends inside the list, and level 9 is refused.
        const char* message;
    } cases[] = {
        {"unknown spell kind", [](Bytes& b) { b[4] = 2; }, "unknown spell kind 2"},
        {"cast order past the spells", [](Bytes& b) { b[24] = 1; }, "casts the spell 1 of 1"},
        {"negative cast index", [](Bytes& b) { b[24] = b[25] = b[26] = b[27] = 0xFF; }, "casts the spell -1"},
        {"huge spell count", [](Bytes& b) { b[3] = 0x7F; }, "exceeds the data left"},
        {"huge cast count", [](Bytes& b) { b[22] = 0x10; }, "exceeds the data left"},
        {"name running past the end", [](Bytes& b) { b[28] = 200; }, "ends inside"},
        {"cut after the effect", [](Bytes& b) { b.resize(20); }, "ends inside"},
        {"level out of range", [](Bytes& b) { b[12] = 9; }, "level 9"},
    };
    for (const Case& c : cases) {
        Bytes bytes = suffixListBytes();
        c.damage(bytes);
        SpellList list;
        // The list starts out named, so the test can see that a failed read clears the name as
        // well as the spells and cast order.
        list.name = "old";
        std::string error;
        EXPECT_FALSE(readBytes(bytes, list, &error)) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
        EXPECT_TRUE(list.spells.empty() && list.castOrder.empty() && list.name.empty()) << c.name;
    }

    // A bullet whose parameter count claims more floats than there are bytes.
    SpellList one;
    one.spells.push_back(std::make_unique<SpellBullet>(plainBullet()));
    Bytes bytes = bytesOf(one);
    // A bullet's motion count sits after the spell count, the kind tag, the 13 damage floats and
    // the five single fields, at byte 80.
    const std::size_t motionCount = 4 + 4 + 52 + 20;
    // Setting its high byte turns the count of 2 into about 1.07 billion floats, far past the
    // bytes left.
    bytes[motionCount + 3] = 0x40;
    SpellList list;
    EXPECT_FALSE(readBytes(bytes, list));
    EXPECT_TRUE(list.spells.empty());
}

namespace {

struct SpellCastTest : LivingTest {};

} // namespace

TEST_F(SpellCastTest, ASuffixEffectPaysNothingAndGivesTheCasterItsTimedAlteration)
{
    Dummy* caster = spawn(0, 0);
    caster->stamina = 10;
    auto list = std::make_shared<SpellList>();
    SpellSuffixEffect haste(1, 2, 90.f);
    // The effect costs 0, so stamina stays at 10, and the alteration with id 1 holds the 90 frames
    // given.
    EXPECT_TRUE(haste.cast(list, *caster));
    EXPECT_FLOAT_EQ(caster->stamina, 10);
    const Alteration* given = caster->find(1);
    ASSERT_NE(given, nullptr);
    EXPECT_FLOAT_EQ(given->remaining(), 90.f) << "frame units, no conversion";

    // Cast by nobody: stamina below zero cannot pay even a cost of 0.
    Dummy* spent = spawn(100, 0);
    spent->stamina = -1;
    EXPECT_FALSE(haste.cast(list, *spent));
    EXPECT_EQ(spent->find(1), nullptr);

    // Records outside the alteration table are not cast.
    for (SpellSuffixEffect bad :
        {SpellSuffixEffect(1, 7, 90.f), SpellSuffixEffect(1, 256, 90.f), SpellSuffixEffect(99, 1, 90.f)}) {
        // Each target holds 10 stamina, so the refusal comes from the level 7, level 256 or
        // alteration 99 and not from payment.
        Dummy* target = spawn(200, 0);
        target->stamina = 10;
        EXPECT_FALSE(bad.cast(list, *target));
        EXPECT_TRUE(target->alterations().empty());
    }
}

TEST_F(SpellCastTest, TheBaseCastPaysTheCostOrNothing)
{
    Dummy* caster = spawn(0, 0);
    SpellBullet shot;
    shot.patternParameters = {8.f};
    shot.motionParameters = {0.f};
    const float cost = shot.cost();
    caster->stamina = cost + 1;
    // Qualifying the call as Spell::cast runs the base version directly instead of SpellBullet's
    // override, so a null list is passed. Only the stamina is checked: cost + 1 minus the cost
    // leaves 1.
    EXPECT_TRUE(shot.Spell::cast(nullptr, *caster));
    EXPECT_FLOAT_EQ(caster->stamina, 1);
    // A second payment of the same cost from 1 must fail and leave stamina untouched rather than
    // negative.
    EXPECT_FALSE(shot.Spell::cast(nullptr, *caster)) << "too little left";
    EXPECT_FLOAT_EQ(caster->stamina, 1);
}
