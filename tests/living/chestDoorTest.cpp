// Chests and doors: the fill from the loot lists, the paid opening and the spill, the door that
// blocks while closed, swings toward a free side, clears grass, and stays open over someone.
#include "worldObjectsFixture.h"

#include "assets_api/chestDropDefinition.h"
#include "living/chest.h"
#include "living/door.h"
#include "living/worldEditing.h"

#include "livingFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Converts a tile index to world coordinates at 16 px per tile; for example, tile 20 is at 320.
constexpr float px(int tile) { return static_cast<float>(tile * 16); }

struct Chests : WorldObjects {
    void SetUp() override
    {
        WorldObjects::SetUp();
        // The tests place objects so their bottom row is 20, resting on row 21.
        floor(21);
    }

    // A 2 x 1 chest of four frames over the given loot lists, price 50.
    unsigned chestOf(const std::vector<std::vector<DropEntry>>& lists)
    {
        // Each list becomes a new drop definition. Its index is the container size minus one after
        // the push, so ids follow the list order; an empty argument gives a chest with no drop
        // lists.
        std::vector<AssetId> ids;
        for (const auto& drops : lists) {
            StaticContainer<ChestDropDefinition>::_elements.push_back({"loot", drops});
            ids.emplace_back(AssetCategory::ChestDrop,
                static_cast<std::uint16_t>(StaticContainer<ChestDropDefinition>::_elements.size() - 1));
        }
        return define("D", 2, 1, [&](DecorationDefinition& d) {
            d.chest = true;
            d.frames = 4;
            d.chestPrice = 50;
            d.chestDrops = ids;
        });
    }

    Chest* placeChest(unsigned definition, int column)
    {
        // Null if the placement did not produce a Chest. Tests that depend on it assert that it is
        // not null.
        return dynamic_cast<Chest*>(placeDecoration(*world, px(column), px(20), definition, false, false));
    }

    // Units per item in the chest.
    static std::map<std::uint16_t, int> contents(const Chest& chest)
    {
        // Sums the counts per item index over every slot, so fills that split the same units over
        // different slots compare equal.
        std::map<std::uint16_t, int> units;
        for (unsigned i = 0; i < Chest::slots; ++i)
            if (!chest.inventory().slot(static_cast<int>(i)).isEmpty())
                units[chest.inventory().slot(static_cast<int>(i)).id().index] +=
                    chest.inventory().slot(static_cast<int>(i)).count();
        return units;
    }
};

} // namespace

TEST_F(Chests, APlacedChestIsOpenAndEmptyAndAFilledOneIsClosedOverItsLoot)
{
    // A single list with a single entry, weight 2.
    const unsigned chest = chestOf({{{2.f, dirtItem, 2, 5}}});
    Chest* box = placeChest(chest, 10);
    ASSERT_NE(box, nullptr);
    // A newly placed chest shows its last frame (3 of 0..3) and can be removed.
    EXPECT_TRUE(box->opened());
    EXPECT_EQ(box->animation(), 3.f);
    EXPECT_TRUE(box->isRemovable());

    playerSouls = 80;
    // Argument 2 fills and closes the chest without charging. Argument 1, used later, is the paid
    // opening.
    EXPECT_TRUE(box->use(2));
    EXPECT_EQ(playerSouls, 80) << "generation pays nothing";
    EXPECT_FALSE(box->opened());
    EXPECT_EQ(box->animation(), 0.f);
    // Closing puts id 3 under both tiles of the 2-wide footprint.
    EXPECT_EQ(at(10, 20).frontId, 3);
    EXPECT_EQ(at(11, 20).frontId, 3);
    // One entry: every draw takes it; 5 to 7 adds of 2 to 4 units, stacked in slot 0.
    const int units = box->inventory().slot(0).count();
    EXPECT_GE(units, 10);
    EXPECT_LE(units, 28);
    EXPECT_TRUE(box->inventory().slot(1).isEmpty());
    // A closed chest cannot be removed, and the block beneath it cannot be dug.
    EXPECT_FALSE(box->isRemovable());
    EXPECT_FALSE(removeDecorationAt(*world, px(10), px(20)));
    digTile(*world, px(10), px(21), 100);
    EXPECT_EQ(at(10, 21).frontId, 6) << "the block under a closed chest stays";

    // The same seed fills the same way.
    Chest* twin = placeChest(chest, 20);
    Chest* third = placeChest(chest, 30);
    // Reseeding the generator with the same value before each fill makes the two fills draw the
    // same sequence.
    amb::srand(5);
    twin->use(2);
    amb::srand(5);
    third->use(2);
    EXPECT_EQ(contents(*twin), contents(*third));
}

