// Inventories: the starter kit, adding with stacking, removing and counting, the mouse moves between
// cursor and slot, the stream form and the index translation after a load.
#include "assets_api/droppedEntries.h"
#include "assets_api/storedReader.h"
#include "game/assetDictionary.h"
#include "living/inventory.h"
#include "magic/spellList.h"

#include "itemFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace itemtest;
using Bytes = std::vector<unsigned char>;

namespace {

// Registers two swords, two blocks and a tossing weapon before each test and clears the
// definitions afterwards; the ids are kept for building slots.
struct InventoryTest : ::testing::Test {
    void SetUp() override
    {
        resetDefinitions();
        axe = sword("hv_axe");
        pickaxe = sword("hv_pickaxe_tin");
        stone = block("stone");
        dirt = block("dirt");
        boomerang = tossing("boomerang");
    }
    void TearDown() override { resetDefinitions(); }

    // An inventory of n slots holding the given (slot, item) pairs.
    Inventory make(unsigned n, std::vector<std::pair<int, ItemSlot>> items = {})
    {
        // A size of 12 would start with the axe and the pickaxe, so the tests build inventories of
        // other sizes to get empty ones.
        Inventory inv(n);
        for (auto& [i, item] : items)
            inv.setSlot(i, item);
        return inv;
    }

    AssetId axe, pickaxe, stone, dirt, boomerang;
};

// Renders a slot as category:index x count, or as "empty", so that mismatches print readably.
std::string show(const ItemSlot& s)
{
    return s.isEmpty()
        ? "empty"
        : std::to_string(s.category()) + ":" + std::to_string(s.index()) + "x" + std::to_string(s.count());
}

} // namespace

TEST_F(InventoryTest, OnlyTheTwelveSlotBarStartsWithTheAxeAndThePickaxe)
{
    const Inventory bar(12);
    EXPECT_EQ(show(bar.slot(0)), show(ItemSlot(axe, 1)));
    EXPECT_EQ(show(bar.slot(1)), show(ItemSlot(pickaxe, 1)));
    for (int i = 2; i < 12; ++i)
        EXPECT_TRUE(bar.slot(i).isEmpty());
    for (unsigned n : {11u, 13u, 20u, 512u}) {
        const Inventory other(n);
        EXPECT_TRUE(other.isEmpty()) << n;
        EXPECT_EQ(other.size(), n);
    }
}

// add first tops up every partial stack of the same item, then puts what is left into the first
// empty slot at or after start; the limit is 9999 a stack.
TEST_F(InventoryTest, AddStacksEverywhereThenFillsTheFirstEmptySlotFromStart)
{
    const ItemSlot sword1(axe, 1);
    struct Case {
        const char* name;
        unsigned size;
        std::vector<std::pair<int, ItemSlot>> before;
        ItemSlot item;
        unsigned start;
        bool added;
        // In the first case 9998 + 1 fills slot 5 and the other two units go to slot 1, the first
        // empty slot from start 1.
        std::vector<std::pair<int, ItemSlot>> after; // slots that changed
    } cases[] = {
        {"stacks, then the rest goes to the first empty slot from start", 8, {{0, {dirt, 1}}, {5, {stone, 9998}}},
            {stone, 3}, 1, true, {{5, {stone, 9999}}, {1, {stone, 2}}}},
        {"stacks over two partial slots", 8, {{3, {stone, 9990}}, {7, {stone, 9990}}}, {stone, 15}, 0, true,
            {{3, {stone, 9999}}, {7, {stone, 9996}}}},
        {"a sword never stacks", 4, {{2, sword1}}, sword1, 0, true, {{0, sword1}}},
        {"the only empty slot lies below start", 4, {{1, sword1}, {2, sword1}, {3, sword1}}, sword1, 1, false, {}},
        {"a full inventory keeps what it stacked", 4,
            {{0, {stone, 9000}}, {1, {dirt, 1}}, {2, {dirt, 1}}, {3, {dirt, 1}}}, {stone, 1500}, 0, false,
            {{0, {stone, 9999}}}},
    };
    for (const Case& c : cases) {
        Inventory inv = make(c.size, c.before);
        // The expected inventory is the starting one with only the listed slots changed.
        Inventory expected = inv;
        for (auto& [i, item] : c.after)
            expected.setSlot(i, item);
        EXPECT_EQ(inv.add(c.item, c.start), c.added) << c.name;
        for (unsigned i = 0; i < inv.size(); ++i)
            EXPECT_EQ(show(inv.slot(i)), show(expected.slot(i))) << c.name << ", slot " << i;
    }

    // The units that found no place are told, for the caller to keep.
    Inventory full = make(4, {{0, {stone, 9000}}, {1, {dirt, 1}}, {2, {dirt, 1}}, {3, {dirt, 1}}});
    // 9000 + 1500 passes the limit by 501, which no empty slot can take; the other 999 are
    // stacked.
    EXPECT_EQ(full.addUnits(ItemSlot(stone, 1500)), 501);
    EXPECT_EQ(full.addUnits(ItemSlot(stone, 3)), 3);
    // Both dirt units stack onto slot 1, the first matching slot, which then holds 3.
    EXPECT_EQ(full.addUnits(ItemSlot(dirt, 2)), 0);
    EXPECT_EQ(full.slot(1).count(), 3);
}

