// A real window on the display (Xvfb, Mesa llvmpipe): it clears to a colour that reads back,
// a view maps the world to its port, keys and clicks sent with xdotool reach the queue as
// events, the clipboard round-trips Windows-1252 text, and Alt+F4 closes it.
#include "graphics/glExtensions.h"
#include "window/display.h"
#include "platform/platform.h"
#include "window/framerate.h"
#include "window/input.h"
#include "window/view.h"
#include "window/window.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using amb::Event;

bool xdotool(const std::string& arguments)
{
    return std::system(("xdotool " + arguments + " >/dev/null 2>&1").c_str()) == 0;
}

// Pumps for up to two seconds until the window has queued `count` events (or closed).
std::vector<Event> collect(amb::Window& window, std::size_t count)
{
    std::vector<Event> events;
    for (int i = 0; i < 200 && events.size() < count && window.open(); ++i) {
        window.ioHandle();
        Event e;
        while (window.pollEvent(e))
            events.push_back(e);
        amb::platform::sleep(10);
    }
    return events;
}

void settle(amb::Window& window, int milliseconds)
{
    for (int t = 0; t < milliseconds; t += 10) {
        window.ioHandle();
        Event e;
        while (window.pollEvent(e)) {}
        amb::platform::sleep(10);
    }
}

std::array<int, 3> pixel(int x, int y)
{
    unsigned char p[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2]};
}

// The process's variables ("NAME=value"), sorted.
std::vector<std::string> environment()
{
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable)
        variables.emplace_back(*variable);
    std::sort(variables.begin(), variables.end());
    return variables;
}

// What differs between two environments: "+NAME=value" for a variable set or changed since,
// "-NAME=value" for one gone or changed.
std::vector<std::string> changes(const std::vector<std::string>& before, const std::vector<std::string>& after)
{
    std::vector<std::string> gone, added, all;
    std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(gone));
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
    for (const std::string& variable : gone)
        all.push_back("-" + variable);
    for (const std::string& variable : added)
        all.push_back("+" + variable);
    return all;
}

// A library leaves its user's environment alone: the process's first window (the video system and
// the driver start with it) sets, changes and removes no variable, mesa_glthread included, and
// draws and reads back all the same.
TEST(WindowReal, TheFirstWindowLeavesTheEnvironmentAsItWas)
{
    ::unsetenv("mesa_glthread");
    const std::vector<std::string> before = environment();
    amb::Window window(64, 64, "Ambrel environment");
    ASSERT_TRUE(window.open());
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(pixel(32, 32), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(changes(before, environment()), std::vector<std::string>{});
    EXPECT_EQ(std::getenv("mesa_glthread"), nullptr);
}

TEST(WindowReal, ClearsReadsBackAndMapsAViewToItsPort)
{
    amb::Window window(320, 240, "Ambrel view");
    ASSERT_TRUE(window.open());
    window.setSynchronization(true); // may do nothing under Xvfb; must not fail
    amb::framerateSetDelta(60);

    const char* extensions = amb::platform::glString(GL_EXTENSIONS);
    ASSERT_NE(extensions, nullptr);
    EXPECT_TRUE(amb::Extension::get().supported(amb::Extension::FramebufferObject));
    amb::glBlendFuncSeparate =
        reinterpret_cast<PFNGLBLENDFUNCSEPARATEPROC>(amb::glGetProcAddress("glBlendFuncSeparate"));
    EXPECT_NE(amb::glBlendFuncSeparate, nullptr);

    // The window starts with texturing and alpha blending on.
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));

    glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    std::array<int, 3> cleared = pixel(160, 120);
    EXPECT_NEAR(cleared[0], 51, 1);
    EXPECT_NEAR(cleared[1], 102, 1);
    EXPECT_NEAR(cleared[2], 153, 1);

    // Full-window view: viewport (0, 0, 320, 240).
    amb::View(0, 0, 320, 240).update(window);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[2], 320);
    EXPECT_EQ(viewport[3], 240);
    // A port in the upper half: OpenGL's y counts from the bottom.
    amb::View(0, 0, 100, 100, 0, 0, 320, 120).update(window);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[1], 120);
    EXPECT_EQ(viewport[3], 120);

    // World rectangle (100, 50)-(180, 110) is the top-left quarter of this view's world.
    amb::View(100, 50, 160, 120).update(window);
    glDisable(GL_TEXTURE_2D);
    glColor4f(1, 0, 0, 1);
    glBegin(GL_QUADS);
    glVertex2f(100, 50);
    glVertex2f(180, 50);
    glVertex2f(180, 110);
    glVertex2f(100, 110);
    glEnd();
    glEnable(GL_TEXTURE_2D);
    EXPECT_EQ(pixel(40, 200), (std::array<int, 3>{255, 0, 0})); // top-left quarter of the window
    EXPECT_EQ(pixel(200, 200), cleared);                        // top-right
    EXPECT_EQ(pixel(40, 40), cleared);                          // bottom-left
    window.screenRefresh();
    amb::framerateUpdate();
    EXPECT_GT(amb::deltaTime(), 0.0);
}

