// What a load had to change, as a player meets it: items and tiles whose definition was taken out
// of the data are dropped with a word in the log and kept in the copy of the set as it was loaded,
// which loads whole once the definition is back; and a warning told at load stays on screen long
// enough to be read.
#include "fileText.h"
#include "gameHarness.h"

#include "assets_api/assetRegistry.h"
#include "common/messageLog.h"
#include "game/game.h"
#include "terra/generation/layers.h"
#include "terra/world.h"
#include "window/input.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr const char* setNames[] = {"player.bin", "world.bin", "dico.bin"};

bool logHas(const std::string& text)
{
    for (const std::string& line : MessageLog::instance().lines())
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

std::string logText()
{
    std::string all;
    for (const std::string& line : MessageLog::instance().lines())
        all += line + "\n";
    return all;
}

// The three files of a set in dir, each name followed by suffix.
hvtest::UserFiles setIn(const fs::path& dir, const std::string& suffix = "")
{
    hvtest::UserFiles files;
    for (const char* name : setNames)
        files[name] = hvtest::readFileBytes(dir / (name + suffix));
    return files;
}

// The wood axe taken out of the play directory's weapons, as a player editing the data would.
void removeTheAxe(const fs::path& play)
{
    const fs::path file = hvtest::ownCopy(play, "assets/moddable/weapons/weapons.txt");
    std::string text = hvtest::readFile(file);
    const std::size_t from = text.find("        hv_axe : {");
    const std::size_t to = text.find("        hv_pickaxe_tin : {");
    ASSERT_NE(from, std::string::npos);
    ASSERT_LT(from, to);
    text.erase(from, to - from);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// The stone bricks taken out of the play directory's blocks. Nothing else of the data needs them:
// a recipe and a dungeon colour that name them are left without.
void removeTheStoneBricks(const fs::path& play)
{
    const fs::path file = hvtest::ownCopy(play, "assets/moddable/blocks/blocks.txt");
    std::string text = hvtest::readFile(file);
    const std::size_t from = text.find("        hv_block_stone_bricks : {");
    const std::size_t to = text.find("        hv_block_red_bricks : {");
    ASSERT_NE(from, std::string::npos);
    ASSERT_LT(from, to);
    text.erase(from, to - from);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// A wall of stone bricks in the air far west of the player: columns 20 to 39, bricks on both sides
// in rows 30 to 34 and behind in rows 35 to 39.
constexpr int wallLeft = 20, wallRight = 40, wallTop = 30, wallSplit = 35, wallBottom = 40;

hvtest::HarnessSetup wallWorldSetup()
{
    hvtest::HarnessSetup setup = hvtest::savedWorldSetup();
    setup.makeWorld = [ground = setup.makeWorld](terra::World& world, terra::RegionGrid& grid) {
        ground(world, grid);
        const std::uint16_t bricks = assetIdFromName("hv_block_stone_bricks").index;
        for (int row = wallTop; row < wallBottom; ++row)
            for (int column = wallLeft; column < wallRight; ++column) {
                world.tileAt(column, row).backId = bricks;
                world.tileAt(column, row).frontId = row < wallSplit ? bricks : 0;
            }
        terra::setHitPoints(world);
    };
    return setup;
}

// The wall's tiles holding the block (back, front), and those holding anything else.
struct WallTiles {
    int backs = 0, fronts = 0, others = 0;
};

WallTiles wallTiles(const terra::World& world, std::uint16_t block)
{
    WallTiles found;
    for (int row = wallTop; row < wallBottom; ++row)
        for (int column = wallLeft; column < wallRight; ++column) {
            const terra::Tile& t = world.tileAt(column, row);
            found.backs += t.backId == block ? 1 : 0;
            found.fronts += t.frontId == block ? 1 : 0;
            found.others += (t.backId != block && t.backId != 0) || (t.frontId != block && t.frontId != 0) ? 1 : 0;
        }
    return found;
}

// The opacity of the newest line holding text; 0 when none shows.
float shownAlpha(const std::string& text)
{
    const MessageLog& log = MessageLog::instance();
    const std::vector<std::string>& lines = log.lines();
    for (int i = 0; i < MessageLog::shownLines && i < static_cast<int>(lines.size()); ++i)
        if (lines[lines.size() - 1 - static_cast<std::size_t>(i)].find(text) != std::string::npos)
            return log.lineAlpha(i);
    return 0.f;
}

// After a save: the copy kept as loaded holds the set as it was before the start; it goes to kept,
// for a run of its own.
void expectKeptAsLoaded(hvtest::GameHarness& h, const hvtest::UserFiles& before, const fs::path& kept)
{
    for (const char* name : setNames) {
        const fs::path copy = h.play().userdata() / (std::string(name) + ".as-loaded-1");
        EXPECT_TRUE(hvtest::readFileBytes(copy) == before.at(name)) << name << " kept as it was loaded";
        fs::copy_file(copy, kept / (std::string(name) + ".as-loaded-1"));
    }
}

} // namespace

// A save holding the wood axe, started with the axe's definition removed: the player is told how
// many were dropped, the next Ctrl+S writes the set without them, and the set as it was loaded
// stays beside it; with the definition back, that kept set loads with both axes.
TEST(LoadWarningsGame, ItemsOfARemovedDefinitionAreToldAndKeptInTheCopyAsLoaded)
{
    hvtest::PlayDirectory scratch;
    const fs::path saved = scratch.path() / "saved", kept = scratch.path() / "kept";
    fs::create_directories(saved);
    fs::create_directories(kept);

    // The bar's starter axe, and one more in the backpack.
    ASSERT_TRUE(hvtest::inChildProcess([&saved] {
        hvtest::GameHarness h(hvtest::savedWorldSetup());
        ASSERT_TRUE(h.closeWelcome());
        h.app().game().backpack().setSlot(7, ItemSlot(assetIdFromName("hv_axe"), 1));
        ASSERT_EQ(h.app().game().itemsBar().slot(0).id(), assetIdFromName("hv_axe"));
        ASSERT_TRUE(h.save());
        for (const char* name : setNames)
            fs::copy_file(h.play().userdata() / name, saved / name);
    })) << "the saving run failed";
    const hvtest::UserFiles before = setIn(saved);

    ASSERT_TRUE(hvtest::inChildProcess([&] {
        hvtest::HarnessSetup setup = hvtest::savedWorldSetup();
        setup.userdata = before;
        setup.beforeStart = removeTheAxe;
        ::testing::internal::CaptureStdout();
        hvtest::GameHarness h(setup);
        const std::string output = ::testing::internal::GetCapturedStdout();
        EXPECT_NE(output.find("warning: userdata/player.bin: 2 entries of hv_axe were dropped"), std::string::npos)
            << output;
        EXPECT_TRUE(logHas("The saved player did not load as it was: userdata/player.bin: 2 entries of hv_axe were "
                           "dropped: their definitions are missing. The files as they were are kept as "
                           "userdata/player.bin.as-loaded-1, world.bin.as-loaded-1 and dico.bin.as-loaded-1."))
            << logText();
        Game& game = h.app().game();
        EXPECT_TRUE(game.itemsBar().slot(0).isEmpty());
        EXPECT_TRUE(game.backpack().slot(7).isEmpty());
        EXPECT_EQ(game.itemsBar().slot(1).id(), assetIdFromName("hv_pickaxe_tin")) << "the rest loads";

        ASSERT_TRUE(h.closeWelcome());
        ASSERT_TRUE(h.save());
        EXPECT_TRUE(logHas("Game saved.")) << logText();
        EXPECT_FALSE(h.play().readUserFile("player.bin") == before.at("player.bin")) << "saved without the axes";
        // The copy holds the dictionary that names the saved indices, and its world.
        expectKeptAsLoaded(h, before, kept);
    })) << "the run without the axe failed";

    ASSERT_TRUE(hvtest::inChildProcess([&kept] {
        hvtest::HarnessSetup setup = hvtest::savedWorldSetup();
        setup.userdata = setIn(kept, ".as-loaded-1");
        hvtest::GameHarness h(setup);
        EXPECT_EQ(h.app().game().itemsBar().slot(0).id(), assetIdFromName("hv_axe"));
        EXPECT_EQ(h.app().game().backpack().slot(7).id(), assetIdFromName("hv_axe"));
        EXPECT_FALSE(logHas("dropped")) << logText();
    })) << "the kept set did not load with its axes";
}

// A saved world holding a wall of stone bricks, started with the bricks' definition removed: the
// player is told how many tiles were dropped, they are air, and the next Ctrl+S keeps the set as
// it was loaded beside the new one; with the definition back, that kept set loads with the wall.
TEST(LoadWarningsGame, TilesOfARemovedBlockAreToldAndKeptInTheCopyAsLoaded)
{
    hvtest::PlayDirectory scratch;
    const fs::path saved = scratch.path() / "saved", kept = scratch.path() / "kept";
    fs::create_directories(saved);
    fs::create_directories(kept);

    ASSERT_TRUE(hvtest::inChildProcess([&saved] {
        hvtest::GameHarness h(wallWorldSetup());
        ASSERT_TRUE(h.closeWelcome());
        const WallTiles wall = wallTiles(h.app().game().world(), assetIdFromName("hv_block_stone_bricks").index);
        ASSERT_EQ(wall.backs, 200);
        ASSERT_EQ(wall.fronts, 100);
        ASSERT_TRUE(h.save());
        for (const char* name : setNames)
            fs::copy_file(h.play().userdata() / name, saved / name);
    })) << "the saving run failed";
    const hvtest::UserFiles before = setIn(saved);

    ASSERT_TRUE(hvtest::inChildProcess([&] {
        hvtest::HarnessSetup setup = hvtest::savedWorldSetup();
        setup.userdata = before;
        setup.beforeStart = removeTheStoneBricks;
        ::testing::internal::CaptureStdout();
        hvtest::GameHarness h(setup);
        const std::string output = ::testing::internal::GetCapturedStdout();
        ASSERT_TRUE(assetIdFromName("hv_block_stone_bricks").isVoid()) << "the run has no stone bricks";
        const std::string told = "userdata/world.bin: 200 tiles of hv_block_stone_bricks were dropped: their "
                                 "definitions are missing";
        EXPECT_NE(output.find("warning: " + told + "\n"), std::string::npos) << output;
        EXPECT_TRUE(logHas("The saved world did not load as it was: " + told +
            ". The files as they were are kept as userdata/player.bin.as-loaded-1, "
            "world.bin.as-loaded-1 and dico.bin.as-loaded-1."))
            << logText();
        const WallTiles wall = wallTiles(h.app().game().world(), 0);
        EXPECT_EQ(wall.backs, 200) << "the wall is air";
        EXPECT_EQ(wall.fronts, 200);
        EXPECT_EQ(wall.others, 0);

        ASSERT_TRUE(h.closeWelcome());
        ASSERT_TRUE(h.save());
        EXPECT_TRUE(logHas("Game saved.")) << logText();
        EXPECT_FALSE(h.play().readUserFile("world.bin") == before.at("world.bin")) << "saved without the wall";
        expectKeptAsLoaded(h, before, kept);
    })) << "the run without the stone bricks failed";

    ASSERT_TRUE(hvtest::inChildProcess([&kept] {
        hvtest::HarnessSetup setup = hvtest::savedWorldSetup();
        setup.userdata = setIn(kept, ".as-loaded-1");
        hvtest::GameHarness h(setup);
        const WallTiles wall = wallTiles(h.app().game().world(), assetIdFromName("hv_block_stone_bricks").index);
        EXPECT_EQ(wall.backs, 200);
        EXPECT_EQ(wall.fronts, 100);
        EXPECT_FALSE(logHas("dropped")) << logText();
    })) << "the kept set did not load with its wall";
}

// A warning told at load (a player file kept aside) stays on screen for 20 seconds of play counted
// from the welcome picture's close, where other lines go after 5, or until the player opens the
// chat line, which shows it; then it fades as they do.
TEST(LoadWarningsGame, AWarningToldAtLoadStaysOnScreenFor20SecondsOrUntilDismissed)
{
    for (const bool dismiss : {false, true}) {
        SCOPED_TRACE(dismiss ? "dismissed" : "left alone");
        EXPECT_TRUE(hvtest::inChildProcess([dismiss] {
            hvtest::HarnessSetup setup = hvtest::savedWorldSetup();
            setup.userdata = {{"player.bin", {}}};
            hvtest::GameHarness h(setup);
            const std::string line = "kept as userdata/player.bin.unreadable-1 and a new player starts";
            ASSERT_TRUE(logHas(line)) << logText();
            ASSERT_TRUE(h.closeWelcome());
            const float left = MessageLog::instance().warningTimer();
            EXPECT_GE(left, MessageLog::warningTime - 2.f) << "the time behind the welcome picture does not count";
            ASSERT_TRUE(h.frames(400));
            EXPECT_FLOAT_EQ(shownAlpha(line), 1.f) << "past the 300 frames of other lines";
            if (dismiss) {
                h.keyDown(amb::vk_enter);
                ASSERT_TRUE(h.frames(1));
                h.keyUp(amb::vk_enter);
                ASSERT_TRUE(MessageLog::instance().isOpen());
                ASSERT_TRUE(h.tap(amb::vk_escape));
                ASSERT_FALSE(MessageLog::instance().isOpen());
                ASSERT_TRUE(h.frames(static_cast<int>(MessageLog::showTime)));
                EXPECT_EQ(shownAlpha(line), 0.f) << "seen, it went as other lines do";
                return;
            }
            ASSERT_TRUE(h.frames(static_cast<int>(left) - 401));
            EXPECT_GT(shownAlpha(line), 0.f) << "fading out in the last frames of its 20 seconds";
            ASSERT_TRUE(h.frames(1));
            EXPECT_EQ(shownAlpha(line), 0.f);
        }));
    }
}
