// A new user's first run of the built program under X: no save files, start-up lines, the world
// loaded on the loading thread, the frame loop reached, the lit terrain on screen, the player
// standing on the ground, a tile dug with the starting pickaxe and saved with Ctrl+S, the screens
// switched, closed through the close box with exit code 0.
// GoogleTest before Xlib, whose macros break its templates.
#include <gtest/gtest.h>

#include "playDirectory.h"
#include "programRun.h"

#include <string>

#include <sys/wait.h>

namespace fs = std::filesystem;
using namespace hvtest;

TEST(GameSmoke, FirstRunStandsDigsSavesAndClosesCleanly)
{
    OwnDisplay x;
    ASSERT_TRUE(x.started());
    PlayDirectory play;
    ProgramRun program(play.path(), "first");
    ASSERT_TRUE(program.started());

    const bool loaded = program.waitForOutput("===> loadingThread End <===\n", 1500);
    EXPECT_TRUE(loaded) << program.output();
    const Window id = loaded ? program.findWindow() : 0;
    EXPECT_NE(id, 0u);
    Display* display = XOpenDisplay(nullptr);
    EXPECT_NE(display, nullptr);
    if (loaded && id && display) {
        Screenshot shot = closeWelcome(display, id);
        EXPECT_EQ(shot.width, 960);
        EXPECT_TRUE(shot.showsLitTerrain()) << shot.describe();

        // Standing: the doll stays put over two shots, and turns to a swing across it.
        const Box& d = dollBox;
        shell("xdotool mousemove --window " + std::to_string(id) + " 200 360");
        pause(700);
        const Screenshot left = capture(display, id);
        pause(700);
        const Screenshot still = capture(display, id);
        EXPECT_LT(left.changedIn(still, d.x1, d.y1, d.x2, d.y2), 10);
        EXPECT_GE(left.changedIn(still, d.x1, d.y1, d.x2, d.y2), 0);
        // Held until the doll turns, as a player holds it: a busy machine may draw few frames.
        pressButton(id, 3, 760, 360);
        int turned = 0;
        for (int i = 0; i < 50 && turned < 100; ++i) {
            pause(200);
            turned = still.changedIn(capture(display, id), d.x1, d.y1, d.x2, d.y2);
        }
        releaseButton(3);
        EXPECT_GE(turned, 100) << "the doll did not turn to the pointer";

        // 1 swaps the first place's pickaxe into the primary hand; the dug tile's drop comes to
        // the bar and Ctrl+S writes it to the player file.
        press("1");
        EXPECT_TRUE(digBesideThePlayer(display, id));
        chord("ctrl", "s");
        const fs::path playerFile = play.userdata() / "player.bin";
        ASSERT_TRUE(waitForFiles(
            {playerFile, play.userdata() / "world.bin", play.userdata() / "dico.bin"}, fs::file_time_type::min(), 60));
        pause(500);
        const std::vector<BarPlace> bar = savedBar(playerFile, 3);
        ASSERT_EQ(bar.size(), 3u);
        EXPECT_EQ(bar[0].count, 1) << "the pickaxe";
        EXPECT_EQ(bar[1].count, 1) << "the axe";
        EXPECT_GT(bar[2].count, 0) << "what the pickaxe dug";

        // I shows the backpack's window over the world, and hides it again.
        const Screenshot windowed = capture(display, id);
        const int packArea = 224 * 308;
        const auto packChanged = [&](const Screenshot& shot) { return windowed.changedIn(shot, 281, 130, 505, 438); };
        const Screenshot inventory =
            pressUntil(display, id, "i", [&](const Screenshot& shot) { return packChanged(shot) > packArea / 2; });
        const Screenshot hidden = pressUntil(display, id, "i",
            [&](const Screenshot& shot) { return packChanged(shot) >= 0 && packChanged(shot) < packArea / 20; });
        EXPECT_GT(windowed.changedIn(inventory, 281, 130, 505, 438), packArea / 2);
        EXPECT_GE(windowed.changedIn(hidden, 281, 130, 505, 438), 0);
        EXPECT_LT(windowed.changedIn(hidden, 281, 130, 505, 438), packArea / 20);
        clickCloseBox(display, id);
    }
    int status = 0;
    if (program.waitForExit(120, status)) {
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    } else {
        ADD_FAILURE() << "the program did not end after the close";
    }
    if (display)
        XCloseDisplay(display);
    const std::string text = program.output();
    EXPECT_EQ(text.rfind("60\n32\nVUZIRU MODE\n", 0), 0u) << text;
    EXPECT_NE(text.find("===> loadingThread Start <===\n===> loadingThread End <===\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("error"), std::string::npos) << text;
    EXPECT_FALSE(hasSanitizerReport(program.errors())) << program.errors();
}