// Pumps for up to two seconds until the window's pointer is at (x, y).
bool pointerReaches(amb::Window& window, int x, int y)
{
    for (int i = 0; i < 200; ++i) {
        window.ioHandle();
        Event e;
        while (window.pollEvent(e)) {}
        if (window.mouse_x() == x && window.mouse_y() == y)
            return true;
        amb::platform::sleep(10);
    }
    return false;
}

// The pointer moved by synthetic input only (no click, no raw input events, as under xdotool or
// a remote desktop) is seen where it is, in the window and through the view.
TEST(WindowReal, ThePointerFollowsMotionWithoutClicks)
{
    amb::Window window(320, 240, "Ambrel pointer");
    ASSERT_TRUE(window.open());
    window.screenRefresh();
    settle(window, 100);
    ASSERT_TRUE(xdotool("search --sync --name '^Ambrel pointer$' windowfocus --sync"));
    const int left = window.x(true), top = window.y(true);
    const struct {
        int x, y;
    } points[] = {{40, 30}, {250, 200}, {10, 180}, {300, 12}};
    for (const auto& p : points) {
        ASSERT_TRUE(xdotool("mousemove --sync " + std::to_string(left + p.x) + " " + std::to_string(top + p.y)));
        EXPECT_TRUE(pointerReaches(window, p.x, p.y))
            << "wanted " << p.x << "," << p.y << ", seen " << window.mouse_x() << "," << window.mouse_y();
        window.updateView();
        EXPECT_EQ(amb::View::mouse_x(), static_cast<float>(p.x));
        EXPECT_EQ(amb::View::mouse_y(), static_cast<float>(p.y));
        EXPECT_EQ(amb::displayMouseGetX(), left + p.x);
        EXPECT_EQ(amb::displayMouseGetY(), top + p.y);
    }
}

