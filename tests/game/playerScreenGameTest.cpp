// The player's screen played with the keyboard and the pointer: items moved between the bar and
// the backpack, a skill bought with souls, both read back from the saved player file, the
// portrait, crafting with O and at a station, Escape closing what is open before it opens the
// menu, F7 hiding the HUD, and "Exit and save" ending the run with files that load again.
#include "gameHarness.h"
#include "saveBlocks.h"

#include "game/game.h"
#include "common/messageLog.h"
#include "common/playerSkills.h"
#include "gui/craftWindow.h"
#include "gui/gameHud.h"
#include "gui/playerSkillsPanel.h"
#include "assets_api/assetRegistry.h"
#include "assets_api/decorationDefinition.h"
#include "assets_api/staticContainer.h"
#include "living/character.h"
#include "living/decoration.h"
#include "living/inventory.h"
#include "living/worldEditing.h"
#include "terra/world.h"
#include "window/input.h"
#include "window/view.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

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

// Pixels that differ plainly between two pictures inside the rectangle: the sky and the light
// shade the world a little from frame to frame. A threshold of 0 counts every difference.
int changedIn(const std::vector<hvtest::Pixel>& a, const std::vector<hvtest::Pixel>& b, int x1, int y1, int x2, int y2,
    int threshold = 48)
{
    int changed = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x) {
            const hvtest::Pixel& p = a[static_cast<std::size_t>(y) * 960 + x];
            const hvtest::Pixel& q = b[static_cast<std::size_t>(y) * 960 + x];
            changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > threshold ? 1 : 0;
        }
    return changed;
}

struct SavedSlot {
    AssetId id;
    std::int32_t count = 0;
};

// One inventory of a saved player file: "INV0" the backpack, "INV1" the bar, "INV2" the
// equipment. The items these cases save carry no spell list.
std::vector<SavedSlot> savedInventory(const fs::path& file, const char* tag)
{
    const hvtest::SaveBlocks saved = hvtest::readSaveFile(file);
    EXPECT_EQ(saved.error, "") << file;
    std::vector<SavedSlot> slots;
    const hvtest::SaveBlock* block = saved.find(tag);
    if (block == nullptr) {
        ADD_FAILURE() << "no " << tag << " in " << file;
        return slots;
    }
    hvtest::PayloadReader in(block->payload);
    const std::uint32_t n = in.u32();
    for (std::uint32_t i = 0; i < n && !in.failed(); ++i) {
        const std::uint32_t packed = in.u32();
        const std::int32_t count = in.i32();
        EXPECT_EQ(in.u32(), 0u) << tag << " slot " << i << ": no spell list";
        slots.push_back(
            {AssetId(static_cast<std::uint16_t>(packed >> 16), static_cast<std::uint16_t>(packed & 0xFFFF)), count});
    }
    EXPECT_TRUE(in.atEnd()) << tag;
    return slots;
}

// The saved player's souls and learned skills.
struct SavedProgress {
    std::int32_t souls = -1;
    std::vector<std::uint8_t> learned;
};

SavedProgress savedProgress(const fs::path& file)
{
    const hvtest::SaveBlocks saved = hvtest::readSaveFile(file);
    SavedProgress out;
    const hvtest::SaveBlock* stat = saved.find("STAT");
    const hvtest::SaveBlock* skills = saved.find("SKIL");
    if (stat == nullptr || skills == nullptr) {
        ADD_FAILURE() << "no STAT or SKIL in " << file;
        return out;
    }
    hvtest::PayloadReader values(stat->payload);
    values.i32();
    values.i32();
    out.souls = values.i32();
    hvtest::PayloadReader learned(skills->payload);
    for (std::uint32_t n = learned.u32(); n > 0 && !learned.failed(); --n)
        out.learned.push_back(learned.u8());
    return out;
}

bool sameItem(const SavedSlot& slot, const char* name, int count)
{
    return slot.id == assetIdFromName(name) && slot.count == count;
}

