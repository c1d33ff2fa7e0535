// Without any display the window cannot be created: the program says so and exits with code 1,
// without hanging. Runs in a child process with DISPLAY unset.
#include "window/window.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(NoDisplay, WindowCreationExitsWithCode1)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            setenv("SDL_VIDEODRIVER", "x11", 1);
            amb::Window window(960, 540, "Ambrel app");
        },
        ::testing::ExitedWithCode(1), "^CreateWindow return NULL\n$");
}

} // namespace
