// Saving and loading the player as a player meets it: Ctrl+S writes the player file with the world
// and the dictionary, the next start restores inventories, eaten edibles, souls and skills, and a
// player file that cannot be read, or whose world is missing, is kept aside while a new player
// starts.
#include "gameHarness.h"
#include "saveBlocks.h"

#include "assets_api/assetRegistry.h"
#include "assets_api/edibleDefinition.h"
#include "game/game.h"
#include "common/messageLog.h"
#include "common/playerSkills.h"
#include "game/saveSet.h"
#include "living/character.h"
#include "window/input.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iomanip>

namespace fs = std::filesystem;

namespace {

// What the saving run gave the player before Ctrl+S.
constexpr std::int32_t savedSouls = 321;

constexpr float standY = 40 * 16 - 48;

// Plays a run in a child process of its own (the game's tables are program-wide): the player gets
// items, souls and a skill, eats an edible with a bonus from the edible place (G) and falls from a
// height, then Ctrl+S; the three files and the life it had come back through dir.
void saveInChild(const fs::path& dir)
{
    EXPECT_TRUE(hvtest::inChildProcess([&dir] {
        hvtest::GameHarness h(hvtest::savedWorldSetup());
        EXPECT_TRUE(h.closeWelcome());
        Game& game = h.app().game();
        game.itemsBar().setSlot(5, ItemSlot(assetIdFromName("hv_edible_bread"), 4));
        game.backpack().setSlot(300, ItemSlot(assetIdFromName("hv_armor_head_iron"), 1));
        game.equipment().setSlot(7, ItemSlot(assetIdFromName("hv_armor_head_frost"), 1));
        playerSouls = savedSouls;
        PlayerSkillsGui::instance().learned[SkillDoubleJump] = 1;
        game.itemsBar().setSlot(11, ItemSlot(assetIdFromName("hv_edible_heart_fruit"), 2));
        EXPECT_TRUE(h.tap('G'));
        Character* player = game.player();
        EXPECT_NE(player, nullptr);
        if (player) {
            player->position.y = standY - 540;
            EXPECT_TRUE(h.frames(90));
            EXPECT_LT(player->life, static_cast<float>(playerMaxHp)) << "hurt by the fall";
            // Ctrl+S saves early in the next frame, before the player steps again.
            std::ofstream(dir / "life") << std::setprecision(9) << player->life;
        }
        EXPECT_TRUE(h.save());
        for (const char* name : {"player.bin", "world.bin", "dico.bin"}) {
            EXPECT_TRUE(fs::exists(h.play().userdata() / name)) << name;
            fs::copy_file(h.play().userdata() / name, dir / name);
        }
    })) << "the saving run failed";
}

struct SavedRun {
    hvtest::PlayDirectory scratch;
    fs::path dir = scratch.path() / "saved";

