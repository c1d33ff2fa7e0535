// The chat line's keys and the lines' fading, with key and text messages posted to a headless
// window and pumped as the frame start does; the wrapping of a message to the log's width.
#include "common/messageLog.h"

#include "platform/headlessBackend.h"
#include "platform/platform.h"
#include "window/input.h"
#include "window/window.h"
#include "window/windowImpl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace amb::platform;

class MessageLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        installHeadless().setScreenSize(1920, 1080);
        amb::ioClear();
        window = std::make_unique<amb::Window>(960, 540, "log");
    }

    void post(std::uint32_t message, WParam code) { postMessage(window->platformRecord()->window, message, code, 0); }
    // Key down now, up with the next frame.
    void key(int vk)
    {
        post(WM_KEYDOWN, static_cast<WParam>(vk));
        pendingUp.push_back(vk);
    }
    void text(const std::string& chars)
    {
        for (unsigned char c : chars)
            post(WM_CHAR, c);
    }
    // Enter as the window system delivers it: the key, then its character.
    void enter()
    {
        key(amb::vk_enter);
        post(WM_CHAR, 13);
    }
    // One frame: the pump, then the log's step.
    void frame(float dt = 1.f)
    {
        window->processEvents();
        log.update(dt);
        for (int vk : pendingUp)
            post(WM_KEYUP, static_cast<WParam>(vk));
        pendingUp.clear();
    }

    std::unique_ptr<amb::Window> window;
    std::vector<int> pendingUp;
    MessageLog log;
};

TEST_F(MessageLogTest, EnterOpensWithoutTypingAndTheNextEnterCommitsEvenAnEmptyLine)
{
    enter();
    text("x");
    frame();
    EXPECT_TRUE(log.isOpen());
    EXPECT_EQ(log.editLine(), "");
    EXPECT_TRUE(log.lines().empty());

    enter();
    frame();
    EXPECT_TRUE(log.isOpen());
    EXPECT_EQ(log.lines(), std::vector<std::string>{""});
    EXPECT_EQ(log.history(), std::vector<std::string>{""});

    text("hi");
    key('H');
    frame();
    EXPECT_EQ(log.editLine(), "hi");
    // The frame's keys and events are used up: nothing after the log sees them.
    EXPECT_FALSE(amb::keyPressed('H'));
    amb::Event event;
    EXPECT_FALSE(window->pollEvent(event));

    enter();
    frame();
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"", "hi"}));
    EXPECT_EQ(log.editLine(), "");
    EXPECT_FLOAT_EQ(log.timer(), MessageLog::showTime);
}

TEST_F(MessageLogTest, EditingKeysAndACommandLineThatClosesUnshown)
{
    enter();
    frame();
    // Backspace on an empty line, tab, a character, backspace, and the rest committed in one frame
    // together with what follows the commit.
    text("\b\tab\b/cmd");
    frame();
    EXPECT_EQ(log.editLine(), "_a/cmd");
    text("\b\b\b\b\b\b/give x");
    enter();
    frame();
    EXPECT_FALSE(log.isOpen());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(log.history(), std::vector<std::string>{"/give x"});
    // Opening again shows the command still in the field.
    enter();
    frame();
    EXPECT_TRUE(log.isOpen());
    EXPECT_EQ(log.editLine(), "/give x");
}

TEST_F(MessageLogTest, UpAndDownWalkTheHistoryAndStopAtItsEnds)
{
    enter();
    frame();
    for (const char* line : {"one", "two", "three"}) {
        text(line);
        enter();
        frame();
    }
    struct Step {
        int vk;
        int position;
        const char* edit;
    };
    const Step steps[] = {{amb::vk_up, 1, "three"}, {amb::vk_up, 2, "two"}, {amb::vk_up, 3, "one"},
        {amb::vk_up, 3, "one"}, {amb::vk_down, 2, "two"}, {amb::vk_down, 1, "three"}, {amb::vk_down, 1, "three"}};
    for (const Step& s : steps) {
        key(s.vk);
        frame();
        EXPECT_EQ(log.historyPosition(), s.position) << s.edit;
        EXPECT_EQ(log.editLine(), s.edit);
    }
    // Committing ends the walk.
    enter();
    frame();
    EXPECT_EQ(log.historyPosition(), 0);
    EXPECT_EQ(log.history().back(), "three");
}

TEST_F(MessageLogTest, CtrlCopiesAndPastesThroughTheClipboardAndTypesNothingElse)
{
    setClipboardText("abc");
    enter();
    frame();
    text("x");
    frame();
    // Ctrl+V, Ctrl+X, Ctrl+C in one frame, as the window system sends them.
    post(WM_KEYDOWN, amb::vk_control);
    text("\x16\x18\x03");
    post(WM_KEYUP, amb::vk_control);
    text("y");
    frame();
    EXPECT_EQ(log.editLine(), "xabcy");
    EXPECT_EQ(clipboardText(), "xabc");

    // Ctrl already held when the line opens.
    key(amb::vk_escape);
    frame();
    post(WM_KEYDOWN, amb::vk_control);
    enter();
    frame();
    text("\x16");
    frame();
    EXPECT_EQ(log.editLine(), "xabcyxabc");
}

