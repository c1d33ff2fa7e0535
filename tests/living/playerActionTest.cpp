// The player's hands: bar selection by number keys, wheel, middle button and Z; where picked-up
// items go; eating from the edible place; the torch; building with a brush.
#include "characterFixture.h"

#include <gtest/gtest.h>

namespace {

// bar, backpack, equipment, barWindow, world, floorRow and guiHasMouse all come from the
// CharacterWorld fixture.
struct Hands : CharacterWorld {
    void SetUp() override
    {
        CharacterWorld::SetUp();
        brain = new ScriptBrain; // frame() sets its mask; no character here
        hands = std::make_unique<PlayerAction>(&barWindow, &backpack, &equipment);
    }
    void TearDown() override
    {
        // The brain made in SetUp is deleted by hand before the base fixture tears down.
        delete brain;
        brain = nullptr;
        CharacterWorld::TearDown();
    }
    // One selection pass with these keys down this frame (none the frame before).
    void select(std::initializer_list<int> keys, int wheel = 0, bool middle = false)
    {
        // Clearing input first makes every listed key a fresh press this frame, with nothing held
        // from the frame before.
        amb::ioClear();
        for (int k : keys)
            amb::inputState::setKey(static_cast<unsigned long long>(k), true);
        amb::inputState::setButton(amb::mb_middle, middle);
        amb::inputState::setWheel(wheel);
        hands->updateSelection(1);
    }
    // Registers a new drop record under name and wraps it in a slot of the given count.
    ItemSlot item(const char* name, int count = 1) { return ItemSlot(itemtest::drop(name), count); }

    std::unique_ptr<PlayerAction> hands;
};

} // namespace

// Key '3' selects place 2, which is bar slot 3, and key '0' selects place 9, which is bar slot 10.
// barWindow catches up one pass later. Pressing the key of the selected place swaps its slot with
// slot 0, the primary hand.
TEST_F(Hands, NumberKeysSelectAndTheSelectedKeySwapsWithThePrimaryHand)
{
    const AssetId sword = itemtest::drop("sword"), torch = itemtest::drop("torch"), rope = itemtest::drop("rope");
    bar.setSlot(0, ItemSlot(sword, 1));
    bar.setSlot(3, ItemSlot(torch, 1));
    bar.setSlot(10, ItemSlot(rope, 1));
    select({'3'});
    EXPECT_EQ(hands->selected(), 2);
    EXPECT_EQ(barWindow.selected, 0) << "the window learns it on the next pass";
    select({});
    EXPECT_EQ(barWindow.selected, 2);
    select({'3'});
    EXPECT_EQ(bar.slot(0).id(), torch);
    EXPECT_EQ(bar.slot(3).id(), sword);
    select({'3'});
    EXPECT_EQ(bar.slot(0).id(), sword) << "pressed again it swaps back";
    select({'0'});
    EXPECT_EQ(hands->selected(), 9);
    // Z and the middle button both swap the selected place's slot (10 here) with slot 0. After the
    // second swap, handSlot(1) returns the rope that went back to slot 10.
    select({'Z'});
    EXPECT_EQ(bar.slot(0).id(), rope) << "Z swaps the selected place";
    select({}, 0, true);
    EXPECT_EQ(bar.slot(0).id(), sword) << "so does the middle button";
    EXPECT_EQ(hands->handSlot(1).id(), rope);
}

// The wheel wraps over the ten places: -1 from place 9 gives place 0, and +1 from place 0 gives
// place 9.
TEST_F(Hands, TheWheelWrapsAndIsIgnoredWhileTheInterfaceHasThePointer)
{
    select({'0'});
    select({}, -1);
    EXPECT_EQ(hands->selected(), 0) << "down from place 9";
    select({}, 1);
    EXPECT_EQ(hands->selected(), 9) << "up from place 0";
    // While the interface holds the pointer, the wheel is ignored but number keys still select.
    guiHasMouse = true;
    select({}, 1);
    EXPECT_EQ(hands->selected(), 9);
    select({'4'});
    EXPECT_EQ(hands->selected(), 3) << "number keys still work";
}

