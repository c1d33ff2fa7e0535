// The player's hands in the running game, with the pointer and the mouse buttons: the tin pickaxe
// digs the ground beside the player and the dirt is picked up, a block from the bar goes on the
// air next to the ground, the axe fells a tree whose wood is picked up, and a sword kills a
// monster whose souls the player collects. Ctrl+S then shows the changes in the world file.
#include "gameHarness.h"
#include "saveBlocks.h"

#include "assets_api/assetId.h"
#include "assets_api/assetRegistry.h"
#include "assets_api/blockDefinition.h"
#include "assets_api/staticContainer.h"
#include "game/game.h"
#include "common/objectType.h"
#include "common/playerSkills.h"
#include "living/character.h"
#include "living/inventory.h"
#include "living/tree.h"
#include "monsters/createMonster.h"
#include "assets_api/monsterType.h"
#include "scene/instanceContext.h"
#include "scene/instanceCreate.h"
#include "terra/world.h"
#include "window/input.h"
#include "window/view.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace {

using hvtest::GameHarness;

constexpr int surfaceRow = 40;

hvtest::HarnessSetup small()
{
    hvtest::HarnessSetup setup;
    setup.makeWorld = hvtest::smallWorld(2, 1, surfaceRow);
    return setup;
}

struct PlayerHandsGame : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(h.closeWelcome());
        h.movePointer(900, 270);
        ASSERT_TRUE(h.frames(5));
        ASSERT_NE(player(), nullptr);
        column = static_cast<int>(player()->position.x / 16);
    }
    Character* player() { return game.player(); }
    // The pointer on a world point, through the view as it stands.
    void pointAt(float x, float y)
    {
        const amb::View& v = h.app().view();
        h.movePointer(static_cast<int>(std::lround(v.xport() + (x - v.x()) * v.widthPort() / v.width())),
            static_cast<int>(std::lround(v.yport() + (y - v.y()) * v.heightPort() / v.height())));
    }
    void pointAtTile(int c, int r) { pointAt(c * 16.f + 8, r * 16.f + 8); }
    // Units of the item in the bar and the backpack.
    int carried(AssetId item) { return game.itemsBar().count(item) + game.backpack().count(item); }
    // Holds the button until done() or the frame limit; false when the limit came first.
    template <class Done> bool holdUntil(int button, int limit, Done done)
    {
        h.buttonDown(button);
        bool ok = false;
        for (int i = 0; i < limit && !ok; ++i) {
            EXPECT_TRUE(h.frame());
            ok = done();
        }
        h.buttonUp(button);
        EXPECT_TRUE(h.frame());
        return ok;
    }
    // The saved front id of a tile of the world file Ctrl+S writes.
    std::uint16_t savedFront(int c, int r)
    {
        EXPECT_TRUE(h.save());
        return fileFront(c, r);
    }
    // The front id of a tile in the world file on disk.
    std::uint16_t fileFront(int c, int r)
    {
        const hvtest::SaveBlocks file = hvtest::readSaveFile(h.play().userdata() / "world.bin");
        EXPECT_EQ(file.error, "");
        const hvtest::SaveBlock* tiles = file.find("BLOC");
        if (tiles == nullptr)
            return 0xFFFF;
        const std::size_t chunk = static_cast<std::size_t>(c / 128) * game.world().chunksY() + r / 128;
        const std::size_t at = (chunk * 16384 + static_cast<std::size_t>(c % 128 + 128 * (r % 128))) * 8 + 2;
        return static_cast<std::uint16_t>(tiles->payload.at(at) | tiles->payload.at(at + 1) << 8);
    }

    GameHarness h{small()};
    Game& game = h.app().game();
    int column = 0;
};

} // namespace

TEST_F(PlayerHandsGame, ThePickaxeDigsTheGroundBesideThePlayerAndItsDirtIsPickedUp)
{
    const std::uint16_t dirt = assetIdFromName("hv_block_dirt").index;
    const BlockDefinition& block = StaticContainer<BlockDefinition>::at(dirt);
    ASSERT_FALSE(block.drops.empty());
    const AssetId drop = block.drops.front().item;
    ASSERT_EQ(game.itemsBar().slot(1).id(), assetIdFromName("hv_pickaxe_tin")) << "the selected place";
    const int c = column + 2;
    ASSERT_EQ(game.world().tileAt(c, surfaceRow).frontId, dirt);
    pointAtTile(c, surfaceRow);
    // Button 2 uses the selected place: a swing every 27 frames or so, 6 of the 20 hit points each.
    EXPECT_TRUE(holdUntil(amb::mb_right, 300, [&] { return game.world().tileAt(c, surfaceRow).frontId == 0; }));
    EXPECT_EQ(game.world().tileAt(c, surfaceRow).frontId, 0);
    ASSERT_TRUE(h.frames(90));
    EXPECT_GE(carried(drop), 1) << "the dirt flew out and was picked up";
    EXPECT_EQ(game.world().tileAt(c + 1, surfaceRow).frontId, dirt) << "only the pointed tile";
    EXPECT_EQ(savedFront(c, surfaceRow), 0);
}