TEST_F(InventoryTest, RemoveReportsTheShortfallAndCountStopsAtItsLimit)
{
    Inventory inv = make(6, {{1, {stone, 4}}, {2, {dirt, 9}}, {4, {stone, 3}}});
    EXPECT_EQ(inv.count(stone), 7);
    // count adds whole slots until it reaches the limit: with a limit of 5 it adds 4 and then 3
    // for 7, and with a limit of 4 it stops after the first slot.
    EXPECT_EQ(inv.count(stone, 5), 7) << "the slot that crosses the limit counts whole";
    EXPECT_EQ(inv.count(stone, 4), 4);
    EXPECT_TRUE(inv.contains(dirt));
    EXPECT_TRUE(inv.hasStack(ItemSlot(dirt, 9)));
    // Seven stone are held, but no single slot holds five, so hasStack is false.
    EXPECT_FALSE(inv.hasStack(ItemSlot(stone, 5)));

    Inventory partial = inv;
    // remove takes from slots in order: four from slot 1, then one from slot 4, which leaves 2
    // there and a shortfall of 0.
    EXPECT_EQ(partial.remove(ItemSlot(stone, 5)), 0);
    EXPECT_TRUE(partial.slot(1).isEmpty());
    EXPECT_EQ(partial.slot(4).count(), 2);

    // Ten are wanted and seven are held, so both stone slots empty and the shortfall is 3; the
    // dirt is untouched.
    EXPECT_EQ(inv.remove(ItemSlot(stone, 10)), 3);
    EXPECT_TRUE(inv.slot(1).isEmpty());
    EXPECT_TRUE(inv.slot(4).isEmpty());
    EXPECT_FALSE(inv.contains(stone));
    EXPECT_EQ(inv.slot(2).count(), 9);
}

