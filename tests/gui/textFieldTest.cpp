// The text field on a real window: focus by click, typing from text events, the width limit of
// the small font, and the frame's input swallowed while it has the focus.
#include "common/guiFonts.h"
#include "gui/textField.h"

#include "guiTestWindow.h"
#include "platform/platform.h"
#include "window/input.h"
#include "window/view.h"
#include "window/window.h"
#include "window/windowImpl.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace amb::platform;

class TextFieldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window->processEvents();
        amb::ioClear();
        // Origin (40, 30), field at (10, 20): x 50 to 230, y 47 to 59 take the click.
        field.setup(10.f, 20.f, "");
    }

    void post(std::uint32_t message, WParam w) { postMessage(window->platformRecord()->window, message, w, 0); }
    void text(const std::string& chars)
    {
        for (unsigned char c : chars)
            post(WM_CHAR, c);
    }
    // One frame with the pointer at (x, y): the pump, then the field's update.
    void frame(float x = 0.f, float y = 0.f)
    {
        window->processEvents();
        amb::View::m_mouse_x = x;
        amb::View::m_mouse_y = y;
        field.update(40.f, 30.f);
    }
    void click(float x, float y)
    {
        post(WM_LBUTTONDOWN, 0);
        frame(x, y);
        // The release is pumped at once, so the next click is a new press.
        post(WM_LBUTTONUP, 0);
        window->processEvents();
    }

    amb::Window* window = &guitest::window();
    TextField field;
};

TEST_F(TextFieldTest, TypesLettersDigitsAndUnderscoresOnly)
{
    text("ignored");
    frame(100.f, 50.f);
    EXPECT_EQ(field.text(), "") << "no focus, no typing";

    click(100.f, 50.f);
    ASSERT_TRUE(field.focused());
    text("fire ball");
    frame();
    EXPECT_EQ(field.text(), "fire_ball");
    // Accented letter, minus, punctuation and control codes add nothing; tab and _ add one each.
    text("\xE9-.!\x1B\x01\t_Z9\b");
    frame();
    EXPECT_EQ(field.text(), "fire_ball__Z");
    text("\b\b\b\b\b\b\b\b\b\b\b\b\b\b");
    frame();
    EXPECT_EQ(field.text(), "");
}

TEST_F(TextFieldTest, ClickEdgesTakeOrDropTheFocus)
{
    struct Case {
        float x, y;
        bool focused;
    };
    const Case cases[] = {{50.f, 47.f, true}, {230.f, 59.f, true}, {49.5f, 50.f, false}, {230.5f, 50.f, false},
        {100.f, 46.5f, false}, {100.f, 59.5f, false}};
    for (const Case& c : cases) {
        click(100.f, 50.f);
        ASSERT_TRUE(field.focused());
        click(c.x, c.y);
        EXPECT_EQ(field.focused(), c.focused) << c.x << ", " << c.y;
    }
}

TEST_F(TextFieldTest, EnterDropsTheFocusAndTheFrameInputIsSwallowed)
{
    click(100.f, 50.f);
    post(WM_KEYDOWN, amb::vk_escape);
    text("ab\rcd");
    frame();
    // Enter ends the focus but the frame's characters are still taken.
    EXPECT_FALSE(field.focused());
    EXPECT_EQ(field.text(), "abcd");
    EXPECT_FALSE(amb::keyPressed(amb::vk_escape));
    amb::Event event;
    EXPECT_FALSE(window->pollEvent(event));

    // Unfocused, the next frame's keys reach the rest of the game.
    post(WM_KEYUP, amb::vk_escape);
    post(WM_KEYDOWN, amb::vk_escape);
    text("x");
    frame();
    EXPECT_EQ(field.text(), "abcd");
    EXPECT_TRUE(amb::keyPressed(amb::vk_escape));
    EXPECT_TRUE(window->pollEvent(event));

    // A click outside drops the focus and leaves the frame's input alone.
    click(100.f, 50.f);
    post(WM_KEYDOWN, 'Q');
    post(WM_LBUTTONDOWN, 0);
    frame(10.f, 10.f);
    EXPECT_FALSE(field.focused());
    EXPECT_TRUE(amb::keyPressed('Q'));
}

TEST_F(TextFieldTest, TheTextNeverGrowsWiderThanTheField)
{
    const amb::Font& font = GuiFonts::instance().small();
    ASSERT_GT(font.getLineWidth("W", 0), 1) << "the small font's picture did not load";
    click(100.f, 50.f);
    text(std::string(100, 'W'));
    frame();
    const std::string full = field.text();
    EXPECT_LT(full.size(), 100u);
    EXPECT_LE(font.getLineWidth(full, 0), 180);
    EXPECT_GT(font.getLineWidth(full + "W", 0), 180);
    text("WWW");
    frame();
    EXPECT_EQ(field.text(), full);
}

} // namespace
