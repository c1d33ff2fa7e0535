// The player's screen and HUD driven frame by frame: the skills panel's cells and prices, the
// order in which Escape closes things before it opens the menu, the menu's "Exit and save" box,
// the backpack's scroll bar, Delete, F7, and presses that the interface keeps from the world.
#include "common/playerSkills.h"
#include "gui/playerSkillsPanel.h"
#include "gui/gameHud.h"
#include "living/inventory.h"
#include "scene/instanceContext.h"

#include "../living/itemFixture.h"
#include "screenInput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>

using namespace itemtest;

namespace {

// The view is scrolled: pointer positions below are view-relative and shifted by it here.
constexpr float viewX = 100, viewY = 50;

class PlayerScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("ALSOFT_DRIVERS", "null", 0);
        resetDefinitions();
        defineStartingTools();
        stone = block("stone");
        // Made again now that the axe is defined.
        bar = Inventory(12);
        resetSkills();
    }
    void TearDown() override
    {
        amb::ioClear();
        amb::inputState::setWheel(0);
        resetSkills();
        resetDefinitions();
    }
    static void resetSkills()
    {
        PlayerSkillsGui& skills = PlayerSkillsGui::instance();
        skills.learned.assign(SkillCount, 0);
        PlayerSkillsPanel::instance().close();
        playerSouls = 0;
        guiHasMouse = false;
    }

    // One frame: the pointer at the view-relative (px, py), these keys and buttons pressed.
    void frame(int px, int py, std::initializer_list<int> keys = {}, std::initializer_list<int> buttons = {})
    {
        screentest::pointerAt(viewX + static_cast<float>(px), viewY + static_cast<float>(py), buttons);
        amb::inputState::setWheel(0);
        for (int key : keys)
            amb::inputState::setKey(static_cast<unsigned long long>(key), true);
        hud.update(view, 1.f);
    }
    void key(int vk) { frame(0, 300, {vk}); }
    PlayerGui& gui() { return hud.gui(); }

    const amb::View view{viewX, viewY, 960, 540};
    Inventory backpack{512}, bar{12}, equipment{20};
    amb::InstanceContext context;
    int targetId = -1;
    GameHud hud{context, &backpack, &bar, &equipment, -1, &targetId};
    AssetId stone;
};

