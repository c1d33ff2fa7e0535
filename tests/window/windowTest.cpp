// The window procedure, pump, closing and geometry on the headless backend: messages are posted
// as the window system would deliver them, then pumped.
#include "platform/headlessBackend.h"
#include "window/display.h"
#include "window/input.h"
#include "window/window.h"
#include "window/windowImpl.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace amb::platform;
using amb::Event;

// Client size shared by most tests. On the 1920x1080 screen set in SetUp, centring puts the window
// at (1920 - 960) / 2 = 480 and (1080 - 540) / 2 = 270.
constexpr int W = 960, H = 540;

// Each test gets a freshly installed headless backend with a 1920x1080 screen and cleared input
// tables. Tests post messages as the window system would, pump them with ioHandle, and take the
// resulting events with drain.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The threadsafe style re-runs the test binary for each EXPECT_EXIT child. The child
        // therefore starts as a fresh process with no window created yet, which the class-name and
        // creation-failure tests depend on.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // Kept so tests can set the screen, clock, cursor and creation failures, and read back
        // swaps, sleeps, clip and client rectangles.
        backend = &installHeadless();
        // Must come before any window is made, because creation centres on this size.
        backend->setScreenSize(1920, 1080);
        // Key, button and wheel state are process-wide. Without this, a key left held by an
        // earlier test would still report as down here.
        amb::ioClear();
    }
    // The system handle behind a Window, used by the backend query functions and by postMessage.
    static WindowHandle handle(const amb::Window& w) { return w.platformRecord()->window; }
    static void post(const amb::Window& w, std::uint32_t message, WParam wParam = 0, LParam lParam = 0)
    {
        // An ASSERT inside a void helper returns from the helper only. The failure is still
        // recorded, but the calling test goes on.
        ASSERT_TRUE(postMessage(handle(w), message, wParam, lParam));
    }
    // Takes every event already queued without pumping, so it sees only what an earlier ioHandle
    // dispatched.
    static std::vector<Event> drain(amb::Window& w)
    {
        std::vector<Event> events;
        Event e;
        while (w.pollEvent(e))
            events.push_back(e);
        return events;
    }
    HeadlessBackend* backend = nullptr;
};

TEST_F(WindowTest, CreationPlacesTheWindowWithTheCreationStyle)
{
    amb::Window window(W, H, "Ambrel app");
    EXPECT_TRUE(window.open());
    EXPECT_EQ(window.caption(), "Ambrel app");
    // The same word that StyleWords expects for flags 13, so creation applies that style.
    EXPECT_EQ(windowStyle(handle(window)), 0x10CA0000u);
    EXPECT_EQ(window.style().flags, 13);
    Rect outer;
    ASSERT_TRUE(windowRect(handle(window), outer));
    // The outer top-left sits at the centring position of the client size.
    EXPECT_EQ(outer.left, (1920 - W) / 2);
    EXPECT_EQ(outer.top, (1080 - H) / 2);
    Rect client = backend->clientRect(handle(window));
    EXPECT_EQ(client.right - client.left, W);
    EXPECT_EQ(client.bottom - client.top, H);
    // The outer size adds BORDER on each side and CAPTION once on top; width() without true is the
    // client width.
    EXPECT_EQ(window.width(true), W + 2 * HeadlessBackend::BORDER);
    EXPECT_EQ(window.height(true), H + 2 * HeadlessBackend::BORDER + HeadlessBackend::CAPTION);
    EXPECT_EQ(window.width(), W);
    EXPECT_TRUE(backend->contextCurrent());
    EXPECT_TRUE(backend->arrowCursorSet());
    // An empty caption is stored and read back as empty.
    window.setCaption("");
    EXPECT_EQ(window.caption(), "");
}

