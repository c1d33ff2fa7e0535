// The player's screen played with the keyboard and the pointer: items moved between the bar and
// the backpack, a skill bought with souls, Escape closing what is open before it opens the menu,
// F7 hiding the HUD, and "Exit and save" ending the run with files that load again.
#include "gameHarness.h"
#include "saveBlocks.h"

#include "game/game.h"
#include "game/messageLog.h"
#include "game/playerSkills.h"
#include "gui/gameHud.h"
#include "assets_api/assetRegistry.h"
#include "living/decoration.h"
#include "living/inventory.h"
#include "living/worldEditing.h"
#include "terra/world.h"
#include "window/input.h"
#include "window/view.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Window 960 x 540 with the view on it one to one: the bar's cells start at x 315, y 20; the
// backpack's at (281, 130); the skills panel's at (559, 220).
constexpr int barX = 315, barY = 20, packX = 281, packY = 130;

hvtest::HarnessSetup small()
{
    hvtest::HarnessSetup setup;
    setup.makeWorld = hvtest::smallWorld();
    return setup;
}

hvtest::Bytes readFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return hvtest::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Pixels that differ plainly between two pictures inside the rectangle: the sky and the light
// shade the world a little from frame to frame.
int changedIn(const std::vector<hvtest::Pixel>& a, const std::vector<hvtest::Pixel>& b, int x1, int y1, int x2, int y2)
{
    int changed = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x) {
            const hvtest::Pixel& p = a[static_cast<std::size_t>(y) * 960 + x];
            const hvtest::Pixel& q = b[static_cast<std::size_t>(y) * 960 + x];
            changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 48 ? 1 : 0;
        }
    return changed;
}

} // namespace

TEST(PlayerScreenGame, ItemsMoveFromTheBarToTheBackpackByClicks)
{
    hvtest::GameHarness h(small());
    ASSERT_TRUE(h.closeWelcome());
    Game& game = h.app().game();
    const AssetId axe = game.itemsBar().slot(0).id();
    ASSERT_FALSE(axe.isVoid());

    ASSERT_TRUE(h.tap('I'));
    ASSERT_TRUE(game.hud().gui().inventoryShown());
    // The view learns where the pointer is at the end of a frame: the next frame clicks there.
    h.movePointer(barX + 10, barY + 10);
    ASSERT_TRUE(h.frame());
    ASSERT_TRUE(h.click(amb::mb_left));
    EXPECT_EQ(game.hud().gui().cursorItem().id(), axe);
    // Backpack column 2 of row 1: slot 10.
    h.movePointer(packX + 2 * 28 + 10, packY + 28 + 10);
    ASSERT_TRUE(h.frame());
    ASSERT_TRUE(h.click(amb::mb_left));
    ASSERT_TRUE(h.chord({amb::vk_control}, 'S'));

    EXPECT_TRUE(game.itemsBar().slot(0).isEmpty());
    EXPECT_EQ(game.backpack().slot(10).id(), axe);
    EXPECT_TRUE(game.hud().gui().cursorItem().isEmpty());
    // The player file joins the save set with the player; the world files are written.
    EXPECT_EQ(hvtest::readSaveFile(h.play().userdata() / "world.bin").error, "");
}

TEST(PlayerScreenGame, SoulsBuyASkillOnThePanelThatPOpens)
{
    hvtest::GameHarness h(small());
    ASSERT_TRUE(h.closeWelcome());
    playerSouls = 150;
    // Closed panel: a press there buys nothing.
    h.movePointer(559 + 28 + 10, 230);
    ASSERT_TRUE(h.frame());
    ASSERT_TRUE(h.click(amb::mb_left));
    EXPECT_EQ(playerSouls, 150);

    ASSERT_TRUE(h.tap('P'));
    h.movePointer(10, 500);
    ASSERT_TRUE(h.frame());
    const std::vector<hvtest::Pixel> open = h.readWindow();
    h.movePointer(559 + 28 + 10, 230);
    ASSERT_TRUE(h.frame());
    ASSERT_TRUE(h.click(amb::mb_left)); // skill 1, 100 souls
    EXPECT_EQ(playerSouls, 50);
    EXPECT_TRUE(PlayerSkillsGui::instance().isLearned(SkillDash));
    h.movePointer(559 + 56 + 10, 230);
    ASSERT_TRUE(h.frame());
    ASSERT_TRUE(h.click(amb::mb_left)); // skill 2, 200 souls: too few
    EXPECT_EQ(playerSouls, 50);
    EXPECT_FALSE(PlayerSkillsGui::instance().isLearned(SkillThrust));
    // The bought skill's price is no longer drawn under it; skill 3 keeps its own.
    h.movePointer(10, 500);
    ASSERT_TRUE(h.frame());
    const std::vector<hvtest::Pixel> bought = h.readWindow();
    EXPECT_GT(changedIn(open, bought, 555 + 28, 230, 555 + 56, 248), 0);
    EXPECT_EQ(changedIn(open, bought, 555 + 84, 230, 555 + 112, 248), 0);

    ASSERT_TRUE(h.tap('P'));
    EXPECT_FALSE(PlayerSkillsGui::instance().isOpen());
}