// Moves the pointer and lets a frame pass: the view learns where it is at the end of a frame.
bool pointAt(hvtest::GameHarness& h, int x, int y)
{
    h.movePointer(x, y);
    return h.frame();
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
    ASSERT_TRUE(h.save());

    EXPECT_TRUE(game.itemsBar().slot(0).isEmpty());
    EXPECT_EQ(game.backpack().slot(10).id(), axe);
    EXPECT_TRUE(game.hud().gui().cursorItem().isEmpty());
    // The saved inventories show the move.
    const fs::path saved = h.play().userdata() / "player.bin";
    const std::vector<SavedSlot> bar = savedInventory(saved, "INV1"), pack = savedInventory(saved, "INV0");
    ASSERT_EQ(bar.size(), 12u);
    ASSERT_EQ(pack.size(), 512u);
    EXPECT_EQ(bar[0].count, 0) << "the primary hand is saved empty";
    EXPECT_EQ(pack[10].id, axe);
    EXPECT_EQ(pack[10].count, 1);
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
    EXPECT_FALSE(PlayerSkillsPanel::instance().isOpen());

    // The saved player keeps the skill and the souls left.
    ASSERT_TRUE(h.save());
    const SavedProgress saved = savedProgress(h.play().userdata() / "player.bin");
    EXPECT_EQ(saved.souls, 50);
    ASSERT_EQ(saved.learned.size(), static_cast<std::size_t>(SkillCount));
    EXPECT_EQ(saved.learned[SkillDash], 1);
    EXPECT_EQ(saved.learned[SkillThrust], 0);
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
    EXPECT_FALSE(PlayerSkillsPanel::instance().isOpen());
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

// Exit and save from the menu: the step reports the end, the main loop stops, and the three files
// it wrote make the next start load that world, the player's inventories, souls and skills.
TEST(PlayerScreenGame, ExitAndSaveEndsTheRunWithFilesThatLoadAgain)
{
    hvtest::PlayDirectory scratch;
    const fs::path dir = scratch.path() / "saved";
    fs::create_directories(dir);
    const char* const files[] = {"world.bin", "dico.bin", "player.bin"};
    EXPECT_TRUE(hvtest::inChildProcess([&] {
        hvtest::GameHarness h(hvtest::savedWorldSetup());
        EXPECT_TRUE(h.closeWelcome());
        Game& game = h.app().game();
        // A dirt tile up in the sky: the saved world is the one at exit.
        terra::World& world = game.world();
        world.tileAt(5, 5).frontId = world.tileAt(5, 41).frontId;
        game.backpack().setSlot(42, ItemSlot(assetIdFromName("hv_block_planks"), 7));
        game.equipment().setSlot(4, ItemSlot(assetIdFromName("hv_armor_head_iron"), 1));
        playerSouls = 77;
        PlayerSkillsGui::instance().learned[SkillDash] = 1;
        EXPECT_TRUE(h.tap(amb::vk_escape));
        EXPECT_TRUE(game.hud().gui().menuOpen());
        EXPECT_FALSE(fs::exists(h.play().userdata() / "world.bin"));
        EXPECT_TRUE(pointAt(h, 480, 270));
        h.buttonDown(amb::mb_left);
        // The press is taken in this frame's interface step; the next step hands the save to the
        // worker, and the first step after it was written ends the run.
        EXPECT_TRUE(h.frame());
        EXPECT_TRUE(h.frame());
        game.finishSave();
        EXPECT_FALSE(h.frame()) << "the run ends";
        EXPECT_FALSE(h.frame());
        for (const char* name : files) {
            const fs::path written = h.play().userdata() / name;
            EXPECT_TRUE(fs::exists(written)) << name;
            if (fs::exists(written))
                fs::copy_file(written, dir / name);
        }
    })) << "the run that exited failed";

    hvtest::HarnessSetup setup;
    for (const char* name : files)
        setup.userdata[name] = hvtest::readFileBytes(dir / name);
    bool generated = false;
    setup.makeWorld = [&generated](terra::World&, terra::RegionGrid&) { generated = true; };
    hvtest::GameHarness h(setup);
    EXPECT_FALSE(generated) << "the saved world is loaded";
    ASSERT_TRUE(h.closeWelcome());
    Game& game = h.app().game();
    const terra::World& world = game.world();
    EXPECT_NE(world.tileAt(5, 41).frontId, 0);
    EXPECT_EQ(world.tileAt(5, 5).frontId, world.tileAt(5, 41).frontId);
    EXPECT_EQ(game.backpack().slot(42).id(), assetIdFromName("hv_block_planks"));
    EXPECT_EQ(game.backpack().slot(42).count(), 7);
    EXPECT_EQ(game.equipment().slot(4).id(), assetIdFromName("hv_armor_head_iron"));
    EXPECT_EQ(game.itemsBar().slot(0).id(), assetIdFromName("hv_axe"));
    EXPECT_EQ(playerSouls, 77);
    EXPECT_TRUE(PlayerSkillsGui::instance().isLearned(SkillDash));
    EXPECT_FALSE(PlayerSkillsGui::instance().isLearned(SkillRun));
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
    // A folder where the world file goes, made while the set is written (one there before would
    // be kept aside first): the set cannot be renamed into place.
    const fs::path taken = h.play().userdata() / "world.bin" / "taken";
    h.app().game().setBeforeSaveWrite([taken] { fs::create_directories(taken); });
    ASSERT_TRUE(h.tap(amb::vk_escape));
    h.movePointer(480, 270);
    ASSERT_TRUE(h.frame());
    h.buttonDown(amb::mb_left);
    ASSERT_TRUE(h.frame());
    h.buttonUp(amb::mb_left);
    // This step hands the save to the worker; its failure is told once it is collected.
    ASSERT_TRUE(h.frame());
    h.app().game().finishSave();
    EXPECT_TRUE(h.frames(3)) << "the run goes on";
    PlayerGui& gui = h.app().game().hud().gui();
    EXPECT_FALSE(gui.exitAndSave());
    EXPECT_TRUE(gui.menuOpen());
    const std::vector<std::string>& lines = MessageLog::instance().lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("could not be saved"), std::string::npos) << lines.back();
    EXPECT_TRUE(fs::is_directory(taken));
}

