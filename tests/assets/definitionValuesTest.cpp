// The value types that definitions and saves share: damage arithmetic, name
// look-ups, and their definition-text and stream forms, with definitions cut
// short and streams cut short.
#include "assets_api/alterationId.h"
#include "assets_api/assetRegistry.h"
#include "assets_api/biomeKind.h"
#include "assets_api/damageRecord.h"
#include "assets_api/dropEntry.h"
#include "assets_api/monsterType.h"
#include "assets_api/resistanceVector.h"
#include "assets_api/treeReaders.h"
#include "stream/streamData.h"
#include "text/stringTree.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// A parsed definition text and an iterator over its root's children.
struct Text {
    // tree is declared before it and so is built first, which lets it be initialised from
    // tree.get(); the parser is a temporary, and only the tree is kept.
    explicit Text(const std::string& text) : tree(amb::StringTreeParser().parseString(text)), it(tree.get()) {}
    std::unique_ptr<amb::StringTree> tree;
    amb::StringTreeLayerIterator it;
};

// A fresh registry holding a few item names.
class Named : public ::testing::Test {
protected:
    // The drop names get (3, 0) and (3, 1) and the ground names (9, 0) to (9, 2), in registration
    // order; later tests rely on these ids.
    void SetUp() override
    {
        assetRegistry().clear();
        assetCounters().clear();
        prepareAssetCounters();
        registerAssetName("hv_drop_wood", AssetCategory::Drop);
        registerAssetName("hv_drop_stone", AssetCategory::Drop);
        registerAssetName("hv_ground_grass", AssetCategory::Ground);
        registerAssetName("hv_ground_snow", AssetCategory::Ground);
        registerAssetName("hv_ground_sand", AssetCategory::Ground);
    }
    void TearDown() override
    {
        assetRegistry().clear();
        assetCounters().clear();
    }
};