TEST_F(InventoryTest, ClicksMoveItemsBetweenCursorAndSlot)
{
    const ItemSlot none;
    const ItemSlot sword1(axe, 1);
    struct Case {
        const char* name;
        bool right;
        ItemSlot cursor, slot, cursorAfter, slotAfter;
        unsigned index = 0;
    } cases[] = {
        {"left: both empty", false, none, none, none, none},
        {"left: pick up", false, none, {stone, 7}, {stone, 7}, none},
        {"left: put down", false, {stone, 3}, none, none, {stone, 3}},
        {"left: merge", false, {stone, 3}, {stone, 7}, none, {stone, 10}},
        {"left: merge to the limit", false, {stone, 9000}, {stone, 5000}, {stone, 4001}, {stone, 9999}},
        {"left: swap with another item", false, {stone, 3}, {dirt, 7}, {dirt, 7}, {stone, 3}},
        {"left: equal swords swap", false, sword1, {axe, 1}, {axe, 1}, sword1},
        {"left: past the end", false, {stone, 3}, {dirt, 7}, {stone, 3}, {dirt, 7}, 9},
        {"right: both empty", true, none, none, none, none},
        {"right: take one of a stack", true, none, {stone, 7}, {stone, 1}, {stone, 6}},
        {"right: take a single unit whole", true, none, {stone, 1}, {stone, 1}, none},
        {"right: put one down", true, {stone, 3}, none, {stone, 2}, {stone, 1}},
        {"right: put the last one down", true, {stone, 1}, none, none, {stone, 1}},
        {"right: one more from a matching stack", true, {stone, 3}, {stone, 7}, {stone, 4}, {stone, 6}},
        {"right: from a full matching stack", true, {stone, 3}, {stone, 9999}, {stone, 4}, {stone, 9998}},
        {"right: a full cursor takes nothing", true, {stone, 9999}, {stone, 5}, {stone, 9999}, {stone, 5}},
        {"right: another item changes nothing", true, {stone, 3}, {dirt, 7}, {stone, 3}, {dirt, 7}},
        {"right: past the end", true, {stone, 3}, none, {stone, 3}, none, 9},
    };
    for (const Case& c : cases) {
        Inventory inv = make(4, {{0, c.slot}});
        // click gets the inventory, the cursor, the index and the button, changes the slot in
        // place and returns the new cursor.
        const ItemSlot cursor = Inventory::click(inv, c.cursor, static_cast<int>(c.index), c.right);
        EXPECT_EQ(show(cursor), show(c.cursorAfter)) << c.name;
        EXPECT_EQ(show(inv.slot(0)), show(c.slotAfter)) << c.name;
    }

    // A single spell item moves to the cursor with its list; taking one of a stack carries none.
    ItemSlot wand(AssetId(AssetCategory::Spell, 2), 1);
    wand.setSpells(std::make_shared<SpellList>());
    Inventory inv = make(2, {{0, wand}});
    // The slot holds one unit, so the right click takes it whole, and the cursor's list is the
    // same pointer as the wand's.
    const ItemSlot taken = Inventory::rightClick(inv, ItemSlot(), 0);
    EXPECT_EQ(taken.spells(), wand.spells());
    // A negative index changes nothing and returns an empty cursor.
    EXPECT_EQ(Inventory::click(inv, ItemSlot(), -1, true).isEmpty(), true);
}