TEST_F(WindowTest, EventsComeOutInDispatchOrder)
{
    amb::Window window(W, H, "events");
    // With nothing queued, pollEvent returns false and leaves the passed event as it was, so code
    // stays 77.
    Event untouched;
    untouched.type = Event::MouseWheel;
    untouched.code = 77;
    Event e = untouched;
    EXPECT_FALSE(window.pollEvent(e));
    EXPECT_EQ(e.code, 77);

    post(window, WM_KEYDOWN, 'A');
    post(window, WM_CHAR, 'a');
    post(window, WM_KEYUP, 'A');
    post(window, WM_LBUTTONDOWN, 0, pointParam(10, 20));
    post(window, WM_RBUTTONUP, 0, pointParam(959, 539));
    post(window, WM_MBUTTONDOWN, 0, pointParam(0, 0));
    // Captured pointers left of and above the window.
    post(window, WM_LBUTTONUP, 0, pointParam(-5, -32768));
    // One pump dispatches all seven posted messages, and the events keep the order they were
    // posted in.
    window.ioHandle();
    std::vector<Event> events = drain(window);
    ASSERT_EQ(events.size(), 7u);
    EXPECT_EQ(events[0].type, Event::KeyPressed);
    EXPECT_EQ(events[0].code, 'A');
    EXPECT_EQ(events[1].type, Event::TextEntered);
    EXPECT_EQ(events[1].code, 'a');
    EXPECT_EQ(events[2].type, Event::KeyReleased);
    EXPECT_EQ(events[2].code, 'A');
    EXPECT_EQ(events[3].type, Event::MousePressed);
    // The events number the buttons left 1, right 2, middle 3.
    EXPECT_EQ(events[3].code, 1);
    EXPECT_EQ(events[3].delta, 0);
    EXPECT_EQ(events[3].x, 10);
    EXPECT_EQ(events[3].y, 20);
    EXPECT_EQ(events[4].type, Event::MouseReleased);
    EXPECT_EQ(events[4].code, 2);
    EXPECT_EQ(events[4].x, 959);
    EXPECT_EQ(events[4].y, 539);
    EXPECT_EQ(events[5].type, Event::MousePressed);
    EXPECT_EQ(events[5].code, 3);
    // -32768, the lowest value a signed 16-bit half can hold, comes back unchanged, so the point
    // is decoded as signed.
    EXPECT_EQ(events[6].x, -5);
    EXPECT_EQ(events[6].y, -32768);
    // The middle button was pressed and never released. The right button was only released, so it
    // is not down.
    EXPECT_TRUE(amb::mouseCheck(amb::mb_middle));
    EXPECT_FALSE(amb::mouseCheck(amb::mb_right));
}

TEST_F(WindowTest, CharacterMessages)
{
    amb::Window window(W, H, "chars");
    struct Case {
        WParam wParam;
        bool queued;
    };
    // 0xD800 and 0xDBFF are high surrogates and are dropped. A lone low surrogate (0xDC00), values
    // below the surrogate range, a control code (3) and a code past the 16-bit plane (0x1F600)
    // each queue one TextEntered with the value unchanged.
    const Case cases[] = {
        {0xD800, false}, {0xDBFF, false}, {0xDC00, true}, {0xD7FF, true}, {0xE9, true}, {3, true}, {0x1F600, true}};
    for (const Case& c : cases) {
        post(window, WM_CHAR, c.wParam);
        // Pumping and draining per case keeps each case's count apart from the others.
        window.ioHandle();
        std::vector<Event> events = drain(window);
        ASSERT_EQ(events.size(), c.queued ? 1u : 0u) << std::hex << c.wParam;
        if (c.queued) {
            EXPECT_EQ(events[0].type, Event::TextEntered);
            EXPECT_EQ(static_cast<WParam>(events[0].code), c.wParam);
        }
    }
}