// addItem stacks onto a slot of the same kind first, even in the backpack when the bar has room.
// When both have one, the bar comes first. Otherwise the item takes the first free bar slot from 1
// up. The return value counts units that found no room.
TEST_F(Hands, PickedUpItemsJoinTheirKindElseTheFirstFreePlaceNeverThePrimaryHand)
{
    const AssetId stone = itemtest::drop("stone"), wood = itemtest::drop("wood"), clay = itemtest::drop("clay");
    backpack.setSlot(40, ItemSlot(stone, 5));
    EXPECT_EQ(hands->addItem(ItemSlot(stone, 2)), 0);
    EXPECT_EQ(backpack.slot(40).count(), 7) << "into the backpack although the bar has room";
    EXPECT_EQ(hands->addItem(ItemSlot(wood, 1)), 0);
    EXPECT_EQ(bar.slot(1).id(), wood);
    bar.setSlot(5, ItemSlot(clay, 1));
    backpack.setSlot(0, ItemSlot(clay, 1));
    EXPECT_EQ(hands->addItem(ItemSlot(clay, 1)), 0);
    EXPECT_EQ(bar.slot(5).count(), 2) << "the bar's own kind first";

    const AssetId filler = itemtest::drop("filler"), fresh = itemtest::drop("fresh");
    // Slots 1 to 11 are full, so the only empty bar slot is 0. The primary hand is skipped, and
    // the new item goes to the backpack.
    for (int i = 1; i < 12; ++i)
        bar.setSlot(i, ItemSlot(filler, ItemSlot::stackLimit));
    EXPECT_EQ(hands->addItem(ItemSlot(fresh, 1)), 0);
    EXPECT_TRUE(bar.slot(0).isEmpty());
    EXPECT_EQ(backpack.count(fresh), 1);
}

// What does not fit where the item's kind is goes to the other inventory; what fits nowhere is
// given back to the caller, never dropped.
TEST_F(Hands, APickUpOverflowsIntoTheOtherInventoryAndTellsWhatFoundNoRoom)
{
    const AssetId filler = itemtest::drop("filler"), stone = itemtest::drop("stone");
    for (int i = 0; i < 12; ++i)
        bar.setSlot(i, ItemSlot(filler, ItemSlot::stackLimit));
    // The bar stack at 9996 takes 3 of the 10 stones, and the other 7 go to the backpack.
    bar.setSlot(4, ItemSlot(stone, ItemSlot::stackLimit - 3));
    EXPECT_EQ(hands->addItem(ItemSlot(stone, 10)), 0);
    EXPECT_EQ(bar.slot(4).count(), ItemSlot::stackLimit);
    EXPECT_EQ(backpack.count(stone), 7) << "the rest beyond the bar's full stack";

    // Filling every empty backpack slot leaves stacking onto existing stones as the only room.
    for (unsigned i = 0; i < backpack.capacity(); ++i)
        if (backpack.slot(static_cast<int>(i)).isEmpty())
            backpack.setSlot(static_cast<int>(i), ItemSlot(filler, 1));
    EXPECT_EQ(hands->addItem(ItemSlot(stone, 5)), 0) << "stacked onto the backpack's stones";
    EXPECT_EQ(backpack.count(stone), 12);
    backpack.setSlot(0, ItemSlot(filler, 1));
    // Slot 1 at 9997 can take only 2 of the 6, so 4 are returned.
    backpack.setSlot(1, ItemSlot(stone, ItemSlot::stackLimit - 2));
    EXPECT_EQ(hands->addItem(ItemSlot(stone, 6)), 4) << "two fit, four found no room";
    EXPECT_EQ(backpack.slot(1).count(), ItemSlot::stackLimit);
    // The new kind has no stack and no free slot, so all 3 come back.
    EXPECT_EQ(hands->addItem(ItemSlot(itemtest::drop("fresh"), 3)), 3);
}