TEST(DamageRecordValue, TotalTruncatesAfterEveryAddition)
{
    // Each addition is truncated before the next one. For 1.5 and 1.5: 1.5 gives 1, then 1 + 1.5 =
    // 2.5 gives 2, where the plain sum would be 3. For -1.5 and 1: -1.5 gives -1, then -1 + 1
    // gives 0.
    struct Case {
        DamageRecord damage;
        int total;
    } const cases[] = {
        {DamageRecord(0.6f, 0.6f, 0, 0), 0},
        {DamageRecord(1.5f, 1.5f, 0, 0, 0, 0), 2},
        {DamageRecord(0.5f, 0, 0, 0, 2.5f, 0, 0, 0, 0, 0), 2},
        {DamageRecord(-1.5f, 0, 0, 0, 1, 0, 0, 0, 0, 0), 0},
        {DamageRecord(0, 0, 0, 0, 0, 0, 0, 0, 0, 3.9f), 3},
        {DamageRecord(), 0},
        // Out of the int range: saturated, never an undefined conversion.
        {DamageRecord(std::numeric_limits<float>::infinity(), 0, 0, 0), std::numeric_limits<int>::max()},
        {DamageRecord(-1e20f, 0, 0, 0), std::numeric_limits<int>::min()},
        {DamageRecord(std::nanf(""), 0, 0, 0), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.damage.total(), c.total) << c.damage.physical[0] << " " << c.damage.elemental[0];
}

TEST(DamageRecordValue, ConstructorsScaleAndTests)
{
    // Four arguments fill the physical part and six fill the elemental part, leaving the other
    // part zero; ten arguments fill both.
    DamageRecord physical(1, 2, 3, 4);
    EXPECT_THAT(physical.physical, ::testing::ElementsAre(1, 2, 3, 4));
    EXPECT_TRUE(physical.hasNoElemental());
    EXPECT_FALSE(physical.hasNoPhysical());
    DamageRecord elemental(1, 2, 3, 4, 5, 6);
    EXPECT_THAT(elemental.elemental, ::testing::ElementsAre(1, 2, 3, 4, 5, 6));
    EXPECT_TRUE(elemental.hasNoPhysical());
    EXPECT_FALSE(elemental.hasNoElemental());

    DamageRecord d;
    d.setPhysical(3, 0, 0, 0);
    d.setElemental(1, 0, 0, 0, 0, 0);
    d.further = {7, 8, 9};
    d.effects.push_back(DamageEffect{0.5f, 34, 0, 3});
    // scaled returns a copy with physical and elemental values multiplied, further values kept and
    // effects carried over.
    const DamageRecord s = d.scaled(2);
    EXPECT_THAT(s.physical, ::testing::ElementsAre(6, 0, 0, 0));
    EXPECT_THAT(s.elemental, ::testing::ElementsAre(2, 0, 0, 0, 0, 0));
    EXPECT_THAT(s.further, ::testing::ElementsAre(7, 8, 9)) << "further values are not scaled";
    ASSERT_EQ(s.effects.size(), 1u);
    EXPECT_EQ(s.effects[0].alteration, 34);
    EXPECT_THAT(d.physical, ::testing::ElementsAre(3, 0, 0, 0)) << "the original is untouched";
}

TEST(ResistanceVectorValue, CapSumAndAccess)
{
    ResistanceVector r;
    // Ten components: four physical, then six elemental.
    r.values = {0.8f, 0.75f, -0.5f, 1.0f, 0, 0, 0, 0, 0, 0.2f};
    // cap lowers every value above 0.75 to 0.75 and leaves lower values as they are, negatives
    // included.
    r.cap();
    EXPECT_THAT(r.values, ::testing::ElementsAre(0.75f, 0.75f, -0.5f, 0.75f, 0, 0, 0, 0, 0, 0.2f));
    ResistanceVector more;
    more.values.fill(0.1f);
    // += adds component by component: -0.5 + 0.1 gives -0.4, and 0.2 + 0.1 gives 0.3.
    r += more;
    EXPECT_FLOAT_EQ(r.get(2), -0.4f);
    EXPECT_FLOAT_EQ(r.elemental(5), 0.3f) << "elemental 5 is component 9";
    // elemental(i) reads component 4 + i.
    EXPECT_FLOAT_EQ(r.elemental(0), r.get(4));
    r.clear();
    EXPECT_THAT(r.values, ::testing::Each(0.0f));
}

TEST(NameLookups, AlterationsBiomesMonsters)
{
    // Alteration names match without regard to ASCII case; an unknown or empty name gives 0.
    EXPECT_EQ(alterationIdByName("giantbonus"), 1);
    EXPECT_EQ(alterationIdByName("Burned"), 32) << "case-insensitive";
    EXPECT_EQ(alterationIdByName("FROZEN"), 34);
    EXPECT_EQ(alterationIdByName("stopregenlife"), 36);
    EXPECT_EQ(alterationIdByName("burn"), 0);
    EXPECT_EQ(alterationIdByName(""), 0);
    EXPECT_EQ(alterationIdByName("frozen\xC3\x89"), 0) << "bytes above 0x7F are left alone";

    // An unknown biome name gives kind 0, and kind 8 has no name.
    EXPECT_EQ(biomeKindFromName("hv_biome_desert"), 4);
    EXPECT_EQ(biomeKindFromName("hv_biome_cave3"), 7);
    EXPECT_EQ(biomeKindFromName("hv_biome_dungeon"), 0);
    EXPECT_EQ(biomeNameFromKind(2), "hv_biome_snow_plain");
    EXPECT_EQ(biomeNameFromKind(8), "") << "dungeons have no name";
    EXPECT_EQ(biomeNames().size(), 7u);

    EXPECT_EQ(monsterTypeFromName("hv_monster_lava_golem"), 23);
    EXPECT_EQ(monsterTypeFromName("hv_monster_ice_eagle"), 15);
    EXPECT_EQ(monsterTypeFromName("hv_monster_dragon"), 0) << "unknown names select type 0";
    EXPECT_EQ(monsterNameFromType(static_cast<MonsterType>(5)), "hv_monster_zombi");
    // 24 is one past the last type, so it has no name.
    EXPECT_EQ(monsterNameFromType(static_cast<MonsterType>(24)), "");
    ASSERT_EQ(monsterNames().size(), 24u);
    // Every type survives the round trip from type to name and back.
    for (int t = 0; t < monsterTypeCount; ++t)
        EXPECT_EQ(monsterTypeFromName(monsterNameFromType(static_cast<MonsterType>(t))), t);
}

// The named types and kinds the code uses are the ones the definitions name.
TEST(NameLookups, NamedTypesAndKindsMatchTheirDefinitionNames)
{
    const std::pair<MonsterType, const char*> types[] = {{MonsterTypes::Wisp, "hv_monster_wisp_small"},
        {MonsterTypes::Slime, "hv_monster_slime"}, {MonsterTypes::SandSlime, "hv_monster_sand_slime"},
        {MonsterTypes::SnowSlime, "hv_monster_snow_slime"}, {MonsterTypes::CavernSlime, "hv_monster_cavern_slime"},
        {MonsterTypes::Zombi, "hv_monster_zombi"}, {MonsterTypes::Skeleton, "hv_monster_skeleton"},
        {MonsterTypes::Repty, "hv_monster_repty"}, {MonsterTypes::SandRepty, "hv_monster_sand_repty"},
        {MonsterTypes::SnowRepty, "hv_monster_snow_repty"}, {MonsterTypes::SandWorm, "hv_monster_sandworm"},
        {MonsterTypes::WormRock, "hv_monster_wormrock"}, {MonsterTypes::Scorpion, "hv_monster_scorpion"},
        {MonsterTypes::Fourmilion, "hv_monster_fourmilion"}, {MonsterTypes::Yeti, "hv_monster_yeti"},
        {MonsterTypes::IceEagle, "hv_monster_ice_eagle"}, {MonsterTypes::Bat, "hv_monster_bat"},
        {MonsterTypes::ToxicBat, "hv_monster_toxic_bat"}, {MonsterTypes::Headcrab, "hv_monster_headcrab"},
        {MonsterTypes::Crawler, "hv_monster_crawler"}, {MonsterTypes::Spirit, "hv_monster_spirit"},
        {MonsterTypes::Mimic, "hv_monster_mimic"}, {MonsterTypes::Butcher, "hv_monster_butcher"},
        {MonsterTypes::LavaGolem, "hv_monster_lava_golem"}};
    // The table size must equal the type count, so a type added without a row here makes the test
    // fail.
    ASSERT_EQ(std::size(types), static_cast<std::size_t>(monsterTypeCount));
    for (const auto& [type, name] : types)
        EXPECT_EQ(monsterNameFromType(type), name) << static_cast<int>(type);

    const std::pair<BiomeKind, const char*> kinds[] = {{BiomeKinds::Plain, "hv_biome_plain"},
        {BiomeKinds::SnowPlain, "hv_biome_snow_plain"}, {BiomeKinds::Mountain, "hv_biome_mountain"},
        {BiomeKinds::Desert, "hv_biome_desert"}, {BiomeKinds::Cave1, "hv_biome_cave1"},
        {BiomeKinds::Cave2, "hv_biome_cave2"}, {BiomeKinds::Cave3, "hv_biome_cave3"}, {BiomeKinds::Dungeon, ""},
        {BiomeKinds::Unknown, ""}};
    // Dungeon and Unknown both map to empty names.
    for (const auto& [kind, name] : kinds)
        EXPECT_EQ(biomeNameFromKind(kind), name) << kind;
}

TEST(DefinitionText, DamageEffects)
{
    // Each effect block holds chance, alteration name, level and duration; the fourth block has
    // only three values.
    Text t("{ { 0.5 Frozen 1 3 } { 0.25 burned 0 2.5 } { 1 nothing -32768 1 } { 1 frozen 2 } }");
    struct Expect {
        float chance;
        AlterationId alteration;
        int level;
        float duration;
    } const expected[] = {{0.5f, 34, 0, 3}, {0.25f, 32, -1, 2.5f}, {1, 0, 32767, 1}};
    for (const Expect& e : expected) {
        // iterator() steps into the current child's block, and forward() then moves the outer
        // cursor to the next block.
        amb::StringTreeLayerIterator inner = t.it.iterator();
        DamageEffect effect;
        inner >> effect;
        EXPECT_EQ(effect.chance, e.chance);
        EXPECT_EQ(effect.alteration, e.alteration);
        EXPECT_EQ(effect.level, e.level);
        EXPECT_EQ(effect.duration, e.duration);
        t.it.forward();
    }
    // Three values only: the read throws and the effect is left as it was.
    amb::StringTreeLayerIterator inner = t.it.iterator();
    // Alteration and level are read before the missing duration, so their unchanged values show
    // that a failed read stores nothing.
    DamageEffect effect{0.75f, 5, 2, 9};
    EXPECT_THROW(inner >> effect, std::out_of_range);
    EXPECT_EQ(effect.alteration, 5);
    EXPECT_EQ(effect.level, 2);
}

TEST(DefinitionText, DamageRecordsAppendTheirEffects)
{
    // A damage record is four physical, six elemental and three further values, followed by a
    // block of effects with four values each.
    Text t("{ 1 2 3 4 5 6 7 8 9 10 11 12 13 { 0.5 frozen 1 3 0.1 poisoned 2 4 } }");
    DamageRecord d;
    d.effects.push_back(DamageEffect{1, 1, 0, 1});
    // Effects that are read are appended: poisoned with level 2 becomes alteration 33 with a
    // stored level of 1.
    t.it >> d;
    EXPECT_FALSE(t.it) << "the list child is consumed";
    EXPECT_THAT(d.physical, ::testing::ElementsAre(1, 2, 3, 4));
    EXPECT_THAT(d.elemental, ::testing::ElementsAre(5, 6, 7, 8, 9, 10));
    EXPECT_THAT(d.further, ::testing::ElementsAre(11, 12, 13));
    ASSERT_EQ(d.effects.size(), 3u);
    EXPECT_EQ(d.effects[0].alteration, 1) << "existing effects stay first";
    EXPECT_EQ(d.effects[1].alteration, 34);
    EXPECT_EQ(d.effects[2].alteration, 33);
    EXPECT_EQ(d.effects[2].level, 1);

    // An empty effect block adds no effects.
    Text empty("{ 1 0 0 0 0 0 0 0 0 0 0 0 0 {} }");
    DamageRecord e;
    empty.it >> e;
    EXPECT_TRUE(e.effects.empty());
    EXPECT_EQ(e.physical[0], 1);
}

TEST(DefinitionText, DamageCutShortThrowsAndKeepsTheRecord)
{
    const char* texts[] = {
        "{ 1 2 3 4 5 6 7 8 9 10 11 12 13 }",                  // the effect list is missing
        "{ 1 2 3 4 5 6 7 8 9 10 11 12 }",                     // a further value is missing
        "{ 1 2 3 4 5 6 7 8 9 10 11 12 13 { 0.5 frozen 1 } }", // an effect cut short
        "{ }",
    };
    // Every text falls short somewhere, and each time the record must come out with its old values
    // and no effects.
    for (const char* text : texts) {
        Text t(text);
        DamageRecord d(9, 9, 9, 9);
        EXPECT_THROW(t.it >> d, std::out_of_range) << text;
        EXPECT_THAT(d.physical, ::testing::ElementsAre(9, 9, 9, 9)) << text;
        EXPECT_TRUE(d.effects.empty()) << text;
    }
}

TEST(DefinitionText, ResistancesAndColours)
{
    // Ten resistance floats come first, then four colour integers, then a single 0.
    Text t("{ 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1 300 -1 7 255 0 }");
    ResistanceVector r;
    t.it >> r;
    EXPECT_FLOAT_EQ(r.get(0), 0.1f);
    EXPECT_FLOAT_EQ(r.get(9), 1.0f);
    amb::Color c;
    t.it >> c;
    // Each colour integer keeps only its low 8 bits.
    EXPECT_EQ(c, amb::Color(44, 255, 7, 255)) << "low 8 bits: 300 is 44, -1 is 255";
    amb::Color kept(1, 2, 3, 4);
    // Only the trailing 0 remains, fewer than the four values a colour needs, so the read throws
    // and kept keeps its values.
    EXPECT_THROW(t.it >> kept, std::out_of_range) << "two integers left";
    EXPECT_EQ(kept, amb::Color(1, 2, 3, 4));

    // Nine values for a ten-component vector.
    Text shortText("{ 1 2 3 4 5 6 7 8 9 }");
    ResistanceVector s;
    s.values.fill(0.5f);
    EXPECT_THROW(shortText.it >> s, std::out_of_range);
    EXPECT_THAT(s.values, ::testing::Each(0.5f));
}

TEST_F(Named, DropListsReadFourValuesPerEntry)
{
    // "drops :" names a child; iterator() steps into its block, which readDropList reads as
    // chance, item name, minimum and maximum for each entry.
    Text t("{ drops : { 1 hv_drop_wood 2 5 0.5 hv_drop_stone 1 1 } }");
    amb::StringTreeLayerIterator drops = t.it.iterator();
    std::vector<DropEntry> list;
    readDropList(drops, list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].chance, 1.0f);
    EXPECT_EQ(list[0].item, AssetId(3, 0));
    EXPECT_EQ(list[0].minimum, 2);
    EXPECT_EQ(list[0].maximum, 5);
    EXPECT_EQ(list[1].chance, 0.5f);
    EXPECT_EQ(list[1].item, AssetId(3, 1));
    EXPECT_EQ(list[1].maximum, 1);

    Text nine("{ drops : { 1 hv_drop_wood 2 5 0.5 hv_drop_stone 1 1 0.3 } }");
    amb::StringTreeLayerIterator ninth = nine.it.iterator();
    std::vector<DropEntry> partial;
    // The ninth value starts a third entry that cannot be completed, so the read throws after the
    // two full entries.
    EXPECT_THROW(readDropList(ninth, partial), std::out_of_range);
    EXPECT_EQ(partial.size(), 2u) << "the whole entries before it are kept";

    Text none("{ drops : { } }");
    amb::StringTreeLayerIterator empty = none.it.iterator();
    std::vector<DropEntry> nothing;
    readDropList(empty, nothing);
    EXPECT_TRUE(nothing.empty());
}

