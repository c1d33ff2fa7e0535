// Items the player holds without an inventory slot for them: the stack on the pointer is saved by
// Ctrl+S (a copy, the pointer keeps it) and put away by "Exit and save", or the exit waits when
// it fits nowhere; a pick-up with a full bar and backpack takes what fits and leaves the rest
// lying. Both survive a save and the next start.
#include "gameHarness.h"
#include "saveBlocks.h"

#include "assets_api/assetRegistry.h"
#include "game/game.h"
#include "common/messageLog.h"
#include "common/objectType.h"
#include "gui/gameHud.h"
#include "living/character.h"
#include "living/droppedItem.h"
#include "living/inventory.h"
#include "living/loot.h"
#include "scene/instanceContext.h"
#include "window/input.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The backpack's cells start at (281, 130), 8 to a row; "Exit and save" stands at the centre.
constexpr int packX = 281, packY = 130;
const char* const saveFiles[] = {"world.bin", "dico.bin", "player.bin"};

// Moves the pointer and lets a frame pass: the view learns where it is at the end of a frame.
bool pointAt(hvtest::GameHarness& h, int x, int y)
{
    h.movePointer(x, y);
    return h.frame();
}

// A left click on backpack slot i (of the first 88, the rows shown unscrolled).
bool clickBackpackSlot(hvtest::GameHarness& h, int i)
{
    return pointAt(h, packX + i % 8 * 28 + 10, packY + i / 8 * 28 + 10) && h.click(amb::mb_left);
}

// Escape opens the menu; a press on "Exit and save" is taken in one frame and acted on in the next.
bool chooseExitAndSave(hvtest::GameHarness& h)
{
    if (!h.tap(amb::vk_escape) || !pointAt(h, 480, 270))
        return false;
    h.buttonDown(amb::mb_left);
    const bool ok = h.frame();
    h.buttonUp(amb::mb_left);
    return ok;
}

// The step after the choice hands the save to the worker; the first step after the files were
// written ends the run. True when it ended.
bool exitEnds(hvtest::GameHarness& h)
{
    if (!h.frame())
        return false;
    h.app().game().finishSave();
    return !h.frame();
}

// Every empty place of the bar (but the primary hand) and the backpack gets a full stack.
// Five breads taken from the backpack onto the pointer through the inventory, closed again.
bool holdFiveBreads(hvtest::GameHarness& h, AssetId bread)
{
    Game& game = h.app().game();
    game.backpack().setSlot(10, ItemSlot(bread, 5));
    const ItemSlot& held = game.hud().gui().cursorItem();
    return h.tap('I') && clickBackpackSlot(h, 10) && held.id() == bread && held.count() == 5 && h.tap('I');
}

void fillUp(Game& game)
{
    const ItemSlot full(assetIdFromName("hv_block_clay"), ItemSlot::stackLimit);
    for (Inventory* inventory : {&game.itemsBar(), &game.backpack()})
        for (unsigned i = inventory == &game.itemsBar() ? 1 : 0; i < inventory->capacity(); ++i)
            if (inventory->slot(static_cast<int>(i)).isEmpty())
                inventory->setSlot(static_cast<int>(i), full);
}

// Units of an item in one inventory of a saved player file ("INV0" the backpack, "INV1" the bar).
int savedUnits(const fs::path& file, const char* tag, AssetId id)
{
    const hvtest::SaveBlocks saved = hvtest::readSaveFile(file);
    EXPECT_EQ(saved.error, "") << file;
    const hvtest::SaveBlock* block = saved.find(tag);
    if (block == nullptr) {
        ADD_FAILURE() << "no " << tag << " in " << file;
        return -1;
    }
    hvtest::PayloadReader in(block->payload);
    int units = 0;
    for (std::uint32_t n = in.u32(); n > 0 && !in.failed(); --n) {
        const std::uint32_t packed = in.u32();
        const std::int32_t count = in.i32();
        EXPECT_EQ(in.u32(), 0u) << "no spell list";
        if (packed == (static_cast<std::uint32_t>(id.category) << 16 | id.index))
            units += count;
    }
    return units;
}

int lyingUnits(AssetId id)
{
    int units = 0;
    for (amb::ObjectBase* o : amb::InstanceContext::getGlobal()->instances(ObjectType::DroppedItem))
        if (const auto* d = dynamic_cast<DroppedItem*>(o); d && d->item().id() == id)
            units += d->item().count();
    return units;
}