TEST_F(WindowTest, KeyStateAcrossPumps)
{
    amb::Window window(W, H, "keys");
    post(window, WM_KEYDOWN, amb::vk_left);
    window.ioHandle();
    // keyPressed is true only for the pump in which the press arrived; keyCheck stays true while
    // the key is held.
    EXPECT_TRUE(amb::keyPressed(amb::vk_left));
    EXPECT_TRUE(amb::keyCheck(amb::vk_left));
    // A pump with no messages moves the state to a new frame and clears the pressed edge.
    window.ioHandle();
    EXPECT_FALSE(amb::keyPressed(amb::vk_left));
    EXPECT_TRUE(amb::keyCheck(amb::vk_left));
    // keyClear hides the press for the rest of the frame.
    post(window, WM_KEYDOWN, 'E');
    window.ioHandle();
    amb::keyClear('E');
    EXPECT_FALSE(amb::keyPressed('E'));
    post(window, WM_KEYUP, amb::vk_left);
    window.ioHandle();
    EXPECT_TRUE(amb::keyReleased(amb::vk_left));
    EXPECT_FALSE(amb::keyCheck(amb::vk_left));
    // Discards the events queued so far, so the next count starts from zero.
    drain(window);

    // Pressed and released between two pumps: no state remains, both events do.
    post(window, WM_KEYDOWN, amb::vk_space);
    post(window, WM_KEYUP, amb::vk_space);
    // Both messages land in one pump: the press and the release cancel in the state tables, yet
    // each still queues its event.
    window.ioHandle();
    EXPECT_FALSE(amb::keyPressed(amb::vk_space));
    EXPECT_FALSE(amb::keyCheck(amb::vk_space));
    std::vector<Event> events = drain(window);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, Event::KeyPressed);
    EXPECT_EQ(events[1].type, Event::KeyReleased);

    // A code beyond the key table queues its event (low 16 bits) and touches no state.
    post(window, WM_KEYDOWN, 0x10041);
    window.ioHandle();
    events = drain(window);
    ASSERT_EQ(events.size(), 1u);
    // 0x10041 queues code 0x41 ('A'), but keyCheck('A') stays false because the state table is not
    // touched.
    EXPECT_EQ(events[0].code, 0x41);
    EXPECT_FALSE(amb::keyCheck('A'));
}

TEST_F(WindowTest, WheelStepsAndClientPoint)
{
    amb::Window window(W, H, "wheel");
    Rect client = backend->clientRect(handle(window));
    // Posts a wheel message with the delta in the high 16 bits of wParam and a screen point in
    // lParam. Events report the point relative to the client, so client.left and client.top are
    // added here.
    auto wheel = [&](int delta, int x, int y) {
        // Going through uint16_t keeps a negative delta inside the high word. For example, -120
        // becomes 0xFF88 before the shift, instead of sign-extending into the rest of WParam.
        post(window, WM_MOUSEWHEEL, static_cast<WParam>(static_cast<std::uint16_t>(delta)) << 16,
            pointParam(client.left + x, client.top + y));
    };
    wheel(240, 5, 6);
    wheel(-120, 7, 8);
    window.ioHandle();
    EXPECT_EQ(amb::mouseWheel(), -1); // the last one, not a sum
    std::vector<Event> events = drain(window);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, Event::MouseWheel);
    // 240 raw units give 240 / 120 = 2 steps; the event's code stays 0.
    EXPECT_EQ(events[0].delta, 2);
    EXPECT_EQ(events[0].code, 0);
    EXPECT_EQ(events[0].x, 5);
    EXPECT_EQ(events[0].y, 6);
    EXPECT_EQ(events[1].delta, -1);
    EXPECT_EQ(events[1].x, 7);

    const struct {
        int raw, steps;
    } cases[] = {{60, 0}, {-60, 0}, {119, 0}, {-239, -1}, {360, 3}, {-32768, -273}};
    for (const auto& c : cases) {
        wheel(c.raw, 1, 1);
        window.ioHandle();
        EXPECT_EQ(amb::mouseWheel(), c.steps) << c.raw;
        events = drain(window);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].delta, c.steps);
    }
    // A pump with no wheel message resets mouseWheel to 0; the value does not carry over between
    // pumps.
    window.ioHandle();
    EXPECT_EQ(amb::mouseWheel(), 0);

    // A screen point left of and above the screen's origin keeps its sign.
    wheel(120, -client.left - 20, -client.top - 3);
    window.ioHandle();
    events = drain(window);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].x, -client.left - 20);
    EXPECT_EQ(events[0].y, -client.top - 3);
}

