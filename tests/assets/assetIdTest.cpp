// Asset ids, the name registry and the definition tables: ids and their
// order, registration by category, look-up warnings, and the table check.
#include "assets_api/assetId.h"
#include "assets_api/assetRegistry.h"
#include "assets_api/staticContainer.h"
#include "stream/streamData.h"
#include "text/stringTree.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Copies the written bytes so gmock matchers can compare them element by element.
std::vector<unsigned char> bytesOf(const amb::StreamData& s)
{
    return std::vector<unsigned char>(s.data(), s.data() + s.size());
}

// The registry is program-wide: each test starts from a fresh one, as the
// loader would find it before its first pass.
class Registry : public ::testing::Test {
protected:
    // The counters are prepared before the reserved block names go in. The expectations below rely
    // on blocks numbering from 5 and monsters from 24 after this step.
    void SetUp() override
    {
        assetRegistry().clear();
        assetCounters().clear();
        prepareAssetCounters();
        registerReservedBlockNames();
    }
    // Clearing again keeps names from one test out of any later test in the same binary.
    void TearDown() override
    {
        assetRegistry().clear();
        assetCounters().clear();
    }
};

// Only the category decides whether an id is void, but equality compares both halves.
TEST(AssetIdValue, VoidAndOrder)
{
    EXPECT_TRUE(AssetId().isVoid());
    EXPECT_EQ(AssetId(), AssetId(0, 0));
    EXPECT_TRUE(AssetId(0, 7).isVoid()) << "the index does not matter";
    EXPECT_FALSE(AssetId(1, 0).isVoid());
    EXPECT_FALSE(AssetId(0, 7) == AssetId(0, 0));

    // Ids order by category first, then by index.
    EXPECT_TRUE(AssetId(1, 5) < AssetId(2, 0));
    EXPECT_FALSE(AssetId(2, 0) < AssetId(1, 5));
    EXPECT_TRUE(AssetId(5, 2) < AssetId(5, 40000)) << "indices compare unsigned";
    EXPECT_TRUE(AssetId(5, 40000) < AssetId(40000, 0)) << "categories compare unsigned";
    EXPECT_EQ(AssetId(3, 3), AssetId(3, 3));
    EXPECT_FALSE(AssetId(3, 3) < AssetId(3, 3));
    // The Block category has the value 5, which the block ids expected below use.
    EXPECT_EQ(AssetId(AssetCategory::Block, 4), AssetId(5, 4));
}

TEST(AssetIdValue, StreamFormAndTruncation)
{
    amb::StreamData out;
    out << AssetId(5, 258) << AssetId(0xFFFF, 0x8001);
    // Each id is two little-endian 16-bit values, category first: 258 is 0x0102, written as 02 01.
    EXPECT_THAT(bytesOf(out), ::testing::ElementsAre(0x05, 0x00, 0x02, 0x01, 0xFF, 0xFF, 0x01, 0x80));

    // rewind lets the same buffer be read back from its start.
    out.rewind();
    AssetId a, b;
    out >> a >> b;
    EXPECT_EQ(a, AssetId(5, 258));
    EXPECT_EQ(b, AssetId(0xFFFF, 0x8001)) << "an unknown category read from a save is kept";

    // Three bytes: the category is read, the index is not there.
    const std::vector<char> cut = {0x07, 0x00, 0x09};
    amb::StreamReader in(cut);
    AssetId c(1, 42);
    in >> c;
    EXPECT_EQ(c, AssetId(7, 42));
    const std::vector<char> none;
    // With no bytes at all, neither half of the id changes.
    amb::StreamReader empty(none);
    empty >> c;
    EXPECT_EQ(c, AssetId(7, 42));
}

TEST_F(Registry, KeywordsSelectCategories)
{
    const auto& k = categoryKeywords();
    // 23 keywords map onto fewer categories, since several keywords share one category.
    EXPECT_EQ(k.size(), 23u);
    EXPECT_EQ(k.at("Plant"), AssetCategory::Decoration);
    EXPECT_EQ(k.at("Decoration"), AssetCategory::Decoration);
    EXPECT_EQ(k.at("ArmorHead"), AssetCategory::Armor);
    EXPECT_EQ(k.at("ArmorLegs"), AssetCategory::Armor);
    EXPECT_EQ(k.at("Sound"), AssetCategory::Sound);
    EXPECT_EQ(k.at("TemplateSpawns"), AssetCategory::TemplateSpawns);
    EXPECT_EQ(k.count("block"), 0u) << "keywords are case-sensitive";
    for (const auto& [keyword, category] : k)
        EXPECT_NE(category, AssetCategory::Spell) << keyword << ": spell items have no keyword";
}

