// One window and context for the whole test program, made before the first test and destroyed
// after the last, so that no GL object outlives its context; the display connection closes with
// it, with the driver kept loaded.
#include "glTestWindow.h"

#include "glDriverPin.h"

#include "platform/platform.h"

#include <gtest/gtest.h>

namespace amb::test {

namespace {

using namespace amb::platform;

GLContext* gContext = nullptr;

LResult contextProc(WindowHandle window, std::uint32_t message, WParam w, LParam l)
{
    if (message == WM_CREATE)
        gContext->init(window);
    return defWindowProc(window, message, w, l);
}

class GLWindowEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        gContext = &m_context;
        ASSERT_TRUE(registerClass("AmbrelGLTest", contextProc, moduleHandle()));
        m_window = createWindow(
            "AmbrelGLTest", "gl test", WS_VISIBLE | WS_CAPTION, 0, 0, WINDOW_WIDTH, WINDOW_HEIGHT, moduleHandle());
        ASSERT_NE(m_window, nullptr);
        ASSERT_NE(m_context.renderingContext(), nullptr);
        resetWindowState();
        amb::test::pinDriverModules();
    }
    void TearDown() override
    {
        m_context.purge();
        if (m_window)
            destroyWindow(m_window);
        // The driver's worker threads end here, not while the process exits: the leak check at
        // exit stops and scans every thread, and one that is ending under it can crash it.
        closeDisplay();
    }

private:
    GLContext m_context;
    WindowHandle m_window = nullptr;
};

[[maybe_unused]] ::testing::Environment* const gEnvironment =
    ::testing::AddGlobalTestEnvironment(new GLWindowEnvironment);

} // namespace

void resetWindowState()
{
    glBindTexture(GL_TEXTURE_2D, 0);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glViewport(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, WINDOW_WIDTH, WINDOW_HEIGHT, 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void clearWindow(float r, float g, float b, float a)
{
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT);
}

Rgba windowPixel(int x, int y)
{
    unsigned char p[4] = {};
    glReadPixels(x, WINDOW_HEIGHT - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2], p[3]};
}

Rgba imagePixel(std::uint32_t word)
{
    return {static_cast<int>(word & 0xFF), static_cast<int>((word >> 8) & 0xFF), static_cast<int>((word >> 16) & 0xFF),
        static_cast<int>(word >> 24)};
}

void WindowPixels::read()
{
    glFinish();
    m_bytes.assign(static_cast<std::size_t>(WINDOW_WIDTH) * WINDOW_HEIGHT * 4, 0);
    glReadPixels(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, m_bytes.data());
}

const unsigned char* WindowPixels::at(int x, int y) const
{
    return &m_bytes[(static_cast<std::size_t>(WINDOW_HEIGHT - 1 - y) * WINDOW_WIDTH + x) * 4];
}

} // namespace amb::test
