// The inventory windows: pointer cells at their edges, the backpack's scroll, the click matrix
// with its sounds, the equipment places, the items bar, and the pointer taken from the world.
#include "common/uiSoundBank.h"
#include "common/playerSkills.h"
#include "gui/inventoryUi.h"
#include "gui/playerEquipmentGui.h"
#include "gui/playerGuiItemsBar.h"
#include "gui/playerInventoryGui.h"
#include "living/inventory.h"
#include "magic/spellList.h"

#include "../living/itemFixture.h"
#include "screenInput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace itemtest;
using screentest::pointerAt;
using screentest::pressAt;

namespace {

// The player screen's origin.
constexpr int screenX = 34, screenY = 80;

std::string show(const ItemSlot& s)
{
    return s.isEmpty()
        ? "empty"
        : std::to_string(s.category()) + ":" + std::to_string(s.index()) + "x" + std::to_string(s.count());
}

class InventoryScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("ALSOFT_DRIVERS", "null", 0);
        resetDefinitions();
        defineStartingTools();
        stone = block("stone");
        dirt = block("dirt");
        blade = sword("blade");
        guiHasMouse = false;
    }
    void TearDown() override
    {
        resetDefinitions();
        amb::ioClear();
        guiHasMouse = false;
    }

    AssetId stone, dirt, blade;
};

// The interface sounds played since the bank was last built ("pick", "drop" or "").
std::string soundsPlayed()
{
    UiSoundBank& bank = UiSoundBank::instance();
    std::string played;
    for (auto [entry, name] : {std::pair{UiSoundBank::Pick, "pick"}, std::pair{UiSoundBank::Drop, "drop"}})
        if (bank[entry].slot() >= 0)
            played += name;
    return played;
}

} // namespace

TEST_F(InventoryScreens, PointerCellsEndAtTheGridsRightAndBottomEdges)
{
    Inventory chest(32), backpack(512);
    const InventoryUi plain(&chest, 10, 20); // 8 x 4 cells: x 10..233, y 20..131
    PlayerInventoryGui pack(&backpack, screenX, screenY);
    ASSERT_EQ(pack.x(), 281);
    ASSERT_EQ(pack.y(), 130);
    pack.scrollTo(53);

    struct Case {
        const InventoryUi* window;
        int px, py, slot;
    } cases[] = {
        {&plain, 10, 20, 0},
        {&plain, 37, 47, 0},
        {&plain, 38, 20, 1},
        {&plain, 10, 48, 8},
        {&plain, 233, 131, 31},
        {&plain, 234, 20, -1}, // x + 28 x columns
        {&plain, 10, 132, -1}, // y + 28 x rows
        {&plain, 9, 20, -1},
        {&plain, 10, 19, -1},
        // Scrolled to row 53, the page shows slots 424 to 511.
        {&pack, 281, 130, 424},
        {&pack, 281 + 28 * 8 - 1, 130 + 28 * 11 - 1, 511},
        {&pack, 281 + 28 * 8, 130, -1},
        {&pack, 281, 130 + 28 * 11, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.window->slotAt(c.px, c.py), c.slot) << c.px << ", " << c.py;
        EXPECT_EQ(c.window->slotUnder(c.px, c.py) != nullptr, c.slot >= 0) << c.px << ", " << c.py;
    }

    // A click off the grid keeps the cursor item and moves nothing.
    chest.setSlot(31, ItemSlot(dirt, 4));
    const ItemSlot cursor = InventoryUi(&chest, 10, 20).click(ItemSlot(stone, 3), 234, 131, false);
    EXPECT_EQ(show(cursor), show(ItemSlot(stone, 3)));
    EXPECT_EQ(show(chest.slot(31)), show(ItemSlot(dirt, 4)));
}

TEST_F(InventoryScreens, BackpackScrollStaysOnWholePagesEvenWhenTheInventoryShrinks)
{
    Inventory backpack(512);
    PlayerInventoryGui pack(&backpack, screenX, screenY);
    EXPECT_EQ(pack.totalRows(), 64);
    for (auto [asked, row] : {std::pair{-5, 0}, {0, 0}, {52, 52}, {53, 53}, {60, 53}, {7, 7}}) {
        pack.scrollTo(asked);
        EXPECT_EQ(pack.scrollRow(), row) << asked;
        EXPECT_EQ(pack.firstSlot(), row * 8) << asked;
    }

    // The inventory shown is replaced by a shorter one while the page is at row 53: the page
    // shows no slot past its end, and clicks there keep the cursor.
    backpack = Inventory(20);
    EXPECT_EQ(pack.slotAt(281, 130), -1);
    EXPECT_EQ(pack.slotUnder(300, 200), nullptr);
    EXPECT_EQ(show(pack.click(ItemSlot(stone, 2), 281, 130, false)), show(ItemSlot(stone, 2)));
    EXPECT_EQ(show(pack.click(ItemSlot(), 281, 130, true)), "empty");
    // Shorter than one page: the scroll cannot go below row 0.
    pack.scrollTo(60);
    EXPECT_EQ(pack.scrollRow(), 0);
    EXPECT_EQ(pack.slotAt(281 + 28 * 3, 130 + 28 * 2), 19);
    EXPECT_EQ(pack.slotAt(281 + 28 * 4, 130 + 28 * 2), -1);
}