TEST_F(Registry, NamesAreNumberedPerCategoryInRegistrationOrder)
{
    // Plant and Decoration share one numbering, as do the armour pieces.
    const auto& k = categoryKeywords();
    EXPECT_TRUE(registerAssetName("a", k.at("Plant")));
    EXPECT_TRUE(registerAssetName("b", k.at("Decoration")));
    // c gets index 2 in category 2 even though b, registered through Decoration, came between a
    // and c.
    EXPECT_TRUE(registerAssetName("c", k.at("Plant")));
    EXPECT_TRUE(registerAssetName("firstBlock", k.at("Block")));
    EXPECT_TRUE(registerAssetName("firstMonster", k.at("Monster")));
    EXPECT_TRUE(registerAssetName("helm", k.at("ArmorHead")));
    EXPECT_TRUE(registerAssetName("legs", k.at("ArmorLegs")));
    EXPECT_TRUE(registerAssetName("secondBlock", k.at("Block")));

    EXPECT_EQ(assetIdFromName("a"), AssetId(2, 0));
    EXPECT_EQ(assetIdFromName("b"), AssetId(2, 1));
    EXPECT_EQ(assetIdFromName("c"), AssetId(2, 2));
    EXPECT_EQ(assetIdFromName("firstBlock"), AssetId(5, 5)) << "after the five reserved blocks";
    EXPECT_EQ(assetIdFromName("secondBlock"), AssetId(5, 6));
    EXPECT_EQ(assetIdFromName("firstMonster"), AssetId(13, 24)) << "after the 24 built-in types";
    EXPECT_EQ(assetIdFromName("helm"), AssetId(4, 0));
    EXPECT_EQ(assetIdFromName("legs"), AssetId(4, 1));

    // assetCount gives the next index in a category: 5 reserved blocks plus two new ones make 7,
    // and 24 built-in monsters plus one new one make 25.
    EXPECT_EQ(assetCount(2), 3);
    EXPECT_EQ(assetCount(5), 7);
    EXPECT_EQ(assetCount(13), 25);
    EXPECT_EQ(assetCount(21), 0);
    EXPECT_EQ(assetCount(400), 0) << "no counter beyond the categories";
}

TEST_F(Registry, CountersKeepTheirValuesWhenPrepared)
{
    // Builds a shorter counter table with non-default values, to see what preparing does to it.
    assetCounters().assign(3, 9);
    prepareAssetCounters();
    // Preparing grows the table to 22 entries and fills only the new ones, giving blocks their
    // start of 5 and monsters theirs of 24.
    ASSERT_EQ(assetCounters().size(), 22u);
    EXPECT_EQ(assetCounters()[2], 9) << "existing entries are kept";
    EXPECT_EQ(assetCounters()[3], 0);
    EXPECT_EQ(assetCounters()[5], 5);
    EXPECT_EQ(assetCounters()[13], 24);
}

TEST_F(Registry, DuplicatesAreRefusedInAnyCategory)
{
    // Names are unique across all categories, not only within one.
    EXPECT_TRUE(registerAssetName("hv_dirt", AssetCategory::Block));
    EXPECT_FALSE(registerAssetName("hv_dirt", AssetCategory::Drop));
    EXPECT_FALSE(registerAssetName("hv_dirt", AssetCategory::Block));
    EXPECT_FALSE(registerAssetName("_HVB_Air", AssetCategory::Block)) << "reserved names are taken";
    EXPECT_EQ(assetIdFromName("hv_dirt"), AssetId(5, 5)) << "the first occurrence keeps its id";
    // Category 3, Drop, stays at 0 because the refused registrations took no index.
    EXPECT_EQ(assetCount(3), 0) << "a refused name uses no index";
    EXPECT_EQ(assetCount(5), 6);
}

