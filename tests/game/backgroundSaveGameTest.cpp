// Saving while the game goes on: Ctrl+S takes the game of its frame and a worker writes the files;
// the frames go on meanwhile and the result reaches the log once the files are in place. A second
// Ctrl+S meanwhile is refused, "Exit and save" waits for the worker, and a failed save keeps the
// previous files and tells the player. The worker is held before it writes anything, so nothing
// here depends on how fast the machine writes.
#include "gameHarness.h"
#include "saveBlocks.h"

#include "common/gameWide.h"
#include "common/messageLog.h"
#include "game/game.h"
#include "game/saveSet.h"
#include "gui/gameHud.h"
#include "terra/world.h"
#include "window/input.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace fs = std::filesystem;

namespace {

const char* const setFiles[] = {"player.bin", "world.bin", "dico.bin"};

int logCount(const std::string& text)
{
    int n = 0;
    for (const std::string& line : MessageLog::instance().lines())
        n += line.find(text) != std::string::npos;
    return n;
}

std::string logText()
{
    std::string all;
    for (const std::string& line : MessageLog::instance().lines())
        all += line + "\n";
    return all;
}

// Holds the game's save worker before it writes anything until released (at the latest when the
// gate goes, which is before the harness and its game).
class SaveGate {
public:
    SaveGate() = default;
    explicit SaveGate(Game& game) { attach(game); }
    void attach(Game& game)
    {
        game.setBeforeSaveWrite([this] {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_opened.wait(lock, [this] { return m_open; });
        });
    }
    ~SaveGate() { release(); }
    SaveGate(const SaveGate&) = delete;
    SaveGate& operator=(const SaveGate&) = delete;

    void release()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_open = true;
        }
        m_opened.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_opened;
    bool m_open = false;
};

// Threads of this process named as the save worker names its own.
int saveThreads()
{
    int n = 0;
    for (const fs::directory_entry& task : fs::directory_iterator("/proc/self/task")) {
        std::string name;
        std::ifstream(task.path() / "comm") >> name;
        n += name == "hv-save" ? 1 : 0;
    }
    return n;
}

// The front id of tile (x, y) of the first chunk in a world file; -1 when the file holds no tiles.
int savedFrontId(const fs::path& world, int x, int y)
{
    const hvtest::SaveBlocks blocks = hvtest::readSaveFile(world);
    const hvtest::SaveBlock* tiles = blocks.find("BLOC");
    const std::size_t at = static_cast<std::size_t>(x + 128 * y) * 8 + 2;
    if (!tiles || tiles->payload.size() < at + 2)
        return -1;
    std::uint16_t id = 0;
    std::memcpy(&id, tiles->payload.data() + at, 2);
    return id;
}

bool noneWritten(const fs::path& userdata)
{
    for (const char* name : setFiles)
        if (fs::exists(userdata / name))
            return false;
    return true;
}

// Escape opens the menu; a press on "Exit and save" at the centre is taken in one frame.
bool chooseExitAndSave(hvtest::GameHarness& h)
{
    if (!h.tap(amb::vk_escape))
        return false;
    h.movePointer(480, 270);
    if (!h.frame())
        return false;
    h.buttonDown(amb::mb_left);
    const bool ok = h.frame();
    h.buttonUp(amb::mb_left);
    return ok;
}

} // namespace

// The frames go on while the worker is held; the files appear only once it is let go, and hold the
// world of the Ctrl+S frame, not a tile changed after it.
TEST(BackgroundSaveGame, TheGameRunsWhileTheSaveIsWrittenAndTheFilesHoldTheMomentOfCtrlS)
{
    hvtest::GameHarness h(hvtest::savedWorldSetup());
    ASSERT_TRUE(h.closeWelcome());
    Game& game = h.app().game();
    terra::World& world = game.world();
    const std::uint16_t dirt = world.tileAt(5, 41).frontId;
    ASSERT_NE(dirt, 0);
    ASSERT_EQ(world.tileAt(5, 5).frontId, 0);
    SaveGate gate(game);
    ASSERT_TRUE(h.chord({amb::vk_control}, 'S'));
    EXPECT_TRUE(game.saving());
    world.tileAt(5, 5).frontId = dirt;

    const float before = elapsedTime();
    ASSERT_TRUE(h.frames(30));
    EXPECT_FLOAT_EQ(elapsedTime() - before, 30.f) << "every frame stepped the game";
    EXPECT_TRUE(noneWritten(h.play().userdata()));
    EXPECT_EQ(logCount("Game saved."), 0) << logText();

    gate.release();
    game.finishSave();
    EXPECT_FALSE(game.saving());
    EXPECT_EQ(logCount("Game saved."), 1) << logText();
    for (const char* name : setFiles)
        EXPECT_EQ(hvtest::readSaveFile(h.play().userdata() / name).error, "") << name;
    EXPECT_EQ(savedFrontId(h.play().userdata() / "world.bin", 5, 5), 0) << "the tile as it was at Ctrl+S";
    EXPECT_EQ(savedFrontId(h.play().userdata() / "world.bin", 5, 41), dirt);
}