TEST_F(Chests, EntriesAreTakenInProportionToTheirChances)
{
    // Weights 3 and 1, one unit per add, so about 3 of every 4 units should be dirt.
    const unsigned chest = chestOf({{{3.f, dirtItem, 1, 1}}, {{1.f, woodItem, 1, 1}}});
    int dirt = 0, wood = 0;
    for (int i = 0; i < 200; ++i) {
        Chest* box = placeChest(chest, 10);
        box->use(2);
        const auto units = contents(*box);
        const int total = (units.count(dirtItem.index) ? units.at(dirtItem.index) : 0) +
            (units.count(woodItem.index) ? units.at(woodItem.index) : 0);
        // With single-unit entries the total equals the number of adds, which is always 5 to 7.
        ASSERT_GE(total, 5);
        ASSERT_LE(total, 7);
        dirt += units.count(dirtItem.index) ? units.at(dirtItem.index) : 0;
        wood += units.count(woodItem.index) ? units.at(woodItem.index) : 0;
        context->clear();
        // Clears the objects and the footprint tiles, so the next chest can be placed on column 10
        // again.
        at(10, 20).frontId = at(11, 20).frontId = 0;
    }
    // About 1200 units over 200 fills; 0.04 leaves room for random spread around 0.75.
    EXPECT_NEAR(static_cast<double>(dirt) / (dirt + wood), 0.75, 0.04);
}

TEST_F(Chests, ALootTableThatNamesNothingLeavesTheChestEmpty)
{
    const unsigned none = chestOf({});
    const unsigned zero = chestOf({{{0.f, dirtItem, 1, 1}}});
    // One default id and one with index 999, neither naming a defined drop list.
    const unsigned unresolved = define("D", 1, 1, [](DecorationDefinition& d) {
        d.chest = true;
        d.chestDrops = {AssetId(), AssetId(AssetCategory::ChestDrop, 999)};
    });
    int column = 10;
    for (unsigned definition : {none, zero, unresolved}) {
        Chest* box = placeChest(definition, column);
        ASSERT_NE(box, nullptr);
        // The fill fails, yet the chest still closes and marks its tile with 3.
        EXPECT_FALSE(box->use(2));
        EXPECT_TRUE(box->inventory().isEmpty());
        EXPECT_FALSE(box->opened());
        EXPECT_EQ(at(column, 20).frontId, 3);
        // 4 columns apart, so the footprints do not overlap.
        column += 4;
    }
}