TEST_F(WindowTest, SystemKeysAndMotionReachOnlyTheDefaultHandling)
{
    amb::Window window(W, H, "system");
    // Bit 29 of lParam is set, which the window system uses to mark Alt as held.
    post(window, WM_SYSKEYDOWN, amb::vk_alt, LParam(1) << 29);
    post(window, WM_SYSKEYDOWN, amb::vk_f10);
    post(window, WM_MOUSEMOVE, 0, pointParam(3, 4));
    post(window, WM_SYSKEYUP, amb::vk_alt);
    window.ioHandle();
    EXPECT_TRUE(drain(window).empty());
    // The nokey query still reports true after these system messages.
    EXPECT_TRUE(amb::keyCheck(amb::vk_nokey));
    EXPECT_TRUE(window.open());

    // Alt+F4 closes the window through WM_CLOSE.
    post(window, WM_SYSKEYDOWN, amb::vk_f4, LParam(1) << 29);
    window.ioHandle();
    EXPECT_FALSE(window.open());
    // The system window is destroyed, not only flagged as closed.
    EXPECT_FALSE(isWindow(handle(window)));
}

TEST_F(WindowTest, QuitStopsThePumpAndLeavesLaterMessages)
{
    amb::Window window(W, H, "quit");
    post(window, WM_KEYDOWN, 'Q');
    // WM_QUIT goes to the thread queue (null handle), between the 'Q' and 'R' messages. The pump
    // stops at it and marks the window closed, leaving 'R' queued.
    ASSERT_TRUE(postMessage(nullptr, WM_QUIT, 0, 0));
    post(window, WM_KEYDOWN, 'R');
    window.ioHandle();
    EXPECT_FALSE(window.open());
    std::vector<Event> events = drain(window);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].code, 'Q');
    window.ioHandle(); // the message left behind is still delivered
    events = drain(window);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].code, 'R');
}

TEST_F(WindowTest, WaitEventPumpsAndSleepsInTenMillisecondSteps)
{
    amb::Window window(W, H, "wait");
    backend->setClock(0, 1000);
    std::uint32_t slept = backend->sleptMilliseconds();
    // The message becomes available at 35 ms, so the pump at 40 ms is the first to see it.
    backend->scheduleMessage(35, Message{handle(window), WM_KEYDOWN, 'Z', 0});
    Event e;
    ASSERT_TRUE(window.waitEvent(e));
    EXPECT_EQ(e.type, Event::KeyPressed);
    EXPECT_EQ(e.code, 'Z');
    // Pumped at 0, 10, 20, 30 and 40 ms, sleeping 10 ms after each pump.
    EXPECT_EQ(backend->sleptMilliseconds() - slept, 50u);
    // With an event queued it returns at once.
    post(window, WM_KEYUP, 'Z');
    window.ioHandle();
    slept = backend->sleptMilliseconds();
    ASSERT_TRUE(window.waitEvent(e));
    EXPECT_EQ(e.type, Event::KeyReleased);
    // An event already queued makes waitEvent return without sleeping.
    EXPECT_EQ(backend->sleptMilliseconds(), slept);
}