TEST_F(PlayerScreen, SkillCellsEndAtTheirExactEdges)
{
    struct Case {
        int px, py, skill;
    } cases[] = {
        {558, 230, -1}, // panel x + 3
        {559, 230, 0},
        {586, 230, 0},
        {587, 230, 1},
        {754, 230, 6},
        {755, 230, -1},
        {600, 219, -1},
        {600, 220, 1},
        {600, 247, 1},
        {600, 248, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayerSkillsPanel::skillAt(c.px, c.py), c.skill) << c.px << ", " << c.py;
}

TEST_F(PlayerScreen, SoulsBuySkillsOnlyWhenTheyPayForThem)
{
    const int skill1X = 559 + 28 + 10, skill2X = 559 + 56 + 10, cellY = 230;
    playerSouls = 120;
    // Closed panel: a press on a cell buys nothing and stays with the world.
    frame(skill1X, cellY, {}, {amb::mb_left});
    EXPECT_EQ(playerSouls, 120);
    EXPECT_FALSE(guiHasMouse);
    EXPECT_TRUE(amb::mousePressed(amb::mb_left));

    key('P');
    ASSERT_TRUE(PlayerSkillsPanel::instance().isOpen());
    frame(skill2X, cellY, {}, {amb::mb_left});
    EXPECT_EQ(playerSouls, 120) << "200 souls are asked";
    EXPECT_FALSE(PlayerSkillsGui::instance().isLearned(SkillThrust));
    frame(skill1X, cellY, {}, {amb::mb_left});
    EXPECT_EQ(playerSouls, 20);
    EXPECT_TRUE(PlayerSkillsGui::instance().isLearned(SkillDash));
    EXPECT_TRUE(guiHasMouse);
    EXPECT_FALSE(amb::mousePressed(amb::mb_left)) << "the press the panel took does not reach the world";
    // Learned: a second press costs nothing.
    playerSouls = 500;
    frame(skill1X, cellY, {}, {amb::mb_left});
    EXPECT_EQ(playerSouls, 500);

    // A player file cut short left fewer flags: buying still records the skill.
    PlayerSkillsGui::instance().learned = {1};
    frame(559 + 28 * 6 + 3, cellY, {}, {amb::mb_left});
    EXPECT_EQ(playerSouls, 500);
    playerSouls = 600;
    frame(559 + 28 * 6 + 3, cellY, {}, {amb::mb_left});
    EXPECT_EQ(playerSouls, 0);
    EXPECT_TRUE(PlayerSkillsGui::instance().isLearned(SkillDoubleJump));
}

TEST_F(PlayerScreen, EscapeClosesWhatIsOpenBeforeItOpensTheMenu)
{
    key('I');
    key('P');
    ASSERT_TRUE(gui().inventoryShown());
    ASSERT_TRUE(PlayerSkillsPanel::instance().isOpen());
    key(amb::vk_escape);
    EXPECT_FALSE(gui().inventoryShown());
    EXPECT_FALSE(PlayerSkillsPanel::instance().isOpen());
    EXPECT_FALSE(gui().menuOpen());

    ASSERT_TRUE(gui().openSpellEditor());
    key(amb::vk_escape);
    EXPECT_FALSE(gui().spellEditorOpen());
    EXPECT_FALSE(gui().menuOpen());

    key(amb::vk_escape);
    EXPECT_TRUE(gui().menuOpen());
    // The menu holds the screen's input: I does nothing, Escape closes it.
    key('I');
    EXPECT_FALSE(gui().inventoryShown());
    key(amb::vk_escape);
    EXPECT_FALSE(gui().menuOpen());
    EXPECT_FALSE(gui().exitAndSave());
}

TEST_F(PlayerScreen, ExitAndSaveIsChosenInsideTheCentredBoxOnly)
{
    // View 960 x 540: the box is 416..544 by 254..286, edges included.
    struct Case {
        int px, py;
        bool chosen;
    } cases[] = {
        {416, 254, true},
        {544, 286, true},
        {415, 270, false},
        {545, 270, false},
        {480, 253, false},
        {480, 287, false},
    };
    for (const Case& c : cases) {
        key(amb::vk_escape);
        ASSERT_TRUE(gui().menuOpen());
        frame(c.px, c.py, {}, {amb::mb_left});
        EXPECT_EQ(gui().exitAndSave(), c.chosen) << c.px << ", " << c.py;
        EXPECT_FALSE(guiHasMouse);
        gui().cancelExit();
        key(amb::vk_escape);
    }
}

TEST_F(PlayerScreen, BackpackScrollBarArrowsAndTrack)
{
    key('I');
    PlayerInventoryGui& pack = gui().backpackWindow();
    struct Case {
        int px, py, button, from, to;
    } cases[] = {
        {505, 109, amb::mb_left, 20, 0}, // track top
        {514, 268, amb::mb_left, 0, 31}, // track middle
        {510, 428, amb::mb_left, 0, 53}, // track bottom: the last row
        {505, 99, amb::mb_left, 31, 30}, // up arrow
        {514, 108, amb::mb_left, 31, 30},
        {505, 429, amb::mb_left, 31, 32}, // down arrow
        {514, 438, amb::mb_left, 31, 32},
        {505, 99, amb::mb_right, 31, 20}, // right button: a page
        {505, 438, amb::mb_right, 50, 53},
        {505, 268, amb::mb_right, 10, 10}, // the track takes no right press
        {504, 268, amb::mb_left, 10, 10},  // the backpack's last column
        {505, 439, amb::mb_left, 10, 10},
    };
    for (const Case& c : cases) {
        pack.scrollTo(c.from);
        frame(c.px, c.py, {}, {c.button});
        EXPECT_EQ(pack.scrollRow(), c.to) << c.px << ", " << c.py << " button " << c.button;
    }
    // The wheel over the backpack scrolls it.
    pack.scrollTo(10);
    screentest::pointerAt(viewX + 300, viewY + 200);
    amb::inputState::setWheel(2);
    hud.update(view, 1.f);
    EXPECT_EQ(pack.scrollRow(), 8);
}

TEST_F(PlayerScreen, ClicksMoveItemsAndDeleteDestroysTheHeldOne)
{
    // The bar window is at x int(480 - 165) = 315; slot 0 holds the axe.
    const AssetId axe = bar.slot(0).id();
    ASSERT_EQ(axe, assetIdFromName("hv_axe"));
    frame(315 + 5, 30, {}, {amb::mb_left});
    EXPECT_EQ(gui().cursorItem().id(), axe);
    EXPECT_TRUE(bar.slot(0).isEmpty());
    EXPECT_TRUE(guiHasMouse);

    // Hidden backpack: a press where it would be is the world's.
    frame(281 + 5, 130 + 5, {}, {amb::mb_left});
    EXPECT_EQ(gui().cursorItem().id(), axe);
    EXPECT_TRUE(backpack.slot(0).isEmpty());
    EXPECT_FALSE(guiHasMouse);

    // F7 hides the HUD but not its input: the axe goes into the backpack's slot 9.
    key(amb::vk_f7);
    EXPECT_FALSE(hud.visible());
    key('I');
    frame(281 + 28 + 5, 130 + 28 + 5, {}, {amb::mb_left});
    EXPECT_EQ(backpack.slot(9).id(), axe);
    EXPECT_TRUE(gui().cursorItem().isEmpty());

    // Delete with nothing held changes nothing; with a stack held it destroys it.
    backpack.setSlot(0, ItemSlot(stone, 40));
    key(amb::vk_delete);
    EXPECT_EQ(backpack.slot(0).count(), 40);
    frame(281 + 5, 130 + 5, {}, {amb::mb_left});
    ASSERT_EQ(gui().cursorItem().count(), 40);
    key(amb::vk_delete);
    EXPECT_TRUE(gui().cursorItem().isEmpty());
    EXPECT_TRUE(backpack.slot(0).isEmpty());
    EXPECT_EQ(backpack.slot(9).id(), axe);
}

} // namespace