// A Ctrl+S while a save is written is refused with a message and starts nothing; once the first
// is written, Ctrl+S saves again.
TEST(BackgroundSaveGame, ASecondCtrlSWhileASaveIsWrittenIsRefused)
{
    hvtest::GameHarness h(hvtest::savedWorldSetup());
    ASSERT_TRUE(h.closeWelcome());
    Game& game = h.app().game();
    SaveGate gate(game);
    ASSERT_TRUE(h.chord({amb::vk_control}, 'S'));
    game.world().tileAt(5, 5).frontId = game.world().tileAt(5, 41).frontId;
    ASSERT_TRUE(h.chord({amb::vk_control}, 'S'));
    EXPECT_EQ(logCount("A save is still being written."), 1) << logText();
    EXPECT_TRUE(noneWritten(h.play().userdata()));

    gate.release();
    game.finishSave();
    EXPECT_EQ(logCount("Game saved."), 1) << logText();
    EXPECT_EQ(savedFrontId(h.play().userdata() / "world.bin", 5, 5), 0) << "only the first Ctrl+S was saved";
    ASSERT_TRUE(h.frames(3));
    EXPECT_FALSE(game.saving()) << "the refused one left nothing to write";

    ASSERT_TRUE(h.save());
    EXPECT_EQ(logCount("Game saved."), 2) << logText();
    EXPECT_NE(savedFrontId(h.play().userdata() / "world.bin", 5, 5), 0);
}

// "Exit and save" chosen while a Ctrl+S save is written: the run says it is saving, waits (drawn,
// not stepped) for that save, then writes its own, and ends once that one is in place.
TEST(BackgroundSaveGame, ExitAndSaveWaitsForTheWorkerAndEndsWithTheLatestFiles)
{
    hvtest::GameHarness h(hvtest::savedWorldSetup());
    ASSERT_TRUE(h.closeWelcome());
    Game& game = h.app().game();
    SaveGate gate(game);
    ASSERT_TRUE(h.chord({amb::vk_control}, 'S'));
    const std::uint16_t dirt = game.world().tileAt(5, 41).frontId;
    game.world().tileAt(5, 5).frontId = dirt;

    ASSERT_TRUE(chooseExitAndSave(h));
    const float waiting = elapsedTime(), day = game.time().dayFraction();
    ASSERT_TRUE(h.frames(20)) << "the run waits for the save";
    EXPECT_FLOAT_EQ(elapsedTime() - waiting, 20.f);
    EXPECT_EQ(game.time().dayFraction(), day) << "the game is not stepped while it ends";
    EXPECT_EQ(logCount("Saving the game before leaving"), 0) << "its own save has not started yet";
    EXPECT_TRUE(noneWritten(h.play().userdata()));

    gate.release();
    game.finishSave();
    EXPECT_EQ(logCount("Game saved."), 1) << logText();
    EXPECT_EQ(savedFrontId(h.play().userdata() / "world.bin", 5, 5), 0);
    ASSERT_TRUE(h.frame()) << "the exit's own save starts";
    EXPECT_EQ(logCount("Saving the game before leaving"), 1) << logText();
    EXPECT_TRUE(game.saving());
    game.finishSave();
    EXPECT_FALSE(h.frame()) << "the run ends";
    for (const char* name : setFiles)
        EXPECT_EQ(hvtest::readSaveFile(h.play().userdata() / name).error, "") << name;
    EXPECT_EQ(savedFrontId(h.play().userdata() / "world.bin", 5, 5), dirt) << "the world at exit";
}

// An exit whose save cannot be written keeps the previous files, tells the player and goes on.
TEST(BackgroundSaveGame, AnExitWhoseSaveFailsKeepsTheFilesAndTheRunGoesOn)
{
    hvtest::GameHarness h(hvtest::savedWorldSetup());
    ASSERT_TRUE(h.closeWelcome());
    Game& game = h.app().game();
    ASSERT_TRUE(h.save());
    const fs::path worldFile = h.play().userdata() / "world.bin";
    const hvtest::Bytes world = hvtest::readFileBytes(worldFile);
    game.world().tileAt(5, 5).frontId = game.world().tileAt(5, 41).frontId;
    // A full disk, in effect: the world's temporary cannot be written.
    fs::create_directories(saveTemporary(worldFile.string()) + "/held");

    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(chooseExitAndSave(h));
    ASSERT_TRUE(h.frame());
    game.finishSave();
    ASSERT_TRUE(h.frames(2)) << "the run goes on";
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(logCount("The game could not be saved (world.bin could not be written"), 1) << logText();
    EXPECT_EQ(logCount("Close the window to quit without saving."), 1) << logText();
    EXPECT_NE(output.find("the previous files are kept"), std::string::npos) << output;
    EXPECT_FALSE(game.hud().gui().exitAndSave());
    EXPECT_TRUE(hvtest::readFileBytes(worldFile) == world);
}

// The window closed while a save is written: the shut-down lets the save finish before the game
// goes, so the files are whole and no thread of it is left running.
TEST(BackgroundSaveGame, ClosingTheWindowDuringASaveFinishesItBeforeTheGameGoes)
{
    hvtest::PlayDirectory scratch;
    const fs::path kept = scratch.path() / "kept";
    fs::create_directories(kept);
    hvtest::HarnessSetup setup = hvtest::savedWorldSetup();
    // userdata/ outlives the play directory, removed with the harness.
    setup.beforeStart = [&kept](const fs::path& play) {
        fs::remove_all(play / "userdata");
        fs::create_directory_symlink(kept, play / "userdata");
    };
    SaveGate gate;
    {
        hvtest::GameHarness h(setup);
        ASSERT_TRUE(h.closeWelcome());
        gate.attach(h.app().game());
        ASSERT_TRUE(h.chord({amb::vk_control}, 'S'));
        h.closeWindow();
        EXPECT_TRUE(h.frame()) << "the frame that pumps the close";
        EXPECT_FALSE(h.frame()) << "the loop ends";
        EXPECT_TRUE(h.app().game().saving());
        EXPECT_EQ(saveThreads(), 1);
        EXPECT_TRUE(noneWritten(kept));
        gate.release();
    }
    EXPECT_EQ(saveThreads(), 0);
    for (const char* name : setFiles)
        EXPECT_EQ(hvtest::readSaveFile(kept / name).error, "") << name;
}
