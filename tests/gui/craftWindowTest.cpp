// The craft window over real inventories: ingredients taken from the bar first, the cursor item's
// stacking and limit, the pointer's rows and edges, scrolling, lists that shrink, and books that
// are empty or missing.
#include "assets_api/craftDefinition.h"
#include "common/playerSkills.h"
#include "gui/craftWindow.h"
#include "living/inventory.h"
#include "living/itemSlot.h"

#include "../living/itemFixture.h"
#include "screenInput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace itemtest;
using screentest::pointerAt;
using screentest::pressAt;

namespace {

// Every button down this frame and the frame before: held, not pressed.
void holdAt(float x, float y, int button)
{
    amb::ioClear();
    amb::inputState::setButton(button, true);
    amb::inputState::storePrevious();
    amb::inputState::setButton(button, true);
    amb::View::m_mouse_x = x;
    amb::View::m_mouse_y = y;
}

void wheelAt(float x, float y, int steps)
{
    pointerAt(x, y);
    amb::inputState::setWheel(steps);
}

class Crafting : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("ALSOFT_DRIVERS", "null", 0);
        resetDefinitions();
        sword("hv_axe");
        sword("hv_pickaxe_tin");
        stone = block("stone");
        planks = drop("planks");
        blade = sword("blade");
        guiHasMouse = false;
        // The bar starts with the axe and the pickaxe, which no recipe here uses.
        bar = Inventory(12);
    }
    void TearDown() override
    {
        resetDefinitions();
        amb::ioClear();
        amb::inputState::setWheel(0);
    }

    // A book of one recipe per product, each with the variants given.
    int book(const std::vector<CraftDefinition::Recipe>& recipes)
    {
        CraftDefinition d;
        d.name = "bench" + std::to_string(StaticContainer<CraftDefinition>::_elements.size());
        d.recipes = recipes;
        StaticContainer<CraftDefinition>::_elements.push_back(d);
        return static_cast<int>(StaticContainer<CraftDefinition>::_elements.size() - 1);
    }
    // n recipes, each making one plank from i + 1 stone (i = 0..n-1).
    int stoneLadder(int n)
    {
        std::vector<CraftDefinition::Recipe> recipes;
        for (int i = 0; i < n; ++i)
            recipes.push_back({planks, {{1, {{stone, i + 1}}}}});
        return book(recipes);
    }
    CraftWindow window(int station) { return CraftWindow(&backpack, &bar, &cursor, 560, 128, station); }

    // The window at (560, 128) in a scrolled view: its origin is (660, 178) in view coordinates.
    const amb::View view{100, 50, 1000, 700};
    const float ox = 660, oy = 178;
    Inventory backpack{512};
    Inventory bar{12};
    ItemSlot cursor;
    AssetId stone, planks, blade;
};

} // namespace

TEST_F(Crafting, IngredientsSplitBetweenBarAndBackpackAreTakenFromTheBarFirst)
{
    // Needs 3 stone and 1 plank; a second variant needs 50 stone and is not listed.
    const int station = book({{blade, {{1, {{stone, 3}, {planks, 1}}}, {1, {{stone, 50}}}}}});
    bar.setSlot(3, ItemSlot(stone, 2));
    backpack.setSlot(0, ItemSlot(stone, 1));
    backpack.setSlot(7, ItemSlot(stone, 4));
    backpack.setSlot(9, ItemSlot(planks, 1));
    CraftWindow w = window(station);
    EXPECT_EQ(w.count(), 1);

    ASSERT_TRUE(w.craft(0));
    EXPECT_EQ(cursor.id(), blade);
    EXPECT_EQ(cursor.count(), 1);
    EXPECT_EQ(bar.count(stone), 0);
    EXPECT_EQ(backpack.count(stone), 4) << "2 from the bar, then 1 from the backpack";
    EXPECT_EQ(backpack.count(planks), 0);
    // Nothing left for a second blade; and the sword on the pointer would refuse it anyway.
    EXPECT_EQ(w.countCraftable(), 0);
    EXPECT_FALSE(w.craft(0));
}