TEST_F(Named, ListsMapsAndTuples)
{
    // Each block below is read in order by the container type used in the matching read.
    Text t("{ { hv_drop_wood void hv_drop_stone } named : { } "
           "grounds : { hv_ground_grass hv_ground_snow hv_ground_grass hv_ground_sand } "
           "{ hv_drop_wood 3 hv_drop_stone 4 } "
           "{ 2 0.5 hv_ground_snow 3 } "
           "{ 0 10 { 1 hv_drop_wood 1 2 } 11 20 { } } "
           "rooms : { 3 \"rooms/a.png\" b c d } after }");
    std::vector<AssetId> ids;
    t.it >> ids;
    // void inside a list yields the void id in its place.
    EXPECT_THAT(ids, ::testing::ElementsAre(AssetId(3, 0), AssetId(), AssetId(3, 1)));
    std::vector<AssetId> none{AssetId(1, 1)};
    // "named : { }" is read as its block, which is empty.
    t.it >> none;
    EXPECT_THAT(none, ::testing::ElementsAre(AssetId(1, 1))) << "an empty block appends nothing";

    // Map blocks alternate key and value: grass maps to snow, then grass maps to sand, so one key
    // remains, holding the sand id.
    std::map<AssetId, AssetId> grounds;
    t.it >> grounds;
    ASSERT_EQ(grounds.size(), 1u);
    EXPECT_EQ(grounds[AssetId(9, 0)], AssetId(9, 2)) << "a repeated key keeps the last value";

    std::map<AssetId, int> objects;
    t.it >> objects;
    EXPECT_EQ(objects[AssetId(3, 0)], 3);
    EXPECT_EQ(objects[AssetId(3, 1)], 4);

    // Elements are read in element order: a number, then a name...
    std::vector<std::tuple<int, float, AssetId, int>> veins;
    // A tuple list reads one member after another and then starts the next tuple: 2, 0.5,
    // hv_ground_snow and 3 fill one tuple.
    t.it >> veins;
    ASSERT_EQ(veins.size(), 1u);
    EXPECT_EQ(std::get<0>(veins[0]), 2);
    EXPECT_EQ(std::get<1>(veins[0]), 0.5f);
    EXPECT_EQ(std::get<2>(veins[0]), AssetId(9, 1));
    EXPECT_EQ(std::get<3>(veins[0]), 3);

    // Here each element ends in a nested drop block: 0, 10 and one drop, then 11, 20 and no drops.
    std::vector<std::tuple<int, int, std::vector<DropEntry>>> stages;
    t.it >> stages;
    ASSERT_EQ(stages.size(), 2u);
    EXPECT_EQ(std::get<1>(stages[0]), 10);
    ASSERT_EQ(std::get<2>(stages[0]).size(), 1u);
    EXPECT_EQ(std::get<2>(stages[0])[0].item, AssetId(3, 0));
    EXPECT_EQ(std::get<0>(stages[1]), 11);
    EXPECT_TRUE(std::get<2>(stages[1]).empty());

    std::vector<std::tuple<int, std::string, std::string, std::string, std::string>> rooms;
    // The quoted path is read as rooms/a.png, without its quotes.
    t.it >> rooms;
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(
        rooms[0], std::make_tuple(3, std::string("rooms/a.png"), std::string("b"), std::string("c"), std::string("d")));

    std::string next;
    t.it >> next;
    EXPECT_EQ(next, "after") << "each container moved the outer cursor past its block";
    std::vector<AssetId> missing;
    // After "after" there is nothing left to read as a list.
    EXPECT_THROW(t.it >> missing, std::out_of_range) << "a list must be there";
}