TEST_F(Registry, ReservedBlocksAndBuiltInMonsters)
{
    // The five reserved names hold block indices 0 to 4 in this order.
    const char* reserved[] = {"_HVB_Air", "_HVB_Reserved", "_HVB_LockDown", "_HVB_Platform", "_HVB_Debug"};
    for (std::uint16_t i = 0; i < 5; ++i)
        EXPECT_EQ(assetIdFromName(reserved[i]), AssetId(5, i)) << reserved[i];

    // A definition named like a built-in monster takes the next counter value
    // first, then ends with the built-in id.
    EXPECT_TRUE(registerAssetName("hv_monster_slime", AssetCategory::Monster));
    EXPECT_EQ(assetIdFromName("hv_monster_slime"), AssetId(13, 24));
    // Built-in registration overwrites the existing entry: the name ends at index 1, and the
    // registry holds 29 entries, not 30.
    registerBuiltinMonsterNames();
    EXPECT_EQ(assetIdFromName("hv_monster_slime"), AssetId(13, 1));
    EXPECT_EQ(assetIdFromName("hv_monster_wisp_small"), AssetId(13, 0));
    EXPECT_EQ(assetIdFromName("hv_monster_lava_golem"), AssetId(13, 23));
    EXPECT_EQ(assetRegistry().size(), 5u + 24u);
}

TEST_F(Registry, UnknownNamesWarnAndGiveVoid)
{
    // Gives hv_sword the id (6, 0), since category Sword is 6.
    registerAssetName("hv_sword", AssetCategory::Sword);
    struct Case {
        std::string name;
        AssetId id;
        std::string printed;
    } const cases[] = {
        {"void", AssetId(), ""},
        {"hv_sword", AssetId(6, 0), ""},
        {"Void", AssetId(), "warning: Void doesn't exists\n"},
        {"", AssetId(), "warning:  doesn't exists\n"},
        {"hv_Sword", AssetId(), "warning: hv_Sword doesn't exists\n"},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStdout();
        // Lookups are case-sensitive. Only the exact name void resolves silently to the void id;
        // any other unknown name prints a warning and gives void.
        const AssetId id = assetIdFromName(c.name);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.printed) << c.name;
        EXPECT_EQ(id, c.id) << c.name;
    }
    EXPECT_EQ(assetRegistry().count("Void"), 0u) << "looking up never registers";
}

TEST_F(Registry, VoidCanBeRegisteredButNeverFound)
{
    // Registration accepts void like any unused name.
    EXPECT_TRUE(registerAssetName("void", AssetCategory::Drop));
    // The name void still resolves to a void id rather than to the Drop id it was just registered
    // with.
    EXPECT_TRUE(assetIdFromName("void").isVoid());
}

TEST_F(Registry, IdsReadFromDefinitionText)
{
    registerAssetName("hv_torch", AssetCategory::Decoration);
    amb::StringTreeParser parser;
    std::unique_ptr<amb::StringTree> tree(parser.parseString("{ hv_torch void missing }"));
    amb::StringTreeLayerIterator it = tree->layerIterator();
    // c starts non-void to show that an unknown name overwrites it with void.
    AssetId a, b, c(3, 3);
    ::testing::internal::CaptureStdout();
    // Each >> takes the next child as a name and resolves it to an id; only missing prints a
    // warning.
    it >> a >> b >> c;
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "warning: missing doesn't exists\n");
    EXPECT_EQ(a, AssetId(2, 0));
    EXPECT_TRUE(b.isVoid());
    EXPECT_TRUE(c.isVoid());
    EXPECT_THROW(it >> a, std::out_of_range) << "past the last value";
    // A failed read leaves its target as it was.
    EXPECT_EQ(a, AssetId(2, 0));
}

// A plain element type for exercising the static table.
struct Record {
    int value = 0;
};

TEST(StaticContainerTable, AtChecksTheIndexInEveryBuild)
{
    // _elements is the table shared by every StaticContainer<Record>; at returns a reference into
    // it.
    auto& table = StaticContainer<Record>::_elements;
    table.assign(3, Record{});
    StaticContainer<Record>::at(2).value = 7;
    EXPECT_EQ(table[2].value, 7);
    EXPECT_EQ(&StaticContainer<Record>::at(0), &table[0]);
    // Release builds drop assert(); this check must still end the program.
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_DEATH(
        StaticContainer<Record>::at(3), "staticContainer.h:[0-9]+: .*Assertion `i < _elements.size\\(\\)' failed");
    // The largest unsigned index fails the same check.
    EXPECT_DEATH(StaticContainer<Record>::at(0xFFFFFFFFu), "i < _elements.size");
    table.clear();
    // On an empty table, every index fails.
    EXPECT_DEATH(StaticContainer<Record>::at(0), "i < _elements.size");
}

} // namespace
