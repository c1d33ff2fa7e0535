// The engine library's build: no text event, and the other event types numbered one lower.
#include "platform/headlessBackend.h"
#include "window/window.h"
#include "window/windowImpl.h"

#include <gtest/gtest.h>

namespace {

using namespace amb::platform;

TEST(LibraryBuildWindow, EventNumbersAndNoTextEvent)
{
    // The expected numbers of the remaining event types in this build.
    EXPECT_EQ(amb::Event::KeyPressed, 3);
    EXPECT_EQ(amb::Event::KeyReleased, 4);
    EXPECT_EQ(amb::Event::MousePressed, 5);
    EXPECT_EQ(amb::Event::MouseReleased, 6);
    EXPECT_EQ(amb::Event::MouseWheel, 7);

    installHeadless();
    amb::Window window(320, 200, "library");
    WindowHandle h = window.platformRecord()->window;
    // Three messages are posted, but WM_CHAR gives no event here, so only the key and wheel events
    // come out; the wheel amount of 120 goes in the high word of the wParam.
    postMessage(h, WM_KEYDOWN, 'A', 0);
    postMessage(h, WM_CHAR, 'a', 0);
    postMessage(h, WM_MOUSEWHEEL, WParam(120) << 16, 0);
    // ioHandle turns the posted messages into queued events before pollEvent reads them.
    window.ioHandle();
    amb::Event e;
    ASSERT_TRUE(window.pollEvent(e));
    EXPECT_EQ(e.type, amb::Event::KeyPressed);
    ASSERT_TRUE(window.pollEvent(e));
    EXPECT_EQ(e.type, amb::Event::MouseWheel);
    EXPECT_FALSE(window.pollEvent(e));
}

} // namespace