TEST(DefinitionText, ListsOfDamagesAndMonsterTypes)
{
    // Two damage records share the first block, each with its own effect block; slow gives
    // alteration 28.
    Text t("{ { 1 0 0 0 0 0 0 0 0 0 0 0 0 { } 0 2 0 0 0 0 0 0 0 0 0 0 0 { 1 slow 1 1 } } "
           "{ hv_monster_bat nobody } { 1 0 0 0 0 0 0 0 0 0 0 0 0 } }");
    std::vector<DamageRecord> attacks;
    t.it >> attacks;
    ASSERT_EQ(attacks.size(), 2u);
    EXPECT_EQ(attacks[1].physical[1], 2);
    ASSERT_EQ(attacks[1].effects.size(), 1u);
    EXPECT_EQ(attacks[1].effects[0].alteration, 28);

    std::vector<MonsterType> spawns;
    // hv_monster_bat gives type 16, and the unknown name nobody gives 0.
    t.it >> spawns;
    EXPECT_THAT(spawns, ::testing::ElementsAre(static_cast<MonsterType>(16), static_cast<MonsterType>(0)));

    std::vector<DamageRecord> cut;
    EXPECT_THROW(t.it >> cut, std::out_of_range) << "the last attack has no effect list";
}

TEST(StreamForms, DamageIs52BytesWithoutEffects)
{
    // Ten arguments set physical to 1 through 4 and elemental to 5 through 10.
    DamageRecord d(1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
    d.further = {11, 12, 13};
    d.effects.push_back(DamageEffect{0.5f, 34, 0, 3});
    amb::StreamData out;
    out << d;
    // Thirteen 4-byte floats make 52 bytes; the effect list is not written.
    ASSERT_EQ(out.size(), 52u);
    float first = 0, last = 0;
    std::memcpy(&first, out.data(), 4);
    // Offset 48 holds the thirteenth float, further[2].
    std::memcpy(&last, out.data() + 48, 4);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 13);

    out.rewind();
    DamageRecord back;
    // back starts with an effect to show that the stream read neither clears nor fills the list.
    back.effects.push_back(DamageEffect{1, 2, 3, 4});
    out >> back;
    EXPECT_EQ(back.physical, d.physical);
    EXPECT_EQ(back.elemental, d.elemental);
    EXPECT_EQ(back.further, d.further);
    ASSERT_EQ(back.effects.size(), 1u) << "reading leaves the effect list as it was";
    EXPECT_EQ(back.effects[0].alteration, 2);

    // Cut after 5 floats and a half: the rest keeps its values.
    const std::vector<char> cut(out.data(), out.data() + 22);
    amb::StreamReader in(cut);
    DamageRecord partial(0, 0, 0, 0, 99, 99, 99, 99, 99, 99);
    in >> partial;
    EXPECT_THAT(partial.physical, ::testing::ElementsAre(1, 2, 3, 4));
    // The half float leaves elemental[1] at 99, along with every value after it.
    EXPECT_THAT(partial.elemental, ::testing::ElementsAre(5, 99, 99, 99, 99, 99));
}