TEST(PlayerScreenGame, EscapeOpensTheMenuOnlyWhenNothingElseIsOpenAndF7HidesTheHud)
{
    hvtest::GameHarness h(small());
    ASSERT_TRUE(h.closeWelcome());
    PlayerGui& gui = h.app().game().hud().gui();
    h.movePointer(10, 500);
    ASSERT_TRUE(h.frame());
    const std::vector<hvtest::Pixel> shown = h.readWindow();

    // The backpack's cells: drawn over the world once I shows the inventory.
    const int packArea = 28 * 8 * 28 * 11;
    ASSERT_TRUE(h.tap('I'));
    EXPECT_GT(changedIn(shown, h.readWindow(), packX, packY, packX + 28 * 8, packY + 28 * 11), packArea / 2);
    ASSERT_TRUE(h.tap('P'));
    ASSERT_TRUE(h.tap(amb::vk_escape));
    EXPECT_FALSE(gui.inventoryShown());
    EXPECT_FALSE(PlayerSkillsGui::instance().isOpen());
    EXPECT_FALSE(gui.menuOpen());
    const std::vector<hvtest::Pixel> closed = h.readWindow();
    ASSERT_TRUE(h.tap(amb::vk_escape));
    EXPECT_TRUE(gui.menuOpen());
    // "Exit and save" at the centre, and nothing of the inventory.
    const std::vector<hvtest::Pixel> menu = h.readWindow();
    EXPECT_GT(changedIn(closed, menu, 416, 254, 544, 286), 0);
    EXPECT_LT(changedIn(closed, menu, packX, packY, packX + 28 * 8, packY + 28 * 11), packArea / 20);
    ASSERT_TRUE(h.tap(amb::vk_escape));
    EXPECT_FALSE(gui.menuOpen());

    // Hidden, the bar picture is gone; shown again, it is back.
    ASSERT_TRUE(h.tap(amb::vk_f7));
    EXPECT_FALSE(h.app().game().hud().visible());
    const std::vector<hvtest::Pixel> hidden = h.readWindow();
    EXPECT_GT(changedIn(shown, hidden, barX, barY, barX + 28 * 12, barY + 28), 28 * 12 * 28 / 2);
    ASSERT_TRUE(h.tap(amb::vk_f7));
    EXPECT_LT(changedIn(shown, h.readWindow(), barX, barY, barX + 28 * 12, barY + 28), 28 * 12 * 28 / 20);
}

// Exit and save from the menu: the step reports the end, the main loop stops, and the files it
// wrote make the next start load that world.
TEST(PlayerScreenGame, ExitAndSaveEndsTheRunWithFilesThatLoadAgain)
{
    hvtest::PlayDirectory scratch;
    const fs::path dir = scratch.path() / "saved";
    fs::create_directories(dir);
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        {
            hvtest::HarnessSetup setup;
            setup.makeWorld = hvtest::smallWorld(22, 16);
            hvtest::GameHarness h(setup);
            EXPECT_TRUE(h.closeWelcome());
            // A dirt tile up in the sky: the saved world is the one at exit.
            terra::World& world = h.app().game().world();
            world.tileAt(5, 5).frontId = world.tileAt(5, 41).frontId;
            EXPECT_TRUE(h.tap(amb::vk_escape));
            EXPECT_TRUE(h.app().game().hud().gui().menuOpen());
            EXPECT_FALSE(fs::exists(h.play().userdata() / "world.bin"));
            h.movePointer(480, 270);
            EXPECT_TRUE(h.frame());
            h.buttonDown(amb::mb_left);
            // The press is taken in this frame's interface step; the next step saves and ends.
            EXPECT_TRUE(h.frame());
            EXPECT_FALSE(h.frame()) << "the run ends";
            EXPECT_FALSE(h.frame());
            for (const char* name : {"world.bin", "dico.bin"})
                fs::copy_file(h.play().userdata() / name, dir / name);
        }
        std::fflush(nullptr);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run that exited failed";

    hvtest::HarnessSetup setup;
    setup.userdata = {{"world.bin", readFile(dir / "world.bin")}, {"dico.bin", readFile(dir / "dico.bin")}};
    bool generated = false;
    setup.makeWorld = [&generated](terra::World&, terra::RegionGrid&) { generated = true; };
    hvtest::GameHarness h(setup);
    EXPECT_FALSE(generated) << "the saved world is loaded";
    const terra::World& world = h.app().game().world();
    EXPECT_NE(world.tileAt(5, 41).frontId, 0);
    EXPECT_EQ(world.tileAt(5, 5).frontId, world.tileAt(5, 41).frontId);
}