// The inventory shows the player as its portrait, feet at (108, 207): in the armour it shows,
// without its weapon, standing still whatever the player does; nothing there without a player.
TEST(PlayerScreenGame, TheInventoryShowsThePlayersPortrait)
{
    hvtest::GameHarness h(small());
    ASSERT_TRUE(h.closeWelcome());
    Game& game = h.app().game();
    PlayerGui& gui = game.hud().gui();
    Character* p = game.player();
    ASSERT_NE(p, nullptr);
    h.movePointer(940, 520);
    ASSERT_TRUE(h.tap('I'));
    const auto portrait = [](const std::vector<hvtest::Pixel>& a, const std::vector<hvtest::Pixel>& b) {
        return changedIn(a, b, 78, 140, 138, 212, 0);
    };
    const std::vector<hvtest::Pixel> doll = h.drawPasses();
    const int id = gui.playerId();
    gui.setPlayerId(-1);
    const std::vector<hvtest::Pixel> none = h.drawPasses();
    gui.setPlayerId(id);
    EXPECT_GT(portrait(doll, none), 150) << "head, arms, body and legs";
    EXPECT_EQ(changedIn(doll, none, 0, 100, 960, 540, 0), portrait(doll, none)) << "nothing else of the screen";

    // The helmet shown changes the head, 30 pixels above the feet, and nothing below it.
    game.equipment().setSlot(7, ItemSlot(assetIdFromName("hv_armor_head_frost"), 1));
    const std::vector<hvtest::Pixel> helmet = h.drawPasses();
    const int head = changedIn(doll, helmet, 88, 145, 128, 195, 0);
    EXPECT_GT(head, 20);
    EXPECT_EQ(portrait(doll, helmet), head);
    game.equipment().setSlot(7, ItemSlot());

    // A sword in hand, a running swing, the other way: the portrait stays as it was.
    game.itemsBar().setSlot(0, ItemSlot(assetIdFromName("hv_sword_iron"), 1));
    p->m_renderer.m_pose = 3;
    p->m_renderer.m_poseClock = 2.5f;
    p->m_renderer.m_attack = 2;
    p->m_renderer.m_attackClock = 2.5f;
    p->facing = p->facing != 0 ? 0 : 1;
    EXPECT_EQ(portrait(doll, h.drawPasses()), 0);

    ASSERT_TRUE(h.tap('I'));
    EXPECT_GT(portrait(doll, h.drawPasses()), 150) << "hidden with the inventory";
}