TEST(WindowReal, KeysClicksAndTheCloseMessage)
{
    amb::Window window(320, 240, "Ambrel input");
    ASSERT_TRUE(window.open());
    glClearColor(1.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(pixel(10, 10), (std::array<int, 3>{255, 255, 0}));
    window.screenRefresh();
    settle(window, 100);
    ASSERT_TRUE(xdotool("search --sync --name '^Ambrel input$' windowfocus --sync"));
    int cx = window.x(true) + 100, cy = window.y(true) + 60;
    ASSERT_TRUE(xdotool("mousemove --sync " + std::to_string(cx) + " " + std::to_string(cy)));
    settle(window, 200);

    struct KeyCase {
        const char* keys;
        std::vector<std::pair<Event::Type, int>> events;
    };
    const KeyCase cases[] = {
        {"a", {{Event::KeyPressed, 'A'}, {Event::TextEntered, 'a'}, {Event::KeyReleased, 'A'}}},
        {"shift+b",
            {{Event::KeyPressed, amb::vk_shift}, {Event::KeyPressed, 'B'}, {Event::TextEntered, 'B'},
                {Event::KeyReleased, amb::vk_shift}, // xdotool releases in press order
                {Event::KeyReleased, 'B'}}},
        {"ctrl+c",
            {{Event::KeyPressed, amb::vk_control}, {Event::KeyPressed, 'C'}, {Event::TextEntered, 3},
                {Event::KeyReleased, amb::vk_control}, {Event::KeyReleased, 'C'}}},
        {"BackSpace", {{Event::KeyPressed, 8}, {Event::TextEntered, 8}, {Event::KeyReleased, 8}}},
        {"Return", {{Event::KeyPressed, 13}, {Event::TextEntered, 13}, {Event::KeyReleased, 13}}},
        {"F5", {{Event::KeyPressed, amb::vk_f5}, {Event::KeyReleased, amb::vk_f5}}},
        {"Left", {{Event::KeyPressed, amb::vk_left}, {Event::KeyReleased, amb::vk_left}}},
        {"5", {{Event::KeyPressed, '5'}, {Event::TextEntered, '5'}, {Event::KeyReleased, '5'}}},
    };
    for (const KeyCase& c : cases) {
        ASSERT_TRUE(xdotool(std::string("key ") + c.keys));
        std::vector<Event> events = collect(window, c.events.size());
        ASSERT_EQ(events.size(), c.events.size()) << c.keys;
        for (std::size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i].type, c.events[i].first) << c.keys << " #" << i;
            EXPECT_EQ(events[i].code, c.events[i].second) << c.keys << " #" << i;
        }
    }

    // A held key is in the state table.
    ASSERT_TRUE(xdotool("keydown d"));
    collect(window, 1);
    EXPECT_TRUE(amb::keyCheck('D'));
    ASSERT_TRUE(xdotool("keyup d"));
    collect(window, 1);
    EXPECT_FALSE(amb::keyCheck('D'));

    // Buttons: X numbers right 3 and middle 2; the events carry 2 and 3. Wheel up is one step.
    const struct {
        int xButton, code;
    } buttons[] = {{1, amb::mb_left}, {3, amb::mb_right}, {2, amb::mb_middle}};
    for (const auto& b : buttons) {
        ASSERT_TRUE(xdotool("click " + std::to_string(b.xButton)));
        std::vector<Event> events = collect(window, 2);
        ASSERT_EQ(events.size(), 2u) << b.xButton;
        EXPECT_EQ(events[0].type, Event::MousePressed);
        EXPECT_EQ(events[0].code, b.code);
        EXPECT_EQ(events[0].x, 100);
        EXPECT_EQ(events[0].y, 60);
        EXPECT_EQ(events[1].type, Event::MouseReleased);
        EXPECT_EQ(events[1].code, b.code);
    }
    ASSERT_TRUE(xdotool("click 4"));
    std::vector<Event> wheel = collect(window, 1);
    ASSERT_EQ(wheel.size(), 1u);
    EXPECT_EQ(wheel[0].type, Event::MouseWheel);
    EXPECT_EQ(wheel[0].delta, 1);
    EXPECT_EQ(wheel[0].x, 100);
    EXPECT_EQ(wheel[0].y, 60);
    EXPECT_EQ(window.mouse_x(), 100);
    EXPECT_EQ(window.mouse_y(), 60);

    // The clipboard keeps Windows-1252 text.
    const std::string text = "caf\xE9 \x80 5";
    ASSERT_TRUE(amb::platform::setClipboardText(text));
    EXPECT_EQ(amb::platform::clipboardText(), text);

    // Alt+F4 sends the close message; the window closes.
    ASSERT_TRUE(xdotool("key alt+F4"));
    collect(window, 1000);
    EXPECT_FALSE(window.open());
}

} // namespace
