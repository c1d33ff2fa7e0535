// The layer's own rules on the headless backend: classes, creation and destruction, the queue,
// default handling and contexts.
#include "platform/headlessBackend.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace amb::platform;

// The messages recordingProc received, in order. SetUp clears it before each test.
std::vector<std::uint32_t> gSeen;
// What recordingProc returns for WM_CREATE; -1 makes creation fail.
LResult gCreateResult = 0;

// Records every message. Anything other than WM_CREATE goes on to defWindowProc, so default
// handling such as WM_CLOSE destroying the window is exercised too.
LResult recordingProc(WindowHandle window, std::uint32_t message, WParam w, LParam l)
{
    gSeen.push_back(message);
    if (message == WM_CREATE)
        return gCreateResult;
    return defWindowProc(window, message, w, l);
}

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        backend = &installHeadless();
        gSeen.clear();
        gCreateResult = 0;
        // Registering a taken name fails, as the first test shows, so each test registers a fresh
        // name from this static counter.
        static int counter = 0;
        name = "PlatformTest" + std::to_string(++counter);
        ASSERT_TRUE(registerClass(name, recordingProc, moduleHandle()));
    }
    // Placed at (10, 20) with size 200 x 100, so its rectangle ends at right 210 and bottom 120.
    WindowHandle open() { return createWindow(name, "t", WS_VISIBLE | WS_CAPTION, 10, 20, 200, 100, moduleHandle()); }
    HeadlessBackend* backend = nullptr;
    std::string name;
};

TEST_F(PlatformTest, ClassesAndCreation)
{
    EXPECT_FALSE(registerClass(name, recordingProc, moduleHandle())); // taken
    EXPECT_FALSE(registerClass("", recordingProc, moduleHandle()));
    EXPECT_FALSE(registerClass("NoProc", nullptr, moduleHandle()));
    EXPECT_EQ(createWindow("NoSuchClass", "t", 0, 0, 0, 1, 1, moduleHandle()), nullptr);

    WindowHandle w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(windowClassName(w), name);
    // Creation sends exactly one message, WM_CREATE, before createWindow returns.
    ASSERT_EQ(gSeen.size(), 1u);
    EXPECT_EQ(gSeen[0], WM_CREATE); // during the creation call
    Rect r;
    ASSERT_TRUE(windowRect(w, r));
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.bottom, 120);
    EXPECT_TRUE(destroyWindow(w));
    // A second destroy of the same handle is refused.
    EXPECT_FALSE(destroyWindow(w));
    EXPECT_FALSE(isWindow(w));
    EXPECT_EQ(windowClassName(w), "");

    // A procedure that refuses WM_CREATE: no window.
    gCreateResult = -1;
    // Creation is refused when the procedure returns -1 for WM_CREATE.
    EXPECT_EQ(open(), nullptr);
}

TEST_F(PlatformTest, QueueAndDefaultHandling)
{
    WindowHandle a = open(), b = open();
    ASSERT_TRUE(postMessage(a, WM_KEYDOWN, 1, 0));
    ASSERT_TRUE(postMessage(b, WM_KEYDOWN, 2, 0));
    ASSERT_TRUE(postMessage(a, WM_KEYDOWN, 3, 0));
    // Destroying a window drops what was still queued for it.
    gSeen.clear();
    // Destroying a sends WM_DESTROY at once and drops a's two queued messages, leaving only b's.
    ASSERT_TRUE(destroyWindow(a));
    EXPECT_EQ(gSeen, std::vector<std::uint32_t>{WM_DESTROY});
    EXPECT_FALSE(postMessage(a, WM_KEYDOWN, 4, 0));
    Message m;
    ASSERT_TRUE(peekMessage(m));
    EXPECT_EQ(m.window, b);
    EXPECT_EQ(m.wParam, 2u);
    EXPECT_FALSE(peekMessage(m));
    // a no longer exists, so dispatch calls no procedure and returns 0.
    EXPECT_EQ(dispatchMessage(Message{a, WM_CLOSE, 0, 0}), 0); // unknown window: nothing

    // WM_CLOSE by default destroys the window.
    gSeen.clear();
    // WM_CLOSE goes through recordingProc to defWindowProc, which destroys b, so WM_DESTROY
    // follows.
    sendMessage(b, WM_CLOSE, 0, 0);
    EXPECT_FALSE(isWindow(b));
    EXPECT_EQ(gSeen, (std::vector<std::uint32_t>{WM_CLOSE, WM_DESTROY}));
}

