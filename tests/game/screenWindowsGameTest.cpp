// The player screen's windows against each other: the keys that open one close the others on its
// side of the screen, and of the windows there the one that reads held buttons takes the pointer.
#include "gameHarness.h"

#include "assets_api/assetRegistry.h"
#include "assets_api/decorationDefinition.h"
#include "assets_api/staticContainer.h"
#include "common/playerSkills.h"
#include "game/game.h"
#include "gui/gameHud.h"
#include "gui/playerSkillsPanel.h"
#include "living/decoration.h"
#include "living/worldEditing.h"
#include "terra/world.h"
#include "window/input.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct OpenWindows {
    bool inventory, skills, craft;
};

OpenWindows openWindows(PlayerGui& gui)
{
    return {gui.inventoryShown(), PlayerSkillsPanel::instance().isOpen(), gui.craftWindowOpen()};
}

// Keys pressed together, seen by one frame.
bool pressTogether(hvtest::GameHarness& h, const std::vector<int>& keys)
{
    for (int key : keys)
        h.keyDown(key);
    const bool running = h.frame();
    for (int key : keys)
        h.keyUp(key);
    return running && h.frame();
}

} // namespace

// The skills panel (P) and the player's craft book (O) share the right of the screen: each closes
// the other, and of the two pressed in one frame the book stays. The inventory (I) on the left
// stays through both; Escape closes what is open, and with it a key pressed beside it opens its
// window.
TEST(ScreenWindowsGame, AWindowOpenedByItsKeyClosesTheOthersOnItsSide)
{
    hvtest::HarnessSetup setup;
    setup.makeWorld = hvtest::smallWorld();
    hvtest::GameHarness h(setup);
    ASSERT_TRUE(h.closeWelcome());
    PlayerGui& gui = h.app().game().hud().gui();
    h.movePointer(10, 500);

    struct Step {
        std::vector<int> keys;
        OpenWindows after;
    } steps[] = {
        {{'I'}, {true, false, false}},
        {{'P'}, {true, true, false}},
        {{'O'}, {true, false, true}},
        {{'P'}, {true, true, false}},
        {{'O', 'P'}, {true, false, true}}, // the panel closes, the book opens
        {{'P', 'O'}, {true, false, true}}, // the panel opens and closes the book, which opens again
        {{amb::vk_escape}, {false, false, false}},
        {{'O', 'P'}, {false, false, true}},
        {{amb::vk_escape, 'I'}, {true, false, false}},
    };
    int n = 0;
    for (const Step& step : steps) {
        ASSERT_TRUE(pressTogether(h, step.keys));
        const OpenWindows open = openWindows(gui);
        EXPECT_EQ(open.inventory, step.after.inventory) << "step " << n;
        EXPECT_EQ(open.skills, step.after.skills) << "step " << n;
        EXPECT_EQ(open.craft, step.after.craft) << "step " << n;
        EXPECT_FALSE(gui.menuOpen()) << "step " << n;
        ++n;
    }
}

// A workbench's window over the skills panel takes the presses on the panel's cells, so that
// nothing is bought; once a spell table's editor holds the held buttons, the craft window waits
// under it and the panel beside the editor sells again.
TEST(ScreenWindowsGame, TheCraftWindowTakesThePanelsPressesUntilTheSpellEditorHoldsTheButtons)
{
    Decoration* bench = nullptr;
    Decoration* table = nullptr;
    hvtest::HarnessSetup setup;
    setup.makeWorld = [&](terra::World& world, terra::RegionGrid& grid) {
        hvtest::smallWorld()(world, grid);
        bench = hvtest::workbenchOnTheGround(world, 136);
        table = placeDecoration(world, 10 * 16, 38 * 16, assetIdFromName("hv_deco_spell_table").index, false, false);
    };
    hvtest::GameHarness h(setup);
    ASSERT_NE(bench, nullptr);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(h.closeWelcome());
    PlayerGui& gui = h.app().game().hud().gui();
    playerSouls = 1000;

    ASSERT_TRUE(h.tap('P'));
    ASSERT_TRUE(bench->use(1));
    ASSERT_TRUE(gui.craftWindowOpen());
    ASSERT_TRUE(PlayerSkillsPanel::instance().isOpen());

    // Skill 2's cell, right of the editor's picture and on the craft window's list.
    const struct Case {
        bool editor;
        int souls;
    } cases[] = {{false, 1000}, {true, 800}};
    for (const Case& c : cases) {
        if (c.editor) {
            ASSERT_TRUE(table->use(1));
            ASSERT_TRUE(gui.spellEditorOpen());
        }
        h.movePointer(559 + 56 + 10, 230);
        ASSERT_TRUE(h.frame());
        ASSERT_TRUE(h.click(amb::mb_left));
        EXPECT_EQ(playerSouls, c.souls) << "editor open: " << c.editor;
        EXPECT_EQ(PlayerSkillsGui::instance().isLearned(SkillThrust), c.editor);
        EXPECT_TRUE(gui.craftWindowOpen());
    }
}
