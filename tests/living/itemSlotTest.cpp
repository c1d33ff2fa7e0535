// Item slots: counting and stacking rules, shared spell lists, tooltips of missing records, and the
// stream form byte for byte, including stored slots a user has damaged.
#include "assets_api/storedReader.h"
#include "living/itemSlot.h"
#include "magic/spellList.h"

#include "itemFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace itemtest;
using Bytes = std::vector<unsigned char>;

namespace {

// Each test starts from a reset registry and then defines five named records. Reset leaves five
// block records, so stone is pushed in as block index 5 and dirt as 6. The stream test pins stone
// at index 5.
struct ItemSlotTest : ::testing::Test {
    void SetUp() override
    {
        resetDefinitions();
        stone = block("stone");
        dirt = block("dirt");
        blade = sword("blade");
        helmet = armour("helmet");
        wood = drop("wood");
    }
    // Resetting again on teardown keeps these records out of later tests that share the same
    // static tables.
    void TearDown() override { resetDefinitions(); }

    AssetId stone, dirt, blade, helmet, wood;
    // The spell id is built directly and not registered, so no record stands behind it. The tests
    // use it only as an id.
    AssetId spell{AssetCategory::Spell, 3};
};

// Runs the stored-form reader over a stream whose cursor is at the first byte. The slot is filled
// in place, and the result is readItemSlot's success flag.
bool readSlot(const Bytes& bytes, ItemSlot& slot)
{
    amb::StreamData s = streamOf(bytes);
    StoredReader in(s);
    return readItemSlot(in, slot);
}

} // namespace

// add returns the units that did not fit under the 9999 limit. For example, 9996 plus 5 leaves the
// slot at 9999 and returns 2. take past the count stops at zero instead of going negative.
TEST_F(ItemSlotTest, AddAndTakeKeepTheCountWithinTheStackLimit)
{
    struct Case {
        int count;
        bool take;
        int n;
        int countAfter;
        int returned;
    } cases[] = {
        {9998, false, 1, 9999, 0},
        {9999, false, 1, 9999, 1},
        {9996, false, 5, 9999, 2},
        {10, false, 3, 13, 0},
        {5, true, 3, 2, 0},
        {5, true, 5, 0, 0},
        {5, true, 7, 0, 0},
    };
    for (const Case& c : cases) {
        ItemSlot slot(stone, c.count);
        // take's result is not checked. The comma expression makes every take case report 0 as
        // returned.
        const int returned = c.take ? (slot.take(c.n), 0) : slot.add(c.n);
        EXPECT_EQ(slot.count(), c.countAfter) << c.count << (c.take ? " take " : " add ") << c.n;
        EXPECT_EQ(returned, c.returned) << c.count << " add " << c.n;
        EXPECT_EQ(slot.id().isVoid(), c.countAfter == 0) << "a slot taken empty forgets its item";
        EXPECT_EQ(slot.isFull(), c.countAfter == 9999);
    }
}