TEST_F(WindowTest, ClassNamesCountWindows)
{
    // In a fresh process the first window's class is "AmbrelWinClass1".
    EXPECT_EXIT(
        {
            amb::Window first(64, 64, "first");
            amb::Window second(64, 64, "second");
            bool ok = windowClassName(handle(first)) == "AmbrelWinClass1" &&
                windowClassName(handle(second)) == "AmbrelWinClass2";
            std::exit(ok ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
    // This process has already made windows in other tests, so only the prefix and consecutive
    // numbering are checked.
    amb::Window a(64, 64, "a");
    amb::Window b(64, 64, "b");
    std::string nameA = windowClassName(handle(a)), nameB = windowClassName(handle(b));
    ASSERT_EQ(nameA.rfind("AmbrelWinClass", 0), 0u);
    // substr(14) skips the 14-character "AmbrelWinClass" prefix; the window made second has a
    // counter one higher.
    EXPECT_EQ(std::stoi(nameB.substr(14)), std::stoi(nameA.substr(14)) + 1);
}

TEST_F(WindowTest, ClosingTheMainWindowClosesEveryWindow)
{
    // Requires that every window from earlier tests has gone.
    ASSERT_EQ(amb::Window::_mainWindow, nullptr);
    {
        amb::Window main(W, H, "main");
        amb::Window second(320, 200, "second");
        amb::Window third(320, 200, "third");
        // The first window created becomes the main window.
        EXPECT_EQ(amb::Window::_mainWindow, main.platformRecord());
        EXPECT_EQ(amb::windowCount(), 3);

        // A secondary window closes alone.
        post(third, WM_CLOSE);
        // Pumping through main also delivers third's WM_CLOSE, so one pump serves every window.
        main.ioHandle();
        EXPECT_FALSE(third.open());
        EXPECT_TRUE(main.open());
        EXPECT_TRUE(second.open());
        EXPECT_EQ(amb::windowCount(), 2);
        EXPECT_EQ(amb::Window::_mainWindow, main.platformRecord());

        // Closing the main window closes second too, clears _mainWindow and brings the count to
        // zero.
        main.close();
        EXPECT_FALSE(main.open());
        EXPECT_FALSE(second.open());
        EXPECT_FALSE(isWindow(handle(main)));
        EXPECT_FALSE(isWindow(handle(second)));
        EXPECT_EQ(amb::Window::_mainWindow, nullptr);
        EXPECT_EQ(amb::windowCount(), 0);
        main.close(); // closed already: nothing

        // A window created afterwards becomes the main window.
        amb::Window next(100, 100, "next");
        // Once the main record is cleared, the next window created takes over as main.
        EXPECT_EQ(amb::Window::_mainWindow, next.platformRecord());
    }
    // Leaving the scope destroys every window, and the main record is cleared again.
    EXPECT_EQ(amb::Window::_mainWindow, nullptr);
}

TEST_F(WindowTest, DestroyingAWindowObjectForgetsItsRecord)
{
    auto main = std::make_unique<amb::Window>(W, H, "main");
    ASSERT_TRUE(postMessage(nullptr, WM_QUIT, 0, 0));
    // WM_QUIT only marks the window closed; its system window still exists until the object is
    // destroyed.
    main->ioHandle();
    ASSERT_FALSE(main->open());
    WindowHandle h = handle(*main);
    main.reset(); // never closed: its system window goes with it
    EXPECT_FALSE(isWindow(h));
    EXPECT_EQ(amb::Window::_mainWindow, nullptr);
    EXPECT_EQ(amb::windowCount(), 0);
}

TEST_F(WindowTest, StyleWords)
{
    using S = amb::Window::Style;
    const struct {
        int flags;
        std::uint32_t word;
    } cases[] = {
        {13, 0x10CA0000u},
        {S::TitleBar, 0x10C00000u},
        {S::Resizable, 0x00040000u},
        {S::CloseBox, 0x00080000u},
        {S::MinimizeBox, 0x000A0000u},
        {S::MaximizeBox, 0x00090000u},
        {S::TitleBar | S::Resizable | S::CloseBox | S::MinimizeBox | S::MaximizeBox, 0x10CF0000u},
        {S::Popup, 0x90000000u},
        {S::Popup | S::TitleBar | S::Resizable, 0x90000000u},
        {0, 0u},
    };
    amb::Window window(W, H, "style");
    for (const auto& c : cases) {
        // systemStyle is checked on its own first, separately from applying the style to a window.
        EXPECT_EQ(S(c.flags).systemStyle(), c.word) << c.flags;
        Rect before;
        // Read again on each pass, because the previous setStyle may have resized the outer frame.
        windowRect(handle(window), before);
        window.setStyle(S(c.flags));
        EXPECT_EQ(window.style().flags, c.flags);
        EXPECT_EQ(windowStyle(handle(window)), c.word);
        // Resized to the client size under the new frame, without moving.
        Rect after;
        windowRect(handle(window), after);
        EXPECT_EQ(after.left, before.left);
        EXPECT_EQ(after.top, before.top);
        Rect client = backend->clientRect(handle(window));
        EXPECT_EQ(client.right - client.left, W) << c.flags;
        EXPECT_EQ(client.bottom - client.top, H) << c.flags;
    }
}

TEST_F(WindowTest, SetSizeAboutTheCentre)
{
    amb::Window window(W, H, "size");
    const struct {
        int width, height;
        bool keepCentre;
    } cases[] = {{961, 541, true}, {958, 543, true}, {500, 300, true}, {501, 301, false}, {960, 540, true}};
    for (const auto& c : cases) {
        Rect before;
        windowRect(handle(window), before);
        int oldW = window.width(), oldH = window.height();
        window.setSize(c.width, c.height, c.keepCentre);
        Rect after;
        windowRect(handle(window), after);
        // The expected shift is half the old size minus the new one, and zero when keepCentre is
        // false.
        int dx = c.keepCentre ? (oldW - c.width) / 2 : 0, dy = c.keepCentre ? (oldH - c.height) / 2 : 0;
        EXPECT_EQ(after.left, before.left + dx) << c.width;
        EXPECT_EQ(after.top, before.top + dy) << c.height;
        EXPECT_EQ(window.width(), c.width);
        EXPECT_EQ(window.height(), c.height);
        Rect client = backend->clientRect(handle(window));
        EXPECT_EQ(client.right - client.left, c.width);
        EXPECT_EQ(client.bottom - client.top, c.height);
    }
    // Half of an odd difference truncates toward zero: growing by 1 does not move the window.
    Rect before, after;
    windowRect(handle(window), before);
    // The last case left the size at 960x540, so this grows it by one in each direction.
    window.setSize(961, 541, true);
    windowRect(handle(window), after);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
}

TEST_F(WindowTest, PositionCentreAndClientEdges)
{
    amb::Window window(W, H, "geometry");
    window.setPosition(100, 50);
    Rect outer;
    windowRect(handle(window), outer);
    EXPECT_EQ(outer.left, 100);
    EXPECT_EQ(outer.top, 50);
    EXPECT_EQ(window.x(true), 100);
    EXPECT_EQ(window.y(true), 50);
    // right(true) and bottom(true) are outer edges: left plus the client size plus the frame.
    EXPECT_EQ(window.right(true), 100 + W + 2 * HeadlessBackend::BORDER);
    EXPECT_EQ(window.bottom(true), 50 + H + 2 * HeadlessBackend::BORDER + HeadlessBackend::CAPTION);

    // Client edges from the live cursor and the pointer of the last pump.
    backend->setCursorPos(400, 300);
    // The pump samples the live cursor, from which mouse_x and mouse_y are measured against the
    // client origin.
    window.ioHandle();
    Rect client = backend->clientRect(handle(window));
    EXPECT_EQ(window.mouse_x(), 400 - client.left);
    EXPECT_EQ(window.mouse_y(), 300 - client.top);
    EXPECT_EQ(window.x(), client.left);
    EXPECT_EQ(window.y(), client.top);
    EXPECT_EQ(window.right(), client.left + W);
    EXPECT_EQ(window.bottom(), client.top + H);
    // setPosition refreshes the pointer at once.
    window.setPosition(0, 0);
    // With the outer frame at x = 0, the client starts at BORDER, so the pointer reads 400 -
    // BORDER.
    EXPECT_EQ(window.mouse_x(), 400 - HeadlessBackend::BORDER);

    backend->setScreenSize(1024, 768);
    // The display queries read the backend live, so the new screen size shows at once.
    EXPECT_EQ(amb::displayGetWidth(), 1024);
    EXPECT_EQ(amb::displayGetHeight(), 768);
    EXPECT_EQ(amb::displayMouseGetX(), 400);
    EXPECT_EQ(amb::displayMouseGetY(), 300);
    window.center();
    windowRect(handle(window), outer);
    // With a 1024x768 screen this is (1024 - 960) / 2 = 32 and (768 - 540) / 2 = 114.
    EXPECT_EQ(outer.left, (1024 - W) / 2);
    EXPECT_EQ(outer.top, (768 - H) / 2);

    window.clipCursor(1, 2, 3, 4);
    ASSERT_NE(backend->clipRect(), nullptr);
    EXPECT_EQ(backend->clipRect()->right, 3);
    // Clipping with true uses the window's outer rectangle.
    window.clipCursor(true);
    EXPECT_EQ(backend->clipRect()->left, outer.left);
    EXPECT_EQ(backend->clipRect()->bottom, outer.bottom);
    // Unclipping sets the clip to the whole screen, (0, 0)-(1024, 768).
    window.unclipCursor();
    EXPECT_EQ(backend->clipRect()->left, 0);
    EXPECT_EQ(backend->clipRect()->right, 1024);
    EXPECT_EQ(backend->clipRect()->bottom, 768);
}

TEST_F(WindowTest, VerticalSynchronisation)
{
    amb::Window window(W, H, "vsync");
    window.setSynchronization(true);
    // Turning sync on or off sets a swap interval of 1 or 0.
    EXPECT_EQ(backend->lastSwapInterval(), 1);
    window.setSynchronization(false);
    EXPECT_EQ(backend->lastSwapInterval(), 0);
    window.screenRefresh();
    window.makeCurrent();
    // screenRefresh swaps once; makeCurrent adds no swap.
    EXPECT_EQ(backend->swapCount(), 1);
}

// On the fake clock a swap returns at once, as on a display that refuses vertical sync.
TEST_F(WindowTest, SwapsThatDoNotWaitAreHeldTo60FramesASecond)
{
    amb::Window window(W, H, "pace");
    backend->setClock(1'000'000, 1'000'000); // microseconds
    // Fake-clock milliseconds elapsed since the start value.
    const auto elapsedMs = [&] { return (backend->clockCounter() - 1'000'000) / 1000; };
    struct Case {
        const char* what;
        bool synchronized;
        int workMs;
        int sleptMs; // over 60 frames
    };
    const Case cases[] = {
        {"refused sync, light frames", true, 3, 60 * 1000 / 60 - 60 * 3},
        {"swaps that waited", true, 17, 0},
        {"sync off", false, 3, 0},
        {"frames slower than 60 a second", true, 20, 0},
    };
    for (const Case& c : cases) {
        window.setSynchronization(c.synchronized);
        backend->setClock(1'000'000, 1'000'000);
        const std::uint32_t slept = backend->sleptMilliseconds();
        for (int frame = 0; frame < 61; ++frame) {
            backend->advanceClock(c.workMs * 1000);
            window.screenRefresh();
        }
        // The first frame starts the schedule; 60 more take a second when they are held.
        EXPECT_NEAR(static_cast<int>(backend->sleptMilliseconds() - slept), c.sleptMs, 2) << c.what;
        if (c.sleptMs > 0) {
            // 61 frames of 3 ms work are 183 ms; adding 820 ms slept gives 1003 = 1000 + workMs.
            EXPECT_NEAR(elapsedMs(), 1000 + c.workMs, 2) << c.what;
        }
    }
}

TEST_F(WindowTest, ClearEventsAndInputDropsEverythingButTheWheel)
{
    amb::Window window(W, H, "clear");
    post(window, WM_KEYDOWN, 'S');
    post(window, WM_LBUTTONDOWN, 0, pointParam(1, 1));
    post(window, WM_MOUSEWHEEL, WParam(120) << 16, 0);
    post(window, WM_CHAR, 's');
    window.ioHandle();
    // Empties the event queue and the key and button state, but keeps the wheel value of 1 from
    // this pump.
    window.clearEventsAndInput();
    Event e;
    EXPECT_FALSE(window.pollEvent(e));
    EXPECT_FALSE(amb::keyCheck('S'));
    EXPECT_FALSE(amb::mouseCheck(amb::mb_left));
    EXPECT_EQ(amb::mouseWheel(), 1);
    window.ioHandle(); // nothing was left to pump
    EXPECT_FALSE(window.pollEvent(e));
}

TEST_F(WindowTest, ProcessEventsDropsWhatTheLastFrameDidNotTakeThenPumps)
{
    amb::Window window(W, H, "frame");
    post(window, WM_KEYDOWN, 'A');
    window.ioHandle();
    // 'A' was queued and never taken; 'B' arrives for the next frame.
    post(window, WM_KEYDOWN, 'B');
    // The 'A' event left from the last pump is dropped before pumping, so only 'B' is queued.
    window.processEvents();
    Event e;
    ASSERT_TRUE(window.pollEvent(e));
    EXPECT_EQ(e.code, 'B');
    EXPECT_FALSE(window.pollEvent(e));
    EXPECT_TRUE(amb::keyPressed('B'));
    EXPECT_FALSE(amb::keyPressed('A')) << "the key state moved on to a new frame";
    // No key-up arrived, so 'A' is still held even though its pressed edge is gone.
    EXPECT_TRUE(amb::keyCheck('A'));
}

TEST_F(WindowTest, MainWindowIsTheFirstWindowWhileItExists)
{
    EXPECT_EQ(amb::Window::mainWindow(), nullptr);
    {
        amb::Window first(W, H, "first");
        amb::Window second(W, H, "second");
        // mainWindow returns the Window object, not only its record.
        EXPECT_EQ(amb::Window::mainWindow(), &first);
        // The flag changes only the record of the window it is set on.
        second.setPlatformFlag(false);
        EXPECT_FALSE(second.platformRecord()->platformFlag);
        EXPECT_TRUE(first.platformRecord()->platformFlag);
    }
    EXPECT_EQ(amb::Window::mainWindow(), nullptr);
}

TEST_F(WindowTest, NoRenderingContextLeavesTheWindowClosed)
{
    backend->driver().context = false;
    testing::internal::CaptureStderr();
    amb::Window window(W, H, "no context");
    // A missing context prints this line and leaves the window closed, with no main window
    // recorded.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Render Context is NULL\n");
    EXPECT_FALSE(window.open());
    EXPECT_FALSE(backend->contextCurrent());
    EXPECT_EQ(amb::Window::_mainWindow, nullptr);
}

TEST_F(WindowTest, CreationFailuresExitWithCode1)
{
    backend->setCreationFails(true);
    // The creation failure exits the process with code 1 and this message. EXPECT_EXIT runs it in
    // a child process, so the test goes on.
    EXPECT_EXIT(amb::Window(W, H, "x"), ::testing::ExitedWithCode(1), "^CreateWindow return NULL\n$");
    // Creation is restored first, so the second exit comes from the pixel format alone.
    backend->setCreationFails(false);
    backend->driver().pixelFormat = false;
    EXPECT_EXIT(amb::Window(W, H, "x"), ::testing::ExitedWithCode(1), "^Pixel format is NULL\n$");
}

} // namespace