TEST_F(InventoryScreens, ClickMatrixMovesItemsWithTheirSounds)
{
    const ItemSlot none;
    const ItemSlot full(stone, 9999);
    struct Case {
        const char* name;
        bool right;
        ItemSlot cursor, slot, cursorAfter, slotAfter;
        const char* sound;
    } cases[] = {
        {"left: empty on empty", false, none, none, none, none, ""},
        {"left: empty on a stack", false, none, {stone, 5}, {stone, 5}, none, "pick"},
        {"left: put down", false, {stone, 3}, none, none, {stone, 3}, "drop"},
        {"left: same merges", false, {stone, 3}, {stone, 5}, none, {stone, 8}, "drop"},
        {"left: other swaps", false, {stone, 3}, {dirt, 7}, {dirt, 7}, {stone, 3}, "pick"},
        {"left: full put down", false, full, none, none, full, "drop"},
        {"left: full on same keeps the excess", false, full, {stone, 5}, {stone, 5}, full, "drop"},
        {"left: full on other swaps", false, full, {dirt, 7}, {dirt, 7}, full, "pick"},
        {"left: equal swords swap", false, {blade, 1}, {blade, 1}, {blade, 1}, {blade, 1}, "pick"},
        {"right: empty on empty", true, none, none, none, none, ""},
        {"right: empty takes one", true, none, {stone, 5}, {stone, 1}, {stone, 4}, "pick"},
        {"right: puts one down", true, {stone, 3}, none, {stone, 2}, {stone, 1}, "drop"},
        {"right: same takes one more", true, {stone, 3}, {stone, 5}, {stone, 4}, {stone, 4}, "pick"},
        {"right: other changes nothing", true, {stone, 3}, {dirt, 7}, {stone, 3}, {dirt, 7}, ""},
        {"right: full puts one down", true, full, none, {stone, 9998}, {stone, 1}, "drop"},
        {"right: full on same takes none", true, full, {stone, 5}, full, {stone, 5}, "pick"},
        {"right: full on other changes nothing", true, full, {dirt, 7}, full, {dirt, 7}, ""},
    };
    Inventory backpack(512);
    PlayerInventoryGui pack(&backpack, screenX, screenY);
    pack.scrollTo(10);
    // Column 1, row 1 of the page scrolled to row 10: slot 89.
    const int px = pack.x() + 28 + 27, py = pack.y() + 28;
    ASSERT_EQ(pack.slotAt(px, py), 89);
    for (const Case& c : cases) {
        backpack.setSlot(89, c.slot);
        UiSoundBank::release();
        const ItemSlot cursor = pack.click(c.cursor, px, py, c.right);
        EXPECT_EQ(show(cursor), show(c.cursorAfter)) << c.name;
        EXPECT_EQ(show(backpack.slot(89)), show(c.slotAfter)) << c.name;
        EXPECT_EQ(soundsPlayed(), c.sound) << c.name;
    }
    UiSoundBank::release();
}

TEST_F(InventoryScreens, EquipmentPlacesTakeOnlyTheirPieces)
{
    const AssetId head = armour("cap"), body = armour("coat"), body2 = armour("mail"), legs = armour("boots");
    StaticContainer<ArmorDefinition>::_elements[head.index].kind = ArmorDefinition::Head;
    StaticContainer<ArmorDefinition>::_elements[body.index].kind = ArmorDefinition::Body;
    StaticContainer<ArmorDefinition>::_elements[body2.index].kind = ArmorDefinition::Body;
    StaticContainer<ArmorDefinition>::_elements[legs.index].kind = ArmorDefinition::Legs;
    const AssetId unknown(AssetCategory::Armor, 40);
    const ItemSlot none;

    struct Case {
        int index;
        ItemSlot cursor, slot;
        bool taken; // else refused: both stay as they were
    } cases[] = {
        {4, {head, 1}, none, true},
        {4, none, {head, 1}, true},
        {4, {body, 1}, none, false},
        {4, {blade, 1}, none, false},
        {4, {stone, 3}, none, false},
        {4, {unknown, 1}, none, false},
        {7, {head, 1}, none, true},
        {7, {legs, 1}, none, false},
        {8, none, {body, 1}, false}, // the worn body is exchanged only
        {8, {body2, 1}, {body, 1}, true},
        {8, {legs, 1}, {body, 1}, false},
        {11, {body, 1}, none, true},
        {11, none, {body, 1}, true},
        {11, {legs, 1}, none, false},
        {12, none, {legs, 1}, false},
        {12, {legs, 1}, none, true},
        {12, {head, 1}, none, false},
        {15, {legs, 1}, none, true},
        {15, {body, 1}, none, false},
        {0, {head, 1}, none, false},
        {1, {head, 1}, none, false},
        {5, none, {head, 1}, false},
        {16, {head, 1}, none, false},
        {19, {stone, 1}, none, false},
    };
    Inventory equipment(20);
    PlayerEquipmentGui window(&equipment, screenX, screenY);
    ASSERT_EQ(window.x(), 52);
    ASSERT_EQ(window.y(), 112);
    for (const Case& c : cases) {
        equipment.setSlot(c.index, c.slot);
        const int px = 52 + 28 * (c.index % 4) + 14, py = 112 + 28 * (c.index / 4) + 14;
        const ItemSlot cursor = window.click(c.cursor, px, py, false);
        EXPECT_EQ(show(cursor), show(c.taken ? c.slot : c.cursor)) << c.index << " " << show(c.cursor);
        EXPECT_EQ(show(equipment.slot(c.index)), show(c.taken ? c.cursor : c.slot)) << c.index;
    }
    // Off the window the cursor item comes back as it was.
    EXPECT_EQ(show(window.clickSlot(ItemSlot(head, 1), -1, false)), show(ItemSlot(head, 1)));
    UiSoundBank::release();
}