TEST(StreamForms, MonsterTypesListsAndChars)
{
    amb::StreamData out;
    // A monster type is written as 4 bytes, an id list as a 4-byte count plus 4 bytes per id, and
    // a char list as a 4-byte count plus one byte per char: 4 + 4 + 8 + 4 + 2 = 22.
    out << static_cast<MonsterType>(23) << std::vector<AssetId>{AssetId(5, 6), AssetId(13, 1)}
        << std::vector<char>{'a', 'b'};
    EXPECT_EQ(out.size(), 4u + 4u + 8u + 4u + 2u);
    out << 0x00070005; // an i32 whose low 16 bits are a type
    out.rewind();
    MonsterType t{};
    std::vector<AssetId> ids;
    std::vector<char> chars;
    MonsterType low{};
    // low reads all four bytes of 0x00070005 and keeps the low 16 bits, 5.
    out >> t >> ids >> chars >> low;
    EXPECT_EQ(t, 23);
    EXPECT_THAT(ids, ::testing::ElementsAre(AssetId(5, 6), AssetId(13, 1)));
    EXPECT_THAT(chars, ::testing::ElementsAre('a', 'b'));
    EXPECT_EQ(low, 5);
    MonsterType kept = static_cast<MonsterType>(9);
    out >> kept;
    EXPECT_EQ(kept, 9) << "nothing left to read";

    // A list count far beyond the data: only the ids present are read.
    amb::StreamData corrupt;
    // The count claims 0x7FFFFFFF ids, but only one whole id and a 2-byte category follow.
    corrupt << 0x7FFFFFFFu << AssetId(1, 2) << static_cast<unsigned short>(3);
    corrupt.rewind();
    std::vector<AssetId> few;
    corrupt >> few;
    // The second id takes category 3 from the short tail and keeps index 0 from its default;
    // reading stops at the end of the data.
    EXPECT_THAT(few, ::testing::ElementsAre(AssetId(1, 2), AssetId(3, 0)));
}

} // namespace