TEST_F(Crafting, TheCursorItemDecidesWhetherAndHowTheProductLands)
{
    const int planksFromStone = book({{planks, {{4, {{stone, 1}}}}}});
    const int swordFromStone = book({{blade, {{1, {{stone, 1}}}}}});
    const int tooMany = book({{planks, {{ItemSlot::stackLimit + 1, {{stone, 1}}}}}});
    struct Case {
        const char* name;
        int station;
        ItemSlot before;
        bool made;
        ItemSlot after;
    } cases[] = {
        {"empty pointer", planksFromStone, ItemSlot(), true, ItemSlot(planks, 4)},
        {"same stack", planksFromStone, ItemSlot(planks, 5), true, ItemSlot(planks, 9)},
        {"fills the stack exactly", planksFromStone, ItemSlot(planks, 9995), true, ItemSlot(planks, 9999)},
        {"would pass the stack limit", planksFromStone, ItemSlot(planks, 9996), false, ItemSlot(planks, 9996)},
        {"another item", planksFromStone, ItemSlot(stone, 2), false, ItemSlot(stone, 2)},
        {"a sword never stacks, even the same one", swordFromStone, ItemSlot(blade, 1), false, ItemSlot(blade, 1)},
        {"a variant larger than a stack", tooMany, ItemSlot(), false, ItemSlot()},
    };
    for (const Case& c : cases) {
        backpack.setSlot(0, ItemSlot(stone, 10));
        cursor = c.before;
        CraftWindow w = window(c.station);
        EXPECT_EQ(w.craft(0), c.made) << c.name;
        EXPECT_EQ(cursor.id(), c.after.id()) << c.name;
        EXPECT_EQ(cursor.count(), c.after.count()) << c.name;
        EXPECT_EQ(backpack.count(stone), c.made ? 9 : 10) << c.name << ": ingredients spent only on a craft";
    }
}

TEST_F(Crafting, ClicksCraftOnTheProductColumnsListedRowsOnly)
{
    // Variants of 1 and 2 stone are listed with 2 stone carried; the one of 3 is not.
    const int station = stoneLadder(3);
    struct Case {
        const char* name;
        float dx, dy;
        int crafted; // stone spent, 0 for nothing
    } cases[] = {
        {"row 0, left edge", 0, 0, 1},
        {"row 1, right edge of the column", 24, 28 + 14, 2},
        {"right of the product column", 25, 14, 0},
        {"left of the window", -1, 14, 0},
        {"above the window", 10, -1, 0},
        {"row 2, below the last listed variant", 10, 2 * 28 + 5, 0},
        {"the list's bottom edge pixel", 10, 28 * 11, 0},
    };
    for (const Case& c : cases) {
        backpack.setSlot(0, ItemSlot(stone, 2));
        cursor.clear();
        CraftWindow w = window(station);
        pressAt(ox + c.dx, oy + c.dy);
        EXPECT_TRUE(w.update(view, 1.f));
        EXPECT_EQ(backpack.count(stone), 2 - c.crafted) << c.name;
        EXPECT_EQ(cursor.count(), c.crafted ? 1 : 0) << c.name;
    }
}

TEST_F(Crafting, TheRightButtonHeldCraftsEveryFrameWhileTheLeftOneCraftsOncePerPress)
{
    const int station = book({{planks, {{2, {{stone, 1}}}}}});
    backpack.setSlot(5, ItemSlot(stone, 3));
    CraftWindow w = window(station);

    holdAt(ox + 5, oy + 5, amb::mb_left);
    w.update(view, 1.f);
    EXPECT_EQ(cursor.count(), 0) << "a held left button is no click";

    for (int frame = 0; frame < 5; ++frame) {
        holdAt(ox + 5, oy + 5, amb::mb_right);
        w.update(view, 1.f);
    }
    EXPECT_EQ(cursor.count(), 6) << "three crafts, then the variant is no longer listed";
    EXPECT_EQ(backpack.count(stone), 0);
    EXPECT_EQ(w.count(), 0);
}