bool logHas(const std::string& text)
{
    for (const std::string& line : MessageLog::instance().lines())
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace

// The play case: with the bar and backpack full, five breads lie down where the player stands; two
// join the bread stack that had room and three stay lying. A stack of planks taken onto the
// pointer frees a place, the three breads come in there, the inventory is closed with the planks
// still on the pointer, and "Exit and save" puts them onto the other planks. The next start has
// every bread and every plank.
TEST(HeldItemsGame, AFullInventoryPickUpAndTheStackOnThePointerSurviveExitAndTheNextStart)
{
    hvtest::PlayDirectory scratch;
    const fs::path dir = scratch.path() / "saved";
    fs::create_directories(dir);
    EXPECT_TRUE(hvtest::inChildProcess([&] {
        hvtest::GameHarness h(hvtest::savedWorldSetup());
        EXPECT_TRUE(h.closeWelcome());
        const AssetId bread = assetIdFromName("hv_edible_bread"), planks = assetIdFromName("hv_block_planks");
        Game& game = h.app().game();
        Inventory& backpack = game.backpack();
        backpack.setSlot(3, ItemSlot(bread, ItemSlot::stackLimit - 2));
        backpack.setSlot(5, ItemSlot(planks, 50));
        backpack.setSlot(6, ItemSlot(planks, 100));
        fillUp(game);
        const Character* player = game.player();
        EXPECT_NE(player, nullptr);
        if (player == nullptr)
            return;
        // Beside the centre: an item lying exactly on it is never pulled in.
        const amb::Pt2 centre = player->boundingBox().center();
        spawnDroppedItem(centre.x - 6, centre.y, bread, 5, 0, 0);
        EXPECT_TRUE(h.frames(5));
        EXPECT_EQ(backpack.slot(3).count(), ItemSlot::stackLimit);
        EXPECT_EQ(lyingUnits(bread), 3) << "what found no room stays in the world";

        EXPECT_TRUE(h.tap('I'));
        EXPECT_TRUE(clickBackpackSlot(h, 5));
        PlayerGui& gui = game.hud().gui();
        EXPECT_EQ(gui.cursorItem().id(), planks);
        EXPECT_EQ(gui.cursorItem().count(), 50);
        EXPECT_TRUE(h.tap('I'));
        EXPECT_FALSE(gui.inventoryShown());
        EXPECT_TRUE(h.frames(5));
        EXPECT_EQ(lyingUnits(bread), 0);
        EXPECT_EQ(backpack.slot(5).id(), bread) << "the freed place took the rest of the breads";
        EXPECT_EQ(backpack.slot(5).count(), 3);
        EXPECT_EQ(gui.cursorItem().count(), 50) << "the planks are still on the pointer";

        EXPECT_TRUE(chooseExitAndSave(h));
        EXPECT_TRUE(exitEnds(h)) << "the run ends";
        for (const char* name : saveFiles)
            fs::copy_file(h.play().userdata() / name, dir / name);
    })) << "the run that exited failed";

    hvtest::HarnessSetup setup;
    for (const char* name : saveFiles)
        setup.userdata[name] = hvtest::readFileBytes(dir / name);
    hvtest::GameHarness h(setup);
    ASSERT_TRUE(h.closeWelcome());
    const AssetId bread = assetIdFromName("hv_edible_bread"), planks = assetIdFromName("hv_block_planks");
    const fs::path player = dir / "player.bin";
    EXPECT_EQ(savedUnits(player, "INV0", bread), ItemSlot::stackLimit - 2 + 5);
    EXPECT_EQ(savedUnits(player, "INV0", planks), 150);
    Game& game = h.app().game();
    EXPECT_EQ(game.backpack().count(bread), ItemSlot::stackLimit - 2 + 5);
    EXPECT_EQ(game.backpack().count(planks), 150);
    EXPECT_EQ(game.backpack().slot(6).count(), 150) << "joined the planks already there";
    EXPECT_TRUE(game.hud().gui().cursorItem().isEmpty());
}

// Ctrl+S saves the stack on the pointer where a pick-up would put it, and the pointer keeps it.
TEST(HeldItemsGame, CtrlSSavesTheStackOnThePointerWhichKeepsIt)
{
    hvtest::GameHarness h(hvtest::savedWorldSetup());
    ASSERT_TRUE(h.closeWelcome());
    const AssetId bread = assetIdFromName("hv_edible_bread");
    Game& game = h.app().game();
    ASSERT_TRUE(holdFiveBreads(h, bread));
    PlayerGui& gui = game.hud().gui();
    ASSERT_TRUE(h.save());

    const fs::path saved = h.play().userdata() / "player.bin";
    EXPECT_EQ(savedUnits(saved, "INV0", bread) + savedUnits(saved, "INV1", bread), 5);
    EXPECT_EQ(gui.cursorItem().id(), bread);
    EXPECT_EQ(gui.cursorItem().count(), 5);
    EXPECT_EQ(game.backpack().count(bread) + game.itemsBar().count(bread), 0) << "the copy was saved, not the game";
}

// A stack on the pointer that fits nowhere: Ctrl+S says it is not in the save, and "Exit and save"
// waits, saying why, until room is made.
TEST(HeldItemsGame, AStackOnThePointerThatFitsNowhereIsToldAndKeepsTheExitWaiting)
{
    hvtest::GameHarness h(hvtest::savedWorldSetup());
    ASSERT_TRUE(h.closeWelcome());
    const AssetId bread = assetIdFromName("hv_edible_bread");
    Game& game = h.app().game();
    ASSERT_TRUE(holdFiveBreads(h, bread));
    PlayerGui& gui = game.hud().gui();
    fillUp(game);

    ASSERT_TRUE(h.save());
    EXPECT_TRUE(logHas("no room for the item on the pointer: it is not in this save"));
    EXPECT_EQ(gui.cursorItem().count(), 5);

    ASSERT_TRUE(chooseExitAndSave(h));
    EXPECT_TRUE(h.frames(3)) << "the run goes on";
    EXPECT_FALSE(gui.exitAndSave());
    EXPECT_TRUE(gui.menuOpen());
    EXPECT_TRUE(logHas("make room for it, or throw it away with Delete, before leaving"));
    EXPECT_EQ(gui.cursorItem().id(), bread);
    EXPECT_EQ(gui.cursorItem().count(), 5);

    game.backpack().setSlot(200, ItemSlot());
    h.buttonDown(amb::mb_left);
    ASSERT_TRUE(h.frame());
    h.buttonUp(amb::mb_left);
    EXPECT_TRUE(exitEnds(h)) << "with room made, the run ends";
    EXPECT_EQ(savedUnits(h.play().userdata() / "player.bin", "INV0", bread), 5);
}