TEST_F(MessageLogTest, EscapeClosesAndTheNewestFiveLinesFadeFrom270To300)
{
    for (const char* m : {"1", "2", "3", "4", "5", "6"})
        log.addMessage(m);
    enter();
    frame();
    key(amb::vk_escape);
    text("typed with escape");
    frame();
    EXPECT_FALSE(log.isOpen());
    EXPECT_EQ(log.editLine(), "");

    // Newest at full opacity, each older one a fifth less, the sixth not shown.
    const float expected[] = {1.f, 0.8f, 0.6f, 0.4f, 0.2f, 0.f};
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(log.lineAlpha(i), expected[i]) << i;

    for (int n = 1; n <= 300; ++n) {
        frame();
        if (n <= 270) {
            ASSERT_FLOAT_EQ(log.lineAlpha(0), 1.f) << n;
        }
    }
    EXPECT_EQ(log.lineAlpha(0), 0.f);
    EXPECT_EQ(log.lineAlpha(1), 0.f);
    EXPECT_FLOAT_EQ(log.timer(), 0.f);
}

TEST_F(MessageLogTest, HalfwayThroughTheFadeAndARefresh)
{
    log.addMessage("a");
    log.addMessage("b");
    for (int n = 0; n < 285; ++n)
        frame();
    EXPECT_FLOAT_EQ(log.lineAlpha(0), 0.5f);
    EXPECT_FLOAT_EQ(log.lineAlpha(1), 0.4f);
    log.refresh();
    EXPECT_FLOAT_EQ(log.lineAlpha(0), 1.f);
    // While the line is open the lines are drawn with it, not faded.
    enter();
    frame();
    EXPECT_EQ(log.lineAlpha(0), 0.f);
}

// A warning keeps the lines up for 1200 frame units (20 seconds) where a message keeps them for
// 300, fading over the last 30; restarting counts them again from the start; opening the chat line
// dismisses it, the lines then going 300 after it closes.
TEST_F(MessageLogTest, AWarningShowsFor1200FramesOrUntilTheChatLineOpens)
{
    log.addWarning("kept aside");
    log.addMessage("later");
    for (int n = 1; n <= 1200; ++n) {
        frame();
        if (n <= 1170) {
            ASSERT_FLOAT_EQ(log.lineAlpha(1), 0.8f) << n;
        }
        if (n == 1185) {
            EXPECT_FLOAT_EQ(log.lineAlpha(0), 0.5f);
        }
    }
    EXPECT_EQ(log.lineAlpha(1), 0.f);
    log.restartWarnings();
    EXPECT_EQ(log.lineAlpha(0), 0.f) << "a warning gone stays gone";

    log.addWarning("again");
    for (int n = 0; n < 10; ++n)
        frame();
    log.restartWarnings();
    EXPECT_FLOAT_EQ(log.warningTimer(), MessageLog::warningTime);
    enter();
    frame();
    key(amb::vk_escape);
    frame();
    EXPECT_FALSE(log.isOpen());
    EXPECT_EQ(log.warningTimer(), 0.f);
    for (int n = 0; n < 300; ++n)
        frame();
    EXPECT_EQ(log.lineAlpha(0), 0.f) << "dismissed, it went as a message does";
}

// Rows of a text by a measure that is not the character count: 'W' is three units wide, a space
// and any other character one; the log is width units wide.
TEST(MessageLogWrap, RowsBreakAtSpacesAndInsideWordsWiderThanTheLog)
{
    const auto measure = [](const std::string& row) {
        return static_cast<int>(row.size() + 2 * static_cast<std::size_t>(std::count(row.begin(), row.end(), 'W')));
    };
    struct Case {
        const char* name;
        std::string text;
        int width;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"short, unchanged", "kept aside", 20, {"kept aside"}},
        {"empty", "", 20, {""}},
        {"exact fit", "abcd efgh", 9, {"abcd efgh"}},
        {"one unit short", "abcd efgh", 8, {"abcd", "efgh"}},
        {"at spaces", "the quick brown fox jumps", 10, {"the quick", "brown fox", "jumps"}},
        {"the spaces at a break go", "ab    cd  ", 3, {"ab", "cd"}},
        {"spaces inside a row stay", "a  b c", 4, {"a  b", "c"}},
        {"by the measure", "WW ii W", 6, {"WW", "ii W"}},
        {"a word wider than the log", "userdata/player.bin", 8, {"userdata", "/player.", "bin"}},
        {"after a short word", "in a/b/c/d/e", 4, {"in", "a/b/", "c/d/", "e"}},
        {"newlines", "one\n\ntwo three", 5, {"one", "", "two", "three"}},
        {"a character per row at the least", "abc", 0, {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> rows = wrapLogText(c.text, c.width, measure);
        EXPECT_EQ(rows, c.rows) << c.name;
        for (const std::string& row : rows)
            if (row.size() > 1) {
                EXPECT_LE(measure(row), c.width) << c.name << ": " << row;
            }
    }
}

} // namespace