TEST_F(Crafting, TheWheelAndArrowsScrollOnlyALongListAndAShrinkingListShowsItsLastPage)
{
    CraftWindow longList = window(stoneLadder(15));
    CraftWindow shortList = window(stoneLadder(8));
    backpack.setSlot(0, ItemSlot(stone, 100));
    ASSERT_EQ(longList.countCraftable(), 15);
    ASSERT_EQ(shortList.countCraftable(), 8);

    for (auto [steps, row] : {std::pair{-3, 3}, {-3, 4}, {1, 3}, {9, 0}, {-1, 1}}) {
        wheelAt(ox + 100, oy + 100, steps);
        longList.update(view, 1.f);
        shortList.update(view, 1.f);
        EXPECT_EQ(longList.scrollRow(), row) << steps;
        EXPECT_EQ(shortList.scrollRow(), 0) << steps;
    }
    amb::inputState::setWheel(0);
    // The arrows, relative to the window's picture at (-5, -21), where they meet the list: down
    // one, up one, down a page.
    const float arrowX = ox - 5 + 260;
    pressAt(arrowX, oy - 21 + 320);
    longList.update(view, 1.f);
    EXPECT_EQ(longList.scrollRow(), 2);
    pressAt(arrowX, oy - 21 + 24);
    longList.update(view, 1.f);
    EXPECT_EQ(longList.scrollRow(), 1);
    pressAt(arrowX, oy - 21 + 320, amb::mb_right);
    longList.update(view, 1.f);
    EXPECT_EQ(longList.scrollRow(), 4);

    // Scrolled to row 4, the stone runs down to 9: the nine variants left fit one page, which
    // starts at the first of them, and row 0 crafts the one-stone plank.
    backpack.setSlot(0, ItemSlot(stone, 9));
    EXPECT_EQ(longList.countCraftable(), 9);
    EXPECT_EQ(longList.scrollRow(), 0);
    ASSERT_TRUE(longList.craft(0));
    EXPECT_EQ(backpack.count(stone), 8);
    // Down to 12 stone from 15 variants scrolled to row 4: the last page, rows 1 to 11.
    backpack.setSlot(0, ItemSlot(stone, 12));
    longList.scrollTo(4);
    EXPECT_EQ(longList.scrollRow(), 1);
    EXPECT_EQ(longList.count(), 12);
}

TEST_F(Crafting, EmptyOrMissingRecipeBooksListNothingAndCraftNothing)
{
    backpack.setSlot(0, ItemSlot(stone, 50));
    const int empty = book({});
    const int noVariants = book({{planks, {}}});
    for (int station : {empty, noVariants, -1, 99}) {
        CraftWindow w = window(station);
        EXPECT_EQ(w.count(), 0) << station;
        for (int row : {-1, 0, 10, 11})
            EXPECT_FALSE(w.craft(row)) << station;
        wheelAt(ox + 10, oy + 10, -2);
        EXPECT_TRUE(w.update(view, 1.f));
        pressAt(ox + 5, oy + 5);
        amb::inputState::setWheel(0);
        EXPECT_TRUE(w.update(view, 1.f));
        EXPECT_EQ(w.scrollRow(), 0);
        EXPECT_TRUE(cursor.isEmpty());
    }
    // A variant without ingredients is always craftable.
    CraftWindow free = window(book({{planks, {{3, {}}}}}));
    EXPECT_EQ(free.count(), 1);
    EXPECT_TRUE(free.craft(0));
    EXPECT_EQ(cursor.count(), 3);
}

TEST_F(Crafting, AStationInTheWorldIsInReachWithin80PixelsOfTheViewCentre)
{
    const int station = book({});
    // The view's centre is (600, 400).
    EXPECT_TRUE(window(station).inReach(view));
    struct Case {
        int x, y;
        bool reach;
    } cases[] = {{600, 400, true}, {680, 400, true}, {681, 400, false}, {600, 320, true}, {648, 464, true},
        {649, 464, false}, {-100000, 400, false}};
    for (const Case& c : cases) {
        CraftWindow w(&backpack, &bar, &cursor, 560, 128, station, c.x, c.y);
        EXPECT_EQ(w.inReach(view), c.reach) << c.x << ", " << c.y;
        pointerAt(0, 0);
        EXPECT_EQ(w.update(view, 1.f), c.reach) << c.x << ", " << c.y;
    }
}
