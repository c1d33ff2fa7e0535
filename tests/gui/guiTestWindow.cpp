// The interface tests' shared window (guiTestWindow.h).
#include "guiTestWindow.h"

#include "../graphics/glDriverPin.h"
#include "common/guiFonts.h"
#include "sprite/sprites.h"
#include "window/window.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>

namespace guitest {

namespace {

// Set by the environment's SetUp and reset in its TearDown, so window() is only valid between the
// first test's start and the last one's end.
std::unique_ptr<amb::Window> sharedWindow;

class GuiWindowEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        sharedWindow = std::make_unique<amb::Window>(windowWidth, windowHeight, "gui test");
        amb::test::pinDriverModules();
    }
    void TearDown() override
    {
        // Fonts and sprite atlases are released while the window still exists; the window goes
        // last.
        GuiFonts::release();
        amb::metatextureClear();
        sharedWindow.reset();
    }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new GuiWindowEnvironment);

} // namespace

amb::Window& window() { return *sharedWindow; }

Rgb pixel(int x, int y)
{
    unsigned char p[4] = {};
    glReadBuffer(GL_BACK);
    // GL counts rows from the bottom, so a top-left y is flipped: with height 200, y 0 reads row
    // 199.
    glReadPixels(x, windowHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return Rgb{p[0], p[1], p[2]};
}

} // namespace guitest