// A spell table opens the spell editor when the player uses it, never when world generation uses
// what it places on the loading thread, nor from any other thread; its focused name field keeps
// the keys from the rest of the screen.
TEST(PlayerScreenGame, ASpellTableOpensTheEditorOnTheMainThreadOnly)
{
    Decoration* table = nullptr;
    bool openedWhileLoading = true;
    hvtest::HarnessSetup setup;
    setup.makeWorld = [&](terra::World& world, terra::RegionGrid& grid) {
        hvtest::smallWorld()(world, grid);
        table = placeDecoration(world, 10 * 16, 38 * 16, assetIdFromName("hv_deco_spell_table").index, false, false);
        openedWhileLoading = table != nullptr && table->use(2);
    };
    hvtest::GameHarness h(setup);
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(openedWhileLoading);
    ASSERT_TRUE(h.closeWelcome());
    PlayerGui& gui = h.app().game().hud().gui();
    EXPECT_FALSE(gui.spellEditorOpen());

    bool openedElsewhere = true;
    std::thread([&] { openedElsewhere = table->use(1); }).join();
    EXPECT_FALSE(openedElsewhere);
    EXPECT_FALSE(gui.spellEditorOpen());

    // The axe on the pointer, then the editor opened by the table.
    h.movePointer(barX + 10, barY + 10);
    ASSERT_TRUE(h.frame());
    ASSERT_TRUE(h.click(amb::mb_left));
    const AssetId axe = gui.cursorItem().id();
    ASSERT_FALSE(axe.isVoid());
    EXPECT_TRUE(table->use(1));
    EXPECT_TRUE(gui.spellEditorOpen());

    // The name field at (340 + 37, 80 + 37) takes the focus and with it the frame's keys:
    // Delete, I and Escape do nothing else.
    h.movePointer(340 + 37 + 10, 80 + 37 + 2);
    ASSERT_TRUE(h.frame());
    ASSERT_TRUE(h.click(amb::mb_left));
    for (int key : {amb::vk_delete, int('I'), amb::vk_escape})
        ASSERT_TRUE(h.tap(key));
    EXPECT_EQ(gui.cursorItem().id(), axe);
    EXPECT_FALSE(gui.inventoryShown());
    EXPECT_TRUE(gui.spellEditorOpen());
    EXPECT_TRUE(guiHasMouse) << "the editor holds the pointer";

    // Unfocused by a press beside the window: Delete destroys the held axe, Escape closes the
    // editor and opens no menu.
    h.movePointer(940, 520);
    ASSERT_TRUE(h.frame());
    ASSERT_TRUE(h.click(amb::mb_left));
    ASSERT_TRUE(h.tap(amb::vk_delete));
    EXPECT_TRUE(gui.cursorItem().isEmpty());
    ASSERT_TRUE(h.tap(amb::vk_escape));
    EXPECT_FALSE(gui.spellEditorOpen());
    EXPECT_FALSE(gui.menuOpen());
}

// A save that cannot be written does not end the run: the player is told and stays in the game.
TEST(PlayerScreenGame, AnExitWhoseSaveFailsKeepsTheGameRunning)
{
    hvtest::GameHarness h(small());
    ASSERT_TRUE(h.closeWelcome());
    // A folder where the world file goes: the set cannot be renamed into place.
    fs::create_directories(h.play().userdata() / "world.bin" / "taken");
    ASSERT_TRUE(h.tap(amb::vk_escape));
    h.movePointer(480, 270);
    ASSERT_TRUE(h.frame());
    h.buttonDown(amb::mb_left);
    ASSERT_TRUE(h.frame());
    h.buttonUp(amb::mb_left);
    EXPECT_TRUE(h.frames(3)) << "the run goes on";
    PlayerGui& gui = h.app().game().hud().gui();
    EXPECT_FALSE(gui.exitAndSave());
    EXPECT_TRUE(gui.menuOpen());
    const std::vector<std::string>& lines = MessageLog::instance().lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("could not be saved"), std::string::npos) << lines.back();
    EXPECT_TRUE(fs::is_directory(h.play().userdata() / "world.bin" / "taken"));
}