    SavedRun()
    {
        fs::create_directories(dir);
        saveInChild(dir);
    }
    hvtest::UserFiles files(const hvtest::Bytes& player) const
    {
        return {{"player.bin", player}, {"world.bin", hvtest::readFileBytes(dir / "world.bin")},
            {"dico.bin", hvtest::readFileBytes(dir / "dico.bin")}};
    }
    hvtest::Bytes player() const { return hvtest::readFileBytes(dir / "player.bin"); }
};

bool logHas(const std::string& text)
{
    for (const std::string& line : MessageLog::instance().lines())
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace

TEST(PlayerSaveGame, CtrlSSavesThePlayerAndTheNextStartRestoresIt)
{
    SavedRun run;
    const hvtest::SaveBlocks player = hvtest::readSaveFile(run.dir / "player.bin");
    ASSERT_EQ(player.error, "");
    std::vector<std::string> tags;
    for (const hvtest::SaveBlock& b : player.blocks)
        tags.push_back(b.tag);
    EXPECT_EQ(tags, (std::vector<std::string>{"ALIM", "STAT", "INV0", "INV1", "INV2", "SKIL"}));
    ASSERT_NE(player.find("STAT"), nullptr);
    float lifeBefore = 0;
    std::ifstream(run.dir / "life") >> lifeBefore;
    hvtest::PayloadReader stat(player.find("STAT")->payload);
    const std::int32_t savedLife = stat.i32();
    EXPECT_EQ(savedLife, static_cast<std::int32_t>(lifeBefore)) << "the life the fall left, truncated";
    EXPECT_LT(savedLife, 60);
    stat.i32();
    EXPECT_EQ(stat.i32(), savedSouls);
    ASSERT_NE(player.find("INV1"), nullptr);
    hvtest::PayloadReader bar(player.find("INV1")->payload);
    EXPECT_EQ(bar.u32(), 12u);
    for (int i = 0; i < 11; ++i) {
        bar.u32();
        bar.i32();
        EXPECT_EQ(bar.u32(), 0u) << "no spell list in slot " << i;
    }
    bar.u32();
    EXPECT_EQ(bar.i32(), 1) << "one heart fruit of two left in the edible place";

    hvtest::HarnessSetup setup = hvtest::savedWorldSetup();
    setup.userdata = run.files(run.player());
    hvtest::GameHarness h(setup);
    Game& game = h.app().game();
    // Before the first frame: regeneration would raise it.
    ASSERT_NE(game.player(), nullptr);
    EXPECT_EQ(game.player()->life, static_cast<float>(savedLife));
    ASSERT_TRUE(h.closeWelcome());
    EXPECT_EQ(game.itemsBar().slot(5).id(), assetIdFromName("hv_edible_bread"));
    EXPECT_EQ(game.itemsBar().slot(5).count(), 4);
    EXPECT_EQ(game.itemsBar().slot(0).id(), assetIdFromName("hv_axe")) << "the primary hand";
    EXPECT_EQ(game.backpack().slot(300).id(), assetIdFromName("hv_armor_head_iron"));
    EXPECT_EQ(game.equipment().slot(7).id(), assetIdFromName("hv_armor_head_frost"));
    EXPECT_EQ(game.equipment().slot(8).id(), assetIdFromName("hv_armor_body_tin"));
    EXPECT_EQ(playerSouls, savedSouls);
    EXPECT_TRUE(PlayerSkillsGui::instance().isLearned(SkillDoubleJump));
    EXPECT_FALSE(PlayerSkillsGui::instance().isLearned(SkillRun));
    EXPECT_EQ(playerMaxHp, 60) << "the heart fruit's bonus, once";
    EXPECT_TRUE(isEdibleEaten(assetIdFromName("hv_edible_heart_fruit").index));
    EXPECT_FALSE(isEdibleEaten(assetIdFromName("hv_edible_apple").index));
}

// A player file cut short: kept aside untouched, a new player starts in the saved world, the player
// is told; the next Ctrl+S writes a new player file and leaves the kept one alone.
TEST(PlayerSaveGame, AnUnreadablePlayerFileIsKeptAsideAndANewPlayerStarts)
{
    SavedRun run;
    hvtest::Bytes cut = run.player();
    cut.resize(cut.size() - 40);

    hvtest::HarnessSetup setup;
    setup.userdata = run.files(cut);
    bool generated = false;
    setup.makeWorld = [&generated](terra::World&, terra::RegionGrid&) { generated = true; };
    ::testing::internal::CaptureStdout();
    hvtest::GameHarness h(setup);
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(generated) << "the saved world still loads";
    const fs::path kept = h.play().userdata() / "player.bin.unreadable-1";
    EXPECT_NE(output.find("userdata/player.bin"), std::string::npos) << output;
    EXPECT_NE(output.find("player.bin.unreadable-1"), std::string::npos) << output;
    EXPECT_TRUE(hvtest::readFileBytes(kept) == cut) << "the damaged file is kept as it was";
    EXPECT_FALSE(fs::exists(h.play().userdata() / "player.bin"));
    EXPECT_TRUE(logHas("player.bin.unreadable-1"));
    Game& game = h.app().game();
    EXPECT_TRUE(game.itemsBar().slot(5).isEmpty()) << "a new player's bar";
    EXPECT_EQ(playerSouls, 0);
    EXPECT_EQ(playerMaxHp, 50);

    ASSERT_TRUE(h.closeWelcome());
    ASSERT_TRUE(h.save());
    EXPECT_EQ(hvtest::readSaveFile(h.play().userdata() / "player.bin").error, "");
    EXPECT_TRUE(hvtest::readFileBytes(kept) == cut);
}

// Without its world the player's items cannot be named: the file is kept aside.
TEST(PlayerSaveGame, APlayerFileBesideAMissingWorldIsKeptAside)
{
    SavedRun run;
    hvtest::HarnessSetup setup = hvtest::savedWorldSetup();
    setup.userdata = {{"player.bin", run.player()}, {"dico.bin", hvtest::readFileBytes(run.dir / "dico.bin")}};
    ::testing::internal::CaptureStdout();
    hvtest::GameHarness h(setup);
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("userdata/world.bin is missing"), std::string::npos) << output;
    EXPECT_TRUE(hvtest::readFileBytes(h.play().userdata() / "player.bin.unreadable-1") == run.player());
    EXPECT_FALSE(fs::exists(h.play().userdata() / "player.bin"));
    EXPECT_TRUE(logHas("a new player starts"));
    EXPECT_TRUE(h.app().game().itemsBar().slot(5).isEmpty());
    EXPECT_EQ(playerSouls, 0);
}

// The set is written whole before anything is renamed: a world file that cannot be written keeps
// the player file in place as it was.
TEST(PlayerSaveGame, ASaveWhoseWorldCannotBeWrittenLeavesThePlayerFileAsItWas)
{
    SavedRun run;
    hvtest::HarnessSetup setup;
    setup.userdata = run.files(run.player());
    hvtest::GameHarness h(setup);
    ASSERT_TRUE(h.closeWelcome());
    // A directory in the way of the world's temporary, not one a save may remove.
    const std::string blocked = saveTemporary((h.play().userdata() / "world.bin").string());
    fs::create_directories(fs::path(blocked) / "held");
    playerSouls = 999;
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(h.save());
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("the save could not be written"), std::string::npos) << output;
    EXPECT_TRUE(hvtest::readFileBytes(h.play().userdata() / "player.bin") == run.player());
    EXPECT_FALSE(fs::exists(saveTemporary((h.play().userdata() / "player.bin").string())));

    fs::remove_all(blocked);
    ASSERT_TRUE(h.save());
    const hvtest::SaveBlocks saved = hvtest::readSaveFile(h.play().userdata() / "player.bin");
    ASSERT_NE(saved.find("STAT"), nullptr);
    hvtest::PayloadReader stat(saved.find("STAT")->payload);
    stat.i32();
    stat.i32();
    EXPECT_EQ(stat.i32(), 999);
}