TEST_F(PlayerHandsGame, ABlockFromTheBarGoesOnTheAirNextToTheGround)
{
    const AssetId dirt = assetIdFromName("hv_block_dirt");
    game.itemsBar().slot(0) = ItemSlot(dirt, 5);
    const int c = column + 3, r = surfaceRow - 1;
    ASSERT_EQ(game.world().tileAt(c, r).frontId, 0);
    pointAtTile(c, r);
    EXPECT_TRUE(holdUntil(amb::mb_left, 10, [&] { return game.world().tileAt(c, r).frontId == dirt.index; }));
    EXPECT_EQ(game.itemsBar().slot(0).count(), 4);
    // On the player's own tile nothing goes.
    const int own = static_cast<int>((player()->position.x + 10) / 16);
    pointAtTile(own, r);
    EXPECT_FALSE(holdUntil(amb::mb_left, 10, [&] { return game.world().tileAt(own, r).frontId != 0; }));
    EXPECT_EQ(game.itemsBar().slot(0).count(), 4);
    EXPECT_EQ(savedFront(c, r), dirt.index);
}

// A block placed while the save of an earlier Ctrl+S is still being written is in that save's
// world as air, and in the next save.
TEST_F(PlayerHandsGame, ABlockPlacedWhileASaveIsWrittenGoesInTheNextSaveNotThatOne)
{
    const AssetId dirt = assetIdFromName("hv_block_dirt");
    game.itemsBar().slot(0) = ItemSlot(dirt, 5);
    const int c = column + 3, r = surfaceRow - 1;
    ASSERT_EQ(game.world().tileAt(c, r).frontId, 0);
    // The worker waits before writing until the block is placed (and at the latest when the case
    // ends, before the game goes).
    std::atomic<bool> open{false};
    struct Opener {
        std::atomic<bool>& open;
        ~Opener() { open = true; }
    } opener{open};
    game.setBeforeSaveWrite([&open] {
        while (!open)
            std::this_thread::yield();
    });
    ASSERT_TRUE(h.chord({amb::vk_control}, 'S'));
    ASSERT_TRUE(game.saving());
    pointAtTile(c, r);
    EXPECT_TRUE(holdUntil(amb::mb_left, 10, [&] { return game.world().tileAt(c, r).frontId == dirt.index; }));
    open = true;
    game.finishSave();
    EXPECT_EQ(fileFront(c, r), 0);
    EXPECT_EQ(savedFront(c, r), dirt.index);
}

TEST_F(PlayerHandsGame, TheAxeFellsATreeAndItsWoodIsPickedUp)
{
    const AssetId wood = assetIdFromName("hv_drop_wood");
    ASSERT_EQ(game.itemsBar().slot(0).id(), assetIdFromName("hv_axe")) << "the primary hand";
    const int c = column + 4;
    auto* tree = amb::instanceCreate<TreePlain>(c * 16.f, (surfaceRow - 1) * 16.f, 4, 4, 0);
    const unsigned id = tree->id();
    const int before = carried(wood);
    pointAt(c * 16.f + 8, (surfaceRow - 2) * 16.f);
    EXPECT_TRUE(holdUntil(amb::mb_left, 400, [&] { return !amb::InstanceContext::getGlobal()->instanceExists(id); }))
        << "chopped, fallen and crashed";
    // The wood lies where the crown came down, to the right: walk there.
    ASSERT_TRUE(h.hold('D', 40));
    ASSERT_TRUE(h.frames(60));
    EXPECT_GT(carried(wood), before);
    EXPECT_TRUE(h.save());
    const hvtest::SaveBlocks file = hvtest::readSaveFile(h.play().userdata() / "world.bin");
    ASSERT_NE(file.find("TREE"), nullptr);
    hvtest::PayloadReader trees(file.find("TREE")->payload);
    const std::uint32_t n = trees.u32();
    for (std::uint32_t i = 0; i < n; ++i) {
        const float x = trees.f32(), y = trees.f32();
        trees.i32();
        EXPECT_FALSE(x == c * 16.f && y == (surfaceRow - 1) * 16.f) << "the felled tree is not saved";
    }
    EXPECT_FALSE(trees.failed());
}

TEST_F(PlayerHandsGame, AMonsterKilledWithASwordDropsSoulsThePlayerCollects)
{
    game.itemsBar().slot(0) = ItemSlot(assetIdFromName("hv_sword_iron"), 1);
    playerSouls = 0;
    Character& p = *player();
    const float x = p.position.x + 40, y = p.position.y;
    AliveObject* monster = createMonster(monsterTypeFromName("hv_monster_zombi"), 0, x, y, false);
    ASSERT_NE(monster, nullptr);
    monster->life = 1;
    const unsigned id = dynamic_cast<amb::ObjectBase*>(monster)->id();
    pointAt(x + 10, y + 20);
    EXPECT_TRUE(holdUntil(amb::mb_left, 60, [&] { return playerSouls > 0; }))
        << "killed, its souls fell out and were drawn in";
    EXPECT_GT(playerSouls, 0);
    ASSERT_TRUE(h.frames(200));
    EXPECT_FALSE(amb::InstanceContext::getGlobal()->instanceExists(id)) << "its death is over";
}