TEST_F(PlatformTest, FramesAndContexts)
{
    Rect r{0, 0, 960, 540};
    ASSERT_TRUE(adjustWindowRect(r, WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX));
    // A captioned style grows the client rectangle by BORDER on the left and right, and by BORDER
    // plus CAPTION at the top.
    EXPECT_EQ(r.left, -HeadlessBackend::BORDER);
    EXPECT_EQ(r.top, -HeadlessBackend::BORDER - HeadlessBackend::CAPTION);
    EXPECT_EQ(r.right, 960 + HeadlessBackend::BORDER);
    Rect popup{0, 0, 10, 10};
    // A popup without a caption keeps its rectangle unchanged.
    adjustWindowRect(popup, WS_POPUP | WS_VISIBLE);
    EXPECT_EQ(popup.left, 0);
    EXPECT_EQ(popup.bottom, 10);

    WindowHandle w = open();
    DeviceContext dc = deviceContext(w);
    ASSERT_NE(dc, nullptr);
    PixelFormatRequest request;
    request.flags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    int format = choosePixelFormat(dc, request);
    EXPECT_NE(format, 0);
    EXPECT_TRUE(setPixelFormat(dc, format, request));
    RenderContext rc = createContext(dc);
    ASSERT_NE(rc, nullptr);
    EXPECT_TRUE(makeCurrent(dc, rc));
    EXPECT_TRUE(backend->contextCurrent());
    // Deleting the current context also clears it as current.
    EXPECT_TRUE(deleteContext(rc));
    EXPECT_FALSE(backend->contextCurrent());
    EXPECT_FALSE(deleteContext(rc)); // twice: refused, harmless
    EXPECT_FALSE(makeCurrent(dc, rc));
    destroyWindow(w);
    EXPECT_EQ(deviceContext(w), nullptr);
    // After the window is destroyed, its device context is no longer accepted for choosing a pixel
    // format.
    EXPECT_EQ(choosePixelFormat(dc, request), 0);
}

TEST_F(PlatformTest, ClipboardConvertsTheCodePage)
{
    // setClipboardText takes code-page bytes, and the backend stores them converted to UTF-8.
    ASSERT_TRUE(setClipboardText("\x80 caf\xE9"));
    EXPECT_EQ(backend->clipboard(), "\xE2\x82\xAC caf\xC3\xA9");
    backend->setClipboard("\xE6\x97\xA5!");
    EXPECT_EQ(clipboardText(), "?!");
}

} // namespace

TEST_F(PlatformTest, ThePointerMovesToAScreenPositionAndClientPointsMapBothWays)
{
    WindowHandle w = open();
    ASSERT_NE(w, nullptr);
    // Reads the client rectangle from the backend, so the expected screen point is the client
    // origin plus (5, 7). The later round trip through the cursor must give (5, 7) back.
    Rect client = backend->clientRect(w);
    Point p{5, 7};
    ASSERT_TRUE(clientToScreen(w, p));
    EXPECT_EQ(p.x, client.left + 5);
    EXPECT_EQ(p.y, client.top + 7);
    ASSERT_TRUE(setCursorPos(p.x, p.y));
    Point read;
    ASSERT_TRUE(cursorPos(read));
    ASSERT_TRUE(screenToClient(w, read));
    EXPECT_EQ(read.x, 5);
    EXPECT_EQ(read.y, 7);
    // No window means no mapping.
    EXPECT_FALSE(clientToScreen(nullptr, p));
    destroyWindow(w);
}

TEST_F(PlatformTest, APinnedClockMovesOnlyWhenAdvancedAndSleepAdvancesItWithoutWaiting)
{
    backend->setClock(123456, 1000); // counter in milliseconds
    backend->setTickCount(777);
    // Pins the clock at 5,000,000,000 ns. With the backend frequency of 1000 per second this reads
    // as counter 5000 and tick count 5000.
    pinClock(5'000'000'000);
    std::int64_t counter = 0;
    EXPECT_TRUE(performanceCounter(counter));
    EXPECT_EQ(counter, 5000) << "in the backend's own units";
    EXPECT_EQ(tickCount(), 5000u);
    EXPECT_EQ(wallClockNanoseconds(), 5'000'000'000);
    backend->advanceClock(999); // the real clock moving changes nothing
    // Adds 16,666,667 ns, and sleep(3) adds 3 ms without waiting: 5,000,000,000 + 16,666,667 +
    // 3,000,000 = 5,019,666,667 ns.
    advancePinnedClock(16'666'667);
    amb::platform::sleep(3);
    EXPECT_EQ(backend->sleptMilliseconds(), 0u);
    EXPECT_EQ(wallClockNanoseconds(), 5'019'666'667);
    EXPECT_TRUE(performanceCounter(counter));
    // The counter truncates the pinned time to whole milliseconds, giving 5019.
    EXPECT_EQ(counter, 5019);
    EXPECT_EQ(tickCount(), 5019u);

    // Once unpinned, readings come from the backend again: 123456 plus the 999 it advanced, and
    // tick 777.
    unpinClock();
    EXPECT_FALSE(clockPinned());
    EXPECT_TRUE(performanceCounter(counter));
    EXPECT_EQ(counter, 123456 + 999);
    EXPECT_EQ(tickCount(), 777u);
    // 1.6e18 ns is about 1.6e9 seconds after 1970, which a real system clock exceeds.
    EXPECT_GT(wallClockNanoseconds(), 1'600'000'000LL * 1'000'000'000LL) << "the system clock, since 1970";
}