// O opens the player's own book; a product clicked is crafted onto the pointer from ingredients
// split between the bar and the backpack, the bar's first; put down in the backpack and saved
// with Ctrl+S, the player file shows it and the ingredients gone.
TEST(PlayerScreenGame, OOpensTheCraftWindowWhereAClickedProductIsCraftedAndThenSaved)
{
    hvtest::GameHarness h(small());
    ASSERT_TRUE(h.closeWelcome());
    Game& game = h.app().game();
    PlayerGui& gui = game.hud().gui();
    const AssetId planks = assetIdFromName("hv_block_planks"), bench = assetIdFromName("hv_deco_workbench");
    game.itemsBar().setSlot(3, ItemSlot(planks, 4));
    game.backpack().setSlot(20, ItemSlot(planks, 7));

    ASSERT_TRUE(h.tap('O'));
    ASSERT_NE(gui.craftWindow(), nullptr);
    EXPECT_EQ(gui.craftWindow()->station(), static_cast<int>(assetIdFromName("hv_craft_default").index));
    // Eleven planks make the workbench (10), the platform (1) and the wooden sword (8), in that order.
    EXPECT_EQ(gui.craftWindow()->count(), 3);
    ASSERT_TRUE(pointAt(h, 560 + 10, 128 + 10));
    ASSERT_TRUE(h.click(amb::mb_left));
    EXPECT_EQ(gui.cursorItem().id(), bench);
    EXPECT_EQ(gui.cursorItem().count(), 1);
    EXPECT_TRUE(game.itemsBar().slot(3).isEmpty()) << "the bar's planks are taken first";
    EXPECT_EQ(game.backpack().slot(20).count(), 1);

    ASSERT_TRUE(h.tap('I'));
    ASSERT_TRUE(pointAt(h, packX + 10, packY + 10));
    ASSERT_TRUE(h.click(amb::mb_left));
    EXPECT_TRUE(gui.cursorItem().isEmpty());
    ASSERT_TRUE(h.tap('O'));
    EXPECT_FALSE(gui.craftWindowOpen());
    ASSERT_TRUE(h.save());
    const fs::path saved = h.play().userdata() / "player.bin";
    const std::vector<SavedSlot> bar = savedInventory(saved, "INV1"), pack = savedInventory(saved, "INV0");
    ASSERT_EQ(bar.size(), 12u);
    ASSERT_EQ(pack.size(), 512u);
    EXPECT_EQ(bar[3].count, 0);
    EXPECT_TRUE(sameItem(pack[0], "hv_deco_workbench", 1));
    EXPECT_TRUE(sameItem(pack[20], "hv_block_planks", 1));
}

// A workbench beside the player: R with the pointer on it opens its book and leaves the inventory
// and the skills panel open; Escape closes all three at once and opens no menu. Opened again,
// the window stays for a few steps and closes once the walk has taken the bench out of the view.
TEST(PlayerScreenGame, AStationOpensItsWindowWithRAndWalkingAwayClosesIt)
{
    Decoration* bench = nullptr;
    hvtest::HarnessSetup setup;
    setup.makeWorld = [&](terra::World& world, terra::RegionGrid& grid) {
        hvtest::smallWorld()(world, grid);
        // A little left of where the player appears (column 140).
        bench = hvtest::workbenchOnTheGround(world, 136);
    };
    hvtest::GameHarness h(setup);
    ASSERT_NE(bench, nullptr);
    ASSERT_TRUE(h.closeWelcome());
    PlayerGui& gui = h.app().game().hud().gui();
    const amb::View& view = h.app().view();
    const auto useBench = [&] {
        const DecorationDefinition& d = bench->def();
        h.movePointer(static_cast<int>(bench->position.x + 8.f * d.width - view.x()),
            static_cast<int>(bench->position.y + 8.f * d.height - view.y()));
        return h.frame() && h.tap('R');
    };

    ASSERT_TRUE(h.tap('I'));
    ASSERT_TRUE(h.tap('P'));
    ASSERT_TRUE(useBench());
    ASSERT_NE(gui.craftWindow(), nullptr);
    EXPECT_EQ(gui.craftWindow()->station(), static_cast<int>(assetIdFromName("hv_craft_workbench").index));
    EXPECT_TRUE(gui.inventoryShown());
    EXPECT_TRUE(PlayerSkillsPanel::instance().isOpen());
    ASSERT_TRUE(h.tap(amb::vk_escape));
    EXPECT_FALSE(gui.craftWindowOpen());
    EXPECT_FALSE(gui.inventoryShown());
    EXPECT_FALSE(PlayerSkillsPanel::instance().isOpen());
    EXPECT_FALSE(gui.menuOpen());

    ASSERT_TRUE(useBench());
    ASSERT_TRUE(gui.craftWindowOpen());
    // Facing the way it walks: backward steps are slower.
    h.movePointer(900, 300);
    ASSERT_TRUE(h.hold('D', 20));
    EXPECT_TRUE(gui.craftWindowOpen()) << "the bench is still in sight";
    ASSERT_TRUE(h.hold('D', 200));
    EXPECT_GT(view.x(), bench->position.x + 16.f * bench->def().width) << "walked past the view's width";
    EXPECT_FALSE(gui.craftWindowOpen());
    EXPECT_FALSE(gui.menuOpen());
}
