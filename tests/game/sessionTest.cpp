// A user's longer session with the built program under X: walk, jump, dig, build, chop or swing,
// the screens, Ctrl+S, exit and save through the Escape menu, then a restart from those files that
// goes on. No crash, no sanitizer report, memory stable, every file loads.
// GoogleTest before Xlib, whose macros break its templates.
#include <gtest/gtest.h>

#include "playDirectory.h"
#include "programRun.h"
#include "saveBlocks.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include <sys/wait.h>

namespace fs = std::filesystem;
using namespace hvtest;

namespace {
std::vector<fs::path> saveFiles(const PlayDirectory& play)
{
    return {play.userdata() / "player.bin", play.userdata() / "world.bin", play.userdata() / "dico.bin"};
}

// Ctrl+S, then the bar as saved.
std::vector<BarPlace> saveNow(const PlayDirectory& play, int places = 3)
{
    const fs::file_time_type before = fs::exists(play.userdata() / "player.bin")
        ? fs::last_write_time(play.userdata() / "player.bin")
        : fs::file_time_type::min();
    chord("ctrl", "s");
    EXPECT_TRUE(waitForFiles(saveFiles(play), before, 60));
    pause(300);
    return savedBar(play.userdata() / "player.bin", places);
}

// A key switches a screen on and off: the window changes plainly, then comes back near to what
// it was.
void switchScreen(Display* display, Window id, const std::string& key)
{
    const Screenshot before = capture(display, id);
    const auto changed = [&](const Screenshot& shot) {
        return before.changedIn(shot, 0, 0, before.width, before.height);
    };
    const Screenshot open = pressUntil(display, id, key, [&](const Screenshot& shot) { return changed(shot) > 3000; });
    const int opened = changed(open);
    const Screenshot closed = pressUntil(
        display, id, key, [&](const Screenshot& shot) { return changed(shot) >= 0 && changed(shot) < opened / 2; });
    EXPECT_GT(opened, 3000) << key;
    EXPECT_LT(before.changedIn(closed, 0, 0, before.width, before.height), opened / 2) << key;
}

void expectCleanEnd(ProgramRun& program, int seconds, const std::string& what)
{
    int status = 0;
    if (program.waitForExit(seconds, status)) {
        EXPECT_TRUE(WIFEXITED(status)) << what;
        EXPECT_EQ(WEXITSTATUS(status), 0) << what;
    } else {
        ADD_FAILURE() << what << ": the program did not end";
    }
    EXPECT_EQ(program.output().find("error"), std::string::npos) << program.output();
    EXPECT_FALSE(hasSanitizerReport(program.errors())) << program.errors();
}

} // namespace

TEST(GameSession, PlaysSavesExitsAndGoesOnFromTheSavedFiles)
{
    OwnDisplay x;
    ASSERT_TRUE(x.started());
    PlayDirectory play;
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    std::vector<BarPlace> exitBar;
    {
        ProgramRun program(play.path(), "first");
        ASSERT_TRUE(program.waitForOutput("===> loadingThread End <===\n", 1500)) << program.output();
        const Window id = program.findWindow();
        ASSERT_NE(id, 0u);
        {
            const Screenshot first = closeWelcome(display, id);
            ASSERT_TRUE(first.showsLitTerrain()) << first.describe();
        }
        const long startKb = program.residentKb();
        ASSERT_GT(startKb, 0);

        // Walk both ways and jump.
        press("d", 1200);
        press("a", 1200);
        press("space", 400);
        pause(1000);

        // Dig with the pickaxe swapped into the primary hand; the drop goes to the third place.
        press("1");
        ASSERT_TRUE(digBesideThePlayer(display, id));
        const std::vector<BarPlace> dug = saveNow(play);
        ASSERT_EQ(dug.size(), 3u);
        ASSERT_GT(dug[2].count, 0);

        // Build: the dug blocks in the selected hand go back where they were dug (a block needs a
        // solid neighbour, and the tiles beside the doll are air); under the feet last, where the
        // player may stand in the hole.
        press("2");
        for (const auto& [x, y] : {std::pair{504, 396}, std::pair{472, 396}, std::pair{488, 420}, std::pair{488, 404}})
            holdButton(id, 3, x, y, 400);
        const std::vector<BarPlace> built = saveNow(play);
        ASSERT_EQ(built.size(), 3u);
        EXPECT_LT(built[2].count, dug[2].count) << "no block was placed";

        // The axe in the selected hand swings across the trees in reach, both sides.
        press("1");
        for (int x : {380, 420, 540, 580})
            holdButton(id, 3, x, 340, 600);
        const long midKb = program.residentKb();
        std::printf("resident kB: %ld after start-up, %ld after digging, building and chopping\n", startKb, midKb);

        for (const char* key : {"i", "p", "o"})
            switchScreen(display, id, key);
        exitBar = saveNow(play);

        // Exit and save from the Escape menu: the program ends by itself.
        const fs::file_time_type saved = fs::last_write_time(play.userdata() / "player.bin");
        const long lastKb = program.residentKb();
        std::printf("resident kB: %ld before exit and save\n", lastKb);
        EXPECT_LT(lastKb, startKb + std::max(400000L, startKb / 2)) << "kB after start-up " << startKb;
        press("Escape");
        pause(600);
        // A slow frame may miss a short click: clicked again while the program runs on.
        for (int i = 0; i < 5 && !program.ended(0); ++i) {
            holdButton(id, 1, 480, 270, 600);
            program.ended(20);
        }
        expectCleanEnd(program, 120, "exit and save");
        EXPECT_GT(fs::last_write_time(play.userdata() / "player.bin"), saved);
        exitBar = savedBar(play.userdata() / "player.bin", 3);
    }
    for (const fs::path& f : saveFiles(play))
        ASSERT_TRUE(fs::exists(f)) << f;
    ASSERT_EQ(exitBar.size(), 3u);

    ProgramRun program(play.path(), "again");
    ASSERT_TRUE(program.waitForOutput("===> loadingThread End <===\n", 1500)) << program.output();
    const Window id = program.findWindow();
    ASSERT_NE(id, 0u);
    const Screenshot first = closeWelcome(display, id);
    ASSERT_TRUE(first.showsLitTerrain()) << first.describe();
    const long startKb = program.residentKb();
    // The restarted player keeps its bar.
    EXPECT_EQ(saveNow(play), exitBar);
    press("d", 1000);
    press("space", 400);
    pause(800);
    const std::vector<BarPlace> before = savedBar(play.userdata() / "player.bin", 10);
    EXPECT_TRUE(digBesideThePlayer(display, id)) << "the pickaxe stayed in the primary hand";
    const std::vector<BarPlace> after = saveNow(play, 10);
    ASSERT_GE(after.size(), 3u);
    EXPECT_EQ(after[0], exitBar[0]);
    const auto dugBlocks = [](const std::vector<BarPlace>& bar) {
        int n = 0;
        for (std::size_t i = 2; i < bar.size(); ++i)
            n += bar[i].count;
        return n;
    };
    EXPECT_GT(dugBlocks(after), dugBlocks(before));
    const long endKb = program.residentKb();
    std::printf("resident kB after the restart: %ld after start-up, %ld at the end\n", startKb, endKb);
    EXPECT_LT(endKb, startKb + std::max(400000L, startKb / 2)) << "kB after start-up " << startKb;
    clickCloseBox(display, id);
    expectCleanEnd(program, 120, "close after the restart");
    XCloseDisplay(display);
}
