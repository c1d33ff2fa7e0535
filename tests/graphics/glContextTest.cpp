// Context set-up, release and the failure paths of pixel format and context creation, on the
// headless backend.
#include "graphics/glContext.h"
#include "platform/headlessBackend.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace amb::platform;

// The window procedure has no pointer to the test, so SetUp aims this at the fixture's context
// before any window opens, and recordingProc calls init through it when WM_CREATE arrives inside
// createWindow.
amb::GLContext* gContext = nullptr;
// Message ids in arrival order, cleared in SetUp; the failure test expects exactly WM_CREATE
// followed by WM_CLOSE.
std::vector<std::uint32_t> gMessages;

LResult recordingProc(WindowHandle window, std::uint32_t message, WParam w, LParam l)
{
    gMessages.push_back(message);
    if (message == WM_CREATE)
        gContext->init(window);
    // WM_CLOSE is answered with 0 and never reaches defWindowProc, so a close sent from a failed
    // init leaves the window open for the test to destroy.
    return message == WM_CLOSE ? 0 : defWindowProc(window, message, w, l);
}

class GLContextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // EXPECT_EXIT needs a child process because open() ends the process; the threadsafe style
        // re-runs the test binary for that child.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        backend = &installHeadless();
        gContext = &context;
        gMessages.clear();
        // The counter outlives each test, so every test registers a new class name and
        // registerClass never meets one already taken.
        static int counter = 0;
        className = "GLContextTest" + std::to_string(++counter);
        ASSERT_TRUE(registerClass(className, recordingProc, moduleHandle()));
    }
    WindowHandle open() { return createWindow(className, "ctx", WS_VISIBLE, 0, 0, 64, 64, moduleHandle()); }

    HeadlessBackend* backend = nullptr;
    amb::GLContext context;
    std::string className;
};

TEST_F(GLContextTest, InitMakesCurrentAndPurgeReleasesOnce)
{
    WindowHandle window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(context.window(), window);
    EXPECT_EQ(context.deviceContext(), deviceContext(window));
    ASSERT_NE(context.renderingContext(), nullptr);
    EXPECT_TRUE(backend->contextCurrent());

    // A copy shares the handles.
    amb::GLContext copy = context;
    EXPECT_EQ(copy.renderingContext(), context.renderingContext());
    // reset empties only the copy: the original still holds the handles and its context stays
    // current.
    copy.reset();
    EXPECT_EQ(copy.renderingContext(), nullptr);
    EXPECT_TRUE(backend->contextCurrent());

    EXPECT_TRUE(context.swapBuffers());
    EXPECT_EQ(backend->swapCount(), 1);

    // purge releases the current context and clears the window and both handles.
    context.purge();
    EXPECT_FALSE(backend->contextCurrent());
    EXPECT_EQ(context.window(), nullptr);
    EXPECT_EQ(context.renderingContext(), nullptr);
    context.purge();                    // empty: nothing happens
    EXPECT_TRUE(context.makeCurrent()); // makes no context current
    EXPECT_FALSE(backend->contextCurrent());
    destroyWindow(window);
}

TEST_F(GLContextTest, NoRenderingContextClosesTheWindowAndGoesOn)
{
    // Makes rendering-context creation fail inside init, which reports it on stderr and sends
    // WM_CLOSE while createWindow is still running.
    backend->driver().context = false;
    testing::internal::CaptureStderr();
    WindowHandle window = open();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "Render Context is NULL\n");
    EXPECT_NE(window, nullptr);
    ASSERT_EQ(gMessages.size(), 2u);
    EXPECT_EQ(gMessages[0], WM_CREATE);
    EXPECT_EQ(gMessages[1], WM_CLOSE);
    EXPECT_EQ(context.renderingContext(), nullptr);
    EXPECT_FALSE(backend->contextCurrent());
    destroyWindow(window);
}

TEST_F(GLContextTest, NoPixelFormatExitsWithCode1)
{
    backend->driver().pixelFormat = false;
    // The pattern is anchored at both ends, so stderr must hold exactly this one line.
    EXPECT_EXIT(open(), ::testing::ExitedWithCode(1), "^Pixel format is NULL\n$");
}

} // namespace