TEST_F(InventoryTest, StreamFormIsTheCountThenEverySlot)
{
    const Inventory inv = make(2, {{0, {stone, 3}}});
    // The bytes pin the stream layout of a two-slot inventory with three stone in slot 0.
    const Bytes expected = {2, 0, 0, 0, 5, 0, 5, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_EQ(stone, AssetId(AssetCategory::Block, 5));
    EXPECT_EQ(bytesOf(inv), expected);

    Inventory back = make(2, {{1, {dirt, 4}}});
    amb::StreamData s = streamOf(expected);
    // Reading replaces what the inventory held: the dirt in slot 1 is cleared, and the stream is
    // used up exactly.
    s >> back;
    EXPECT_EQ(show(back.slot(0)), show(ItemSlot(stone, 3)));
    EXPECT_TRUE(back.slot(1).isEmpty());
    EXPECT_TRUE(s.eof());
}

TEST_F(InventoryTest, StoredInventoriesOfAnotherSizeOrDamagedReadSafely)
{
    // Three stored slots into two: the first two are filled and the stream stays in step.
    Bytes three = bytesOf(make(3, {{0, {stone, 1}}, {1, {dirt, 2}}, {2, {stone, 3}}}));
    // A marker written after the inventory shows whether the reader consumed exactly the stored
    // bytes.
    itemtest::put32(three, 0xABCD);
    amb::StreamData s = streamOf(three);
    StoredReader in(s);
    Inventory two(2);
    // The third stored slot is read and dropped, so the inventory keeps two slots and the marker
    // reads back next.
    EXPECT_TRUE(readInventory(in, two));
    EXPECT_EQ(two.capacity(), 2u);
    EXPECT_EQ(show(two.slot(1)), show(ItemSlot(dirt, 2)));
    std::uint32_t after = 0;
    EXPECT_TRUE(in.read(after, "a value after the inventory"));
    EXPECT_EQ(after, 0xABCDu);

    // A count far beyond the bytes, and a slot whose spell list is broken: nothing half-read stays.
    Bytes huge = {0xFF, 0xFF, 0xFF, 0x7F};
    Bytes broken = bytesOf(make(2, {{0, {stone, 5}}}));
    broken[24] = 1; // slot 1's spell flag, with no list after it
    for (const Bytes& bytes : {huge, broken}) {
        amb::StreamData data = streamOf(bytes);
        StoredReader checked(data);
        Inventory inv = make(2, {{0, {dirt, 1}}, {1, {dirt, 1}}});
        // A failed read leaves an error message and an empty inventory that keeps its two slots,
        // whatever was read before the failure.
        EXPECT_FALSE(readInventory(checked, inv));
        EXPECT_FALSE(checked.error().empty());
        EXPECT_TRUE(inv.isEmpty());
        EXPECT_EQ(inv.size(), 2u);
    }
}

// Each category is translated through its own dictionary table; an entry of -1, an index past the
// table or a negative 16-bit index empties the slot.
TEST_F(InventoryTest, RemapTranslatesItemCategoriesThroughTheirOwnTables)
{
    AssetDictionary dictionary(nullptr);
    // Block 5 maps to 6 and block 6 maps to -1; the table has eight entries, so block 8 falls past
    // it.
    dictionary.table(AssetDictionary::Blocks) = {0, 0, 0, 0, 0, 6, -1, 5};
    dictionary.table(AssetDictionary::Weapons) = {1, 0};
    const AssetId spellItem(AssetCategory::Spell, 40);
    Inventory inv = make(9,
        {
            {0, {AssetId(AssetCategory::Block, 5), 10}},
            {1, {AssetId(AssetCategory::Block, 6), 10}},
            {2, {AssetId(AssetCategory::Block, 8), 10}},
            {3, {AssetId(AssetCategory::Block, 0x8005), 10}},
            {4, {AssetId(AssetCategory::Sword, 0), 1}},
            {5, {boomerang, 1}},
            {6, {AssetId(AssetCategory::Tossing, 3), 1}},
            {7, {spellItem, 1}},
            {8, {AssetId(AssetCategory::Drop, 0), 4}},
        });
    DroppedEntries dropped;
    // Every slot that remap empties is recorded in dropped: slots 1, 2, 3, 6 and 8.
    inv.remap(dictionary, &dropped);
    const std::vector<std::string> expected = {
        show(ItemSlot(AssetId(AssetCategory::Block, 6), 10)), // moved
        "empty",                                              // mapped to -1
        "empty",                                              // past the table
        "empty",                                              // a negative 16-bit index
        show(ItemSlot(AssetId(AssetCategory::Sword, 1), 1)),  // moved
        show(ItemSlot(boomerang, 1)),                         // tossing weapons keep their index
        "empty",                                              // ... unless it names nothing now
        show(ItemSlot(spellItem, 1)),                         // spell items are not translated
        "empty",                                              // no dictionary table read: empty
    };
    for (unsigned i = 0; i < inv.size(); ++i)
        EXPECT_EQ(show(inv.slot(i)), expected[i]) << "slot " << i;
    // Every emptied slot is counted; a dictionary set by hand names none of them.
    EXPECT_EQ(dropped.total(), 5u);
    EXPECT_EQ(dropped.count(DroppedEntries::unknownIndex), 5u);
}