// takeEdible looks only at bar slot 11, the edible place. Armour there is refused and the index is
// left alone. An edible loses one unit and its record index is written out.
TEST_F(Hands, KindsTorchAndTheEdiblePlace)
{
    const AssetId apple = itemtest::edible("apple"), cap = itemtest::armour("cap"), dirt = itemtest::block("dirt");
    const AssetId lamp = itemtest::decoration("lamp"), seed = itemtest::drop("seed");
    // The torch flag makes the lamp a torch. The seed's record points at the lamp, which gives the
    // seed its planting action.
    StaticContainer<DecorationDefinition>::_elements[lamp.index].torch = true;
    StaticContainer<DropDefinition>::_elements[seed.index].seed = lamp;
    int index = -1;
    bar.setSlot(11, ItemSlot(cap, 1));
    EXPECT_FALSE(hands->takeEdible(index)) << "armour in the edible place";
    EXPECT_EQ(bar.slot(11).count(), 1);
    EXPECT_EQ(index, -1);
    bar.setSlot(11, ItemSlot(apple, 2));
    EXPECT_TRUE(hands->takeEdible(index));
    EXPECT_EQ(index, apple.index);
    EXPECT_EQ(bar.slot(11).count(), 1);

    // Both torch queries look at slot 11 and at slot 0, the primary hand.
    EXPECT_FALSE(hands->hasTorch());
    bar.setSlot(11, ItemSlot(lamp, 1));
    EXPECT_EQ(hands->torchIndex(), lamp.index) << "the edible place counts";
    bar.clearSlot(11);
    bar.setSlot(0, ItemSlot(lamp, 1));
    EXPECT_TRUE(hands->hasTorch()) << "so does the primary hand";

    const struct {
        ItemSlot item;
        int kind;
    } kinds[] = {{ItemSlot(), ActionNothing}, {ItemSlot(cap, 1), ActionNothing}, {ItemSlot(dirt, 1), ActionBlock},
        {ItemSlot(lamp, 1), ActionTorch}, {ItemSlot(apple, 1), ActionEdible}, {ItemSlot(seed, 1), ActionSeeds},
        {ItemSlot(itemtest::drop("pebble"), 1), ActionNothing}};
    // actionKind follows the slot's record. In this table, blocks give ActionBlock, torch
    // decorations ActionTorch, edibles ActionEdible and drops with a seed ActionSeeds. Armour,
    // empty slots and plain drops give ActionNothing.
    for (const auto& k : kinds) {
        bar.setSlot(1, k.item);
        EXPECT_EQ(hands->actionKind(1), k.kind) << k.item.index();
    }
    // consumeOne removes one unit and returns false when the slot is already empty.
    EXPECT_TRUE(hands->consumeOne(1));
    EXPECT_TRUE(bar.slot(1).isEmpty());
    EXPECT_FALSE(hands->consumeOne(1)) << "an empty hand";
}

TEST_F(Hands, ATwoByTwoBrushWithThreeBlocksPlacesThreeCellsAndEmptiesTheHand)
{
    const AssetId dirt = itemtest::block("dirt");
    // Each cell under the brush gets a nonzero back tile first.
    for (int c = 10; c <= 11; ++c)
        for (int r = floorRow - 2; r < floorRow; ++r)
            world->tileAt(c, r).backId = 6;
    // Three blocks for four cells: placement goes column by column, top to bottom, and stops when
    // the hand runs out, so the last cell stays empty.
    bar.setSlot(0, ItemSlot(dirt, 3));
    EXPECT_TRUE(hands->placeBlocks(0, 10 * 16, (floorRow - 2) * 16, 1, 0, dirt.index, true));
    EXPECT_TRUE(bar.slot(0).isEmpty());
    int placed = 0;
    for (int c = 10; c <= 11; ++c)
        for (int r = floorRow - 2; r < floorRow; ++r)
            placed += world->tileAt(c, r).frontId == dirt.index;
    EXPECT_EQ(placed, 3);
    EXPECT_EQ(world->tileAt(11, floorRow - 1).frontId, 0) << "the last cell in column order is left";
    EXPECT_FALSE(hands->placeBlocks(0, 10 * 16, (floorRow - 2) * 16, 1, 0, dirt.index, true)) << "empty hand";
}