TEST_F(InventoryScreens, ItemsBarFollowsTheViewWidthAndSwapsThePrimaryHand)
{
    Inventory bar(12);
    const amb::View narrow(0, 0, 640, 480), wide(0, 0, 1000, 700);
    PlayerGuiItemsBar window(&bar, narrow);
    EXPECT_EQ(window.x(), 155);
    window.placeOn(wide);
    EXPECT_EQ(window.x(), 335);
    EXPECT_EQ(window.y(), 20);
    EXPECT_EQ(window.slotAt(335 + 28 * 11 + 27, 20 + 27), 11);
    EXPECT_EQ(window.slotAt(335 + 28 * 12, 20), -1);

    ItemSlot wand(AssetId(AssetCategory::Spell, 1), 1);
    wand.setSpells(std::make_shared<SpellList>());
    bar.setSlot(10, wand);
    const ItemSlot axe = bar.slot(0);
    window.selected = 9;
    window.swapSelectedWithPrimary();
    EXPECT_EQ(show(bar.slot(0)), show(wand));
    EXPECT_EQ(bar.slot(0).spells(), wand.spells());
    EXPECT_EQ(show(bar.slot(10)), show(axe));
    EXPECT_EQ(bar.slot(10).spells(), nullptr);

    // A selection outside the ten places moves nothing.
    for (int outside : {-1, 10, 11}) {
        window.selected = outside;
        window.swapSelectedWithPrimary();
        EXPECT_EQ(show(bar.slot(0)), show(wand)) << outside;
        EXPECT_EQ(show(bar.slot(11)), "empty") << outside;
    }
}

TEST_F(InventoryScreens, APointerOnAWindowIsTakenFromTheWorld)
{
    Inventory bar(12);
    const amb::View view(100, 50, 1000, 700);
    PlayerGuiItemsBar window(&bar, view); // x 335..670, y 20..47 relative to the view
    ItemSlot cursor;

    // Off the window: the world keeps the pointer and its press.
    pressAt(100 + 334, 50 + 30);
    EXPECT_FALSE(window.takePointer(view, cursor));
    EXPECT_FALSE(guiHasMouse);
    EXPECT_TRUE(cursor.isEmpty());

    // Hovering takes the pointer without a click.
    pointerAt(100 + 335 + 5, 50 + 25);
    EXPECT_TRUE(window.takePointer(view, cursor));
    EXPECT_TRUE(guiHasMouse);
    EXPECT_TRUE(cursor.isEmpty());

    // A left press picks the axe from slot 0; a right press on slot 2 puts it down there.
    guiHasMouse = false;
    pressAt(100 + 335 + 5, 50 + 25);
    window.takePointer(view, cursor);
    EXPECT_TRUE(guiHasMouse);
    EXPECT_EQ(cursor.id(), assetIdFromName("hv_axe"));
    EXPECT_TRUE(bar.slot(0).isEmpty());

    // A window that takes no right clicks still holds the pointer.
    pressAt(100 + 335 + 56 + 5, 50 + 25, amb::mb_right);
    window.takePointer(view, cursor, false);
    EXPECT_FALSE(cursor.isEmpty());
    window.takePointer(view, cursor);
    EXPECT_TRUE(cursor.isEmpty());
    EXPECT_EQ(bar.slot(2).id(), assetIdFromName("hv_axe"));

    // Left wins over right in the same frame.
    pointerAt(100 + 335 + 56 + 5, 50 + 25, {amb::mb_left, amb::mb_right});
    window.takePointer(view, cursor);
    EXPECT_EQ(cursor.id(), assetIdFromName("hv_axe"));
    EXPECT_EQ(cursor.count(), 1);
    UiSoundBank::release();
}