// Stacking needs both slots non-empty, equal ids and a category that stacks. Swords, armour and
// spell items do not stack even with an identical slot, and a zero count counts as empty.
TEST_F(ItemSlotTest, OnlyNonEmptySlotsOfStackingKindsWithEqualIdsStack)
{
    struct Case {
        const char* name;
        ItemSlot a, b;
        bool stacks;
    } cases[] = {
        {"two stone stacks", {stone, 3}, {stone, 9999}, true},
        {"two materials", {wood, 1}, {wood, 1}, true},
        {"stone and dirt", {stone, 3}, {dirt, 3}, false},
        {"two equal swords", {blade, 1}, {blade, 1}, false},
        {"two equal armours", {helmet, 1}, {helmet, 1}, false},
        {"two equal spell items", {spell, 1}, {spell, 1}, false},
        {"empty with stone", {}, {stone, 3}, false},
        {"stone with a zero count", {stone, 3}, {stone, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.a.stacksWith(c.b), c.stacks) << c.name;

    EXPECT_TRUE(canStack(stone, stone));
    EXPECT_FALSE(canStack(stone, dirt));
    EXPECT_FALSE(canStack(blade, blade));
    EXPECT_FALSE(canStack(helmet, helmet));
    // canStack works on ids alone. Two void ids do not stack, and a block id does not stack with a
    // void id of the same index.
    EXPECT_FALSE(canStack(AssetId(), AssetId()));
    EXPECT_FALSE(canStack(AssetId(AssetCategory::Block, 0), AssetId(AssetCategory::Void, 0)));
}

// Copying a slot shares the same SpellList pointer and does not clone it. Assigning a plain slot
// over the copy releases that reference, so the original's use count drops back to 1.
TEST_F(ItemSlotTest, CopiesShareTheSpellListAndAPlainSourceDropsIt)
{
    ItemSlot wand(spell, 1);
    wand.setSpells(std::make_shared<SpellList>());
    wand.spells()->name = "Spark";
    ItemSlot copy = wand;
    EXPECT_EQ(copy.spells(), wand.spells());
    // For a spell item, the list's name becomes the title of the description.
    EXPECT_EQ(copy.description().first, "Spark");
    copy = ItemSlot(stone, 2);
    EXPECT_EQ(copy.spells(), nullptr);
    EXPECT_EQ(wand.spells().use_count(), 1);
}

// description and armourResistances look records up by index. An index past the table (999), or an
// Ore index no set-up record uses, gives empty strings or default resistances.
TEST_F(ItemSlotTest, TooltipsOfRecordsThatAreNotThereAreEmpty)
{
    StaticContainer<BlockDefinition>::_elements[stone.index].displayName = "Stone";
    StaticContainer<BlockDefinition>::_elements[stone.index].description = "Hard.";
    EXPECT_EQ(ItemSlot(stone, 1).description(), std::make_pair(std::string("Stone"), std::string("Hard.")));
    EXPECT_EQ(
        ItemSlot(AssetId(AssetCategory::Block, 999), 1).description(), std::make_pair(std::string(), std::string()));
    EXPECT_EQ(ItemSlot(AssetId(AssetCategory::Ore, 0), 1).description(), std::make_pair(std::string(), std::string()));
    EXPECT_EQ(ItemSlot(AssetId(AssetCategory::Armor, 999), 1).armourResistances().values, ResistanceVector().values);
}

// The second argument of itemIcon selects the world icon. Blocks and drops have a separate
// dropIcon, the sword falls back to its inventory icon, and unknown or spell ids give -1.
TEST_F(ItemSlotTest, BlocksAndMaterialsLyingInTheWorldHaveTheirOwnIcon)
{
    StaticContainer<BlockDefinition>::_elements[stone.index].icon = 4;
    StaticContainer<BlockDefinition>::_elements[stone.index].dropIcon = 9;
    StaticContainer<DropDefinition>::_elements[wood.index].icon = 5;
    StaticContainer<DropDefinition>::_elements[wood.index].dropIcon = 10;
    StaticContainer<SwordDefinition>::_elements[blade.index].icon = 6;
    struct Case {
        AssetId id;
        int inventory, world;
    } cases[] = {
        {stone, 4, 9},
        {wood, 5, 10},
        {blade, 6, 6},
        {AssetId(AssetCategory::Block, 999), -1, -1},
        {AssetId(AssetCategory::Spell, 0), -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(itemIcon(c.id, false), c.inventory) << c.id.index;
        EXPECT_EQ(itemIcon(c.id, true), c.world) << c.id.index;
    }
}

// A spell slot's stream form is the plain form with its flag set, followed by the list. Here the
// list is empty, and the expected bytes grow by 12 zero bytes.
TEST_F(ItemSlotTest, StreamFormCarriesTheSpellFlagAndList)
{
    // Block 7 (stone), 42 units, no list.
    const Bytes plain = {0x07, 0x00, 0x05, 0x00, 42, 0, 0, 0, 0, 0, 0, 0};
    // Confirms the registry layout the test assumes. The slot written below uses block index 7
    // directly, not a registered record.
    ASSERT_EQ(stone, AssetId(AssetCategory::Block, 5));
    EXPECT_EQ(bytesOf(ItemSlot(AssetId(AssetCategory::Block, 7), 42)), plain);

    ItemSlot wand(spell, 1);
    wand.setSpells(std::make_shared<SpellList>());
    Bytes withList = {0x03, 0x00, 0x08, 0x00, 1, 0, 0, 0, 1, 0, 0, 0};
    withList.resize(withList.size() + 12, 0);
    EXPECT_EQ(bytesOf(wand), withList);

    ItemSlot back;
    ASSERT_TRUE(readSlot(withList, back));
    EXPECT_EQ(back.id(), spell);
    ASSERT_NE(back.spells(), nullptr);
    // Reading builds a new list instead of reusing the one held by the slot it reads into.
    EXPECT_NE(back.spells(), wand.spells()) << "a read list is a new one";

    // A stored slot without the flag reads back without the list the slot had.
    ASSERT_TRUE(readSlot(plain, back));
    EXPECT_EQ(back.id(), AssetId(AssetCategory::Block, 7));
    EXPECT_EQ(back.count(), 42);
    EXPECT_EQ(back.spells(), nullptr);
}

// A count the game never stores is a damaged slot: the read fails, so a save holding it is refused
// rather than loaded with the items gone.
TEST_F(ItemSlotTest, DamagedStoredSlotsComeBackEmptyAndFail)
{
    // Each case is a stored slot the reader must reject: a bad count, a stream ending inside the
    // slot, a set spell flag with no list after it, or a list of an unknown kind.
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"negative count", {7, 0, 5, 0, 0xFB, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}},
        {"count past the stack limit", {7, 0, 5, 0, 0x10, 0x27, 0, 0, 0, 0, 0, 0}},
        {"cut inside the slot", {7, 0, 5, 0, 1, 0}},
        {"spell flag without a list", {3, 0, 8, 0, 1, 0, 0, 0, 1, 0, 0, 0}},
        {"list of an unknown spell kind", {3, 0, 8, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Every case starts from a filled slot that holds a list. This shows a failed read clears
        // both the item and the list instead of leaving the old contents.
        ItemSlot slot(stone, 3);
        slot.setSpells(std::make_shared<SpellList>());
        EXPECT_FALSE(readSlot(c.bytes, slot)) << c.name;
        EXPECT_TRUE(slot.isEmpty()) << c.name;
        EXPECT_EQ(slot.spells(), nullptr) << c.name;
    }
}
