// The chat line in the running game: Enter opens it at the bottom left, typed text is committed
// with Enter and shows above it, Escape closes it and the lines fade out; while it is open the
// game sees none of the frame's keys.
#include "gameHarness.h"

#include "common/gameSoundBank.h"
#include "common/uiSoundBank.h"
#include "game/game.h"
#include "common/messageLog.h"
#include "common/programWide.h"
#include "graphics/texture.h"
#include "common/guiFonts.h"
#include "platform/platform.h"
#include "sprite/draw.h"
#include "window/input.h"
#include "window/window.h"
#include "window/windowImpl.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using hvtest::GameHarness;

namespace {

// Enter held for one frame: the platform delivers the key and its character.
bool enter(GameHarness& h)
{
    h.keyDown(amb::vk_enter);
    if (!h.frames(1))
        return false;
    h.keyUp(amb::vk_enter);
    return true;
}

constexpr int cornerWidth = 240, cornerHeight = 48;

// The log's draw pass alone over black in the bottom-left corner where it writes, read from the
// back buffer before any swap. Its font's glyphs are white with coverage in alpha, so over the
// white sky of a new world's top the lines would not tell apart.
struct Ink {
    int lit = 0;    // pixels not black
    long level = 0; // sum of their red values
};
Ink ink(GameHarness& h)
{
    h.app().window().updateView(h.app().view());
    amb::drawClear(0);
    glColor4f(1.f, 1.f, 1.f, 1.f);
    MessageLog::instance().draw();
    std::vector<hvtest::Pixel> pixels = h.readWindow();
    const int width = h.app().window().width();
    const int height = static_cast<int>(pixels.size()) / width;
    Ink result;
    for (int y = height - cornerHeight; y < height; ++y)
        for (int x = 0; x < cornerWidth; ++x) {
            const hvtest::Pixel& p = pixels[static_cast<std::size_t>(y * width + x)];
            result.lit += p.r + p.g + p.b > 0;
            result.level += p.r;
        }
    return result;
}

// Past the welcome picture.
void startPlaying(GameHarness& h)
{
    ASSERT_TRUE(h.frames(10));
    ASSERT_TRUE(h.tap(amb::vk_escape));
    ASSERT_EQ(h.app().picture(), GameApp::Picture::None);
}

} // namespace

TEST(ChatLine, ACommittedLineShowsAndFadesFrom270To300AfterEscape)
{
    GameHarness h;
    startPlaying(h);
    const MessageLog& log = MessageLog::instance();
    ASSERT_TRUE(h.frames(1));
    EXPECT_EQ(ink(h).lit, 0) << "nothing to show yet";

    ASSERT_TRUE(enter(h));
    EXPECT_TRUE(log.isOpen());
    h.typeText("Hello MM");
    ASSERT_TRUE(h.frames(1));
    EXPECT_EQ(log.editLine(), "Hello MM");
    const Ink typing = ink(h);
    ASSERT_TRUE(enter(h));
    ASSERT_TRUE(h.frames(1));
    EXPECT_TRUE(log.isOpen());
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Hello MM"});
    EXPECT_EQ(log.editLine(), "");
    // The same text moved up a line above the edit bar.
    const Ink open = ink(h);
    EXPECT_GT(typing.lit, 50);
    EXPECT_EQ(open.lit, typing.lit);

    ASSERT_TRUE(h.tap(amb::vk_escape));
    EXPECT_FALSE(log.isOpen());
    // The Escape frame and the one after it: 299 frame units left.
    EXPECT_FLOAT_EQ(log.timer(), 299.f);
    ASSERT_TRUE(h.frames(269));
    EXPECT_FLOAT_EQ(log.lineAlpha(0), 1.f);
    const Ink full = ink(h);
    EXPECT_GT(full.lit, 50);
    EXPECT_LT(full.lit, open.lit) << "the edit bar is gone";
    ASSERT_TRUE(h.frames(15));
    EXPECT_FLOAT_EQ(log.lineAlpha(0), 0.5f);
    const Ink half = ink(h);
    EXPECT_NEAR(static_cast<double>(half.level), full.level / 2.0, full.level * 0.05) << "half transparent";
    ASSERT_TRUE(h.frames(15));
    EXPECT_FLOAT_EQ(log.timer(), 0.f);
    EXPECT_EQ(ink(h).lit, 0);

    // Shut-down frees the fonts with every other texture while the window still exists.
    ASSERT_TRUE(ProgramWide<GuiFonts>::built());
    h.app().shutDown();
    EXPECT_FALSE(ProgramWide<GuiFonts>::built());
    EXPECT_EQ(amb::Texture::globalVramUsage(), 0);
}

TEST(ChatLine, WhileOpenTheGameSeesNoKeyAndACommandLineClosesItUnshown)
{
    GameHarness h;
    startPlaying(h);
    const MessageLog& log = MessageLog::instance();
    ASSERT_TRUE(enter(h));
    ASSERT_TRUE(h.frames(1));
    ASSERT_TRUE(log.isOpen());
    for (int vk : {amb::vk_f4, amb::vk_f1, amb::vk_f12})
        ASSERT_TRUE(h.tap(vk));
    EXPECT_TRUE(h.app().game().backgroundsShown());
    EXPECT_EQ(h.app().picture(), GameApp::Picture::None);
    EXPECT_FALSE(ProgramWide<GameSoundBank>::built());

    // The rest pasted from the system clipboard, then the whole line copied back to it.
    ASSERT_TRUE(amb::platform::setClipboardText("3"));
    h.typeText("/time ");
    ASSERT_TRUE(h.chord({amb::vk_control}, 'V'));
    ASSERT_TRUE(h.chord({amb::vk_control}, 'C'));
    EXPECT_EQ(log.editLine(), "/time 3");
    EXPECT_EQ(amb::platform::clipboardText(), "/time 3");
    ASSERT_TRUE(enter(h));
    ASSERT_TRUE(h.frames(1));
    EXPECT_FALSE(log.isOpen());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(log.history(), std::vector<std::string>{"/time 3"});

    // Closed, the keys reach the game again; F12 builds and reloads the banks.
    ASSERT_TRUE(h.tap(amb::vk_f4));
    EXPECT_FALSE(h.app().game().backgroundsShown());
    ASSERT_TRUE(h.tap(amb::vk_f12));
    EXPECT_TRUE(ProgramWide<GameSoundBank>::built());
    EXPECT_TRUE(ProgramWide<UiSoundBank>::built());
}