TEST_F(Chests, TheOpeningCostsItsPriceAndEndsInASpillOfEverything)
{
    const unsigned chest = chestOf({{{1.f, dirtItem, 1, 1}}, {{1.f, woodItem, 1, 1}}});
    Chest* box = placeChest(chest, 10);
    Chest* twin = placeChest(chest, 20);
    box->use(2);
    twin->use(2);
    ASSERT_GE(contents(*box).size(), 1u);
    // Room under the spill point: nothing pushes the items out of a block.
    for (int c = 8; c < 24; ++c)
        at(c, 21).frontId = 0;

    // One soul short of the price of 50. The opening fails, and nothing is charged.
    playerSouls = 49;
    EXPECT_FALSE(box->use(1));
    EXPECT_EQ(playerSouls, 49);
    EXPECT_FALSE(box->opened());
    playerSouls = 50;
    EXPECT_TRUE(box->use(1));
    EXPECT_EQ(playerSouls, 0);
    EXPECT_TRUE(box->opened());
    // After opening, the tile under the chest changes from 3 to 2.
    EXPECT_EQ(at(10, 20).frontId, 2) << "the block under it can be dug again";
    EXPECT_FALSE(box->use(1)) << "already open";

    const auto before = contents(*box);
    int frames = 0;
    // Steps until the first dropped item appears. The spill happens only once the animation
    // reaches frame 3.
    while (context->instanceNumber(ObjectType::DroppedItem) == 0 && frames < 100) {
        box->step(1);
        ++frames;
    }
    EXPECT_EQ(frames, 15) << "0.2 a frame up to frame 3";
    EXPECT_EQ(box->animation(), 3.f);
    EXPECT_TRUE(box->inventory().isEmpty());
    EXPECT_TRUE(box->isRemovable());
    std::map<std::uint16_t, int> spilled;
    std::vector<float> speeds;
    for (amb::ObjectBase* o : context->instances(ObjectType::DroppedItem)) {
        auto* item = dynamic_cast<DroppedItem*>(o);
        spilled[item->item().id().index] += item->item().count();
        speeds.push_back(item->vx);
    }
    // Everything in the chest leaves as drops, with the same units per item.
    EXPECT_EQ(spilled, before);
    // The Park and Miller sequence from seed 1: 16807, then 282475249.
    ASSERT_GE(speeds.size(), 1u);
    // Sequence value minus one, divided by 2^31, spread over -2..2: the first speed is just above
    // -2.
    EXPECT_FLOAT_EQ(speeds[0], -2.f + 4.f * 16806.f / 2147483648.f);
    if (speeds.size() > 1) {
        EXPECT_FLOAT_EQ(speeds[1], static_cast<float>(-2.0 + 4.0 * 282475248.0 / 2147483648.0));
    }

    // A second chest spills with the same speeds.
    playerSouls = 50;
    twin->use(1);
    // Removes the first chest's drops, so index 0 below belongs to the twin.
    context->clear(ObjectType::DroppedItem);
    // 20 steps are more than the 15 the spill needs.
    for (int i = 0; i < 20; ++i)
        twin->step(1);
    ASSERT_GE(context->instanceNumber(ObjectType::DroppedItem), 1);
    // The twin's first drop has the same speed as the first chest's, so earlier draws do not
    // change the spill speeds.
    EXPECT_FLOAT_EQ(dynamic_cast<DroppedItem*>(context->instances(ObjectType::DroppedItem)[0])->vx, speeds[0]);
}

namespace {

struct Doors : WorldObjects {
    void SetUp() override
    {
        WorldObjects::SetUp();
        floor(21);
        // A 1×3 door with 2 frames, placed at column 20 so that it covers rows 18 to 20.
        doorDefinition = define("D", 1, 3, [](DecorationDefinition& d) {
            d.door = true;
            d.frames = 2;
        });
        door = dynamic_cast<Door*>(placeDecoration(*world, px(20), px(18), doorDefinition, false, false));
        ASSERT_NE(door, nullptr);
    }

    bool solid(int column) const
    {
        // True only if all three door rows in the column are solid.
        return world->tileSolid(column, 18) && world->tileSolid(column, 19) && world->tileSolid(column, 20);
    }
    bool passable(int column) const
    {
        // True only if none of the three door rows in the column is solid.
        return !world->tileSolid(column, 18) && !world->tileSolid(column, 19) && !world->tileSolid(column, 20);
    }

    unsigned doorDefinition = 0;
    Door* door = nullptr;
};

} // namespace

TEST_F(Doors, AClosedDoorBlocksAndAnOpenOneLetsThrough)
{
    EXPECT_EQ(at(20, 18).frontId, 2) << "a new door keeps its footprint until used";
    // Argument 2 closes the door. Afterwards it blocks, and its middle tile holds id 5.
    EXPECT_TRUE(door->use(2));
    EXPECT_FALSE(door->isOpen());
    EXPECT_TRUE(solid(20));
    EXPECT_EQ(at(20, 19).frontId, 5);

    // The side switches before each try: a new door tries the left first.
    EXPECT_TRUE(door->use(1));
    EXPECT_TRUE(door->isOpen());
    EXPECT_EQ(door->sideColumn(), 19);
    EXPECT_TRUE(passable(20));
    EXPECT_TRUE(passable(19));
    // The open door marks its side column with id 1, and closing clears it back to 0.
    EXPECT_EQ(at(19, 20).frontId, 1);

    EXPECT_TRUE(door->use(1));
    EXPECT_FALSE(door->isOpen());
    EXPECT_TRUE(solid(20));
    EXPECT_EQ(at(19, 20).frontId, 0);

    // It last opened to the left: the right is tried first now.
    EXPECT_TRUE(door->use(1));
    EXPECT_EQ(door->sideColumn(), 21);
    EXPECT_EQ(at(21, 18).frontId, 1);
}

TEST_F(Doors, ADoorOpensTowardTheFreeSideOrNotAtAll)
{
    door->use(2);
    // Blocks the left side column.
    put(19, 19);
    EXPECT_TRUE(door->use(1));
    EXPECT_EQ(door->sideColumn(), 21) << "blocked on the left";
    door->use(1);

    // Now the right is blocked too. Both tries fail, and since the side flips before each try, it
    // ends back on 21.
    put(21, 20);
    EXPECT_FALSE(door->use(1)) << "blocked on both sides";
    EXPECT_FALSE(door->isOpen());
    EXPECT_EQ(door->sideColumn(), 21) << "the side ends where it started";
    EXPECT_TRUE(solid(20));
    // A failed opening marks nothing on the side column.
    EXPECT_EQ(at(21, 18).frontId, 0);

    // Grass on a side gives way.
    at(19, 19).frontId = 0;
    // A decoration with weak = 1 is the grass that gives way.
    const unsigned grass = define("D", 1, 1, [](DecorationDefinition& d) { d.weak = 1; });
    ASSERT_NE(placeDecoration(*world, px(19), px(20), grass, false, false), nullptr);
    EXPECT_TRUE(door->use(1));
    EXPECT_EQ(door->sideColumn(), 19);
    // The door opens over the grass, which is removed; only the door remains.
    EXPECT_EQ(decorations(), 1);
}

TEST_F(Doors, AnOpenDoorStaysOpenOverSomeoneInTheDoorwayAndFreesItsSideWhenMined)
{
    door->use(2);
    door->use(1);
    amb::Rect box{0, 0, 10, 20};
    // A 10×20 body at x 323, inside the doorway's x range 320 to 336.
    auto* someone = amb::instanceCreate<Dummy>(px(20) + 3, px(19), &box);
    // Closing with argument 1 fails while someone overlaps the doorway, and the door stays open.
    EXPECT_FALSE(door->use(1));
    EXPECT_TRUE(door->isOpen());
    someone->instanceDestroy();
    EXPECT_TRUE(door->use(2)) << "closing for the save looks for no one";
    EXPECT_FALSE(door->isOpen());

    // It last opened to the left, so this opening takes column 21, as checked by the next line.
    door->use(1);
    ASSERT_EQ(at(21, 19).frontId, 1);
    // Removing the door also clears the side column's marks.
    EXPECT_TRUE(removeDecorationAt(*world, px(20), px(19)));
    for (int r = 18; r <= 20; ++r) {
        EXPECT_EQ(at(20, r).frontId, 0);
        EXPECT_EQ(at(21, r).frontId, 0) << "the side column is free again";
    }
}
