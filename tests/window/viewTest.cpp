// Views: accessors, and the pointer mapped into world coordinates through the port.
#include "platform/headlessBackend.h"
#include "window/view.h"
#include "window/window.h"
#include "window/windowImpl.h"

#include <gtest/gtest.h>

namespace {

TEST(ViewTest, ConstructionAndEdges)
{
    // With four arguments the port starts at 0,0 and its size is the view size truncated to
    // integers.
    amb::View v(10.5f, 20, 99.9f, 50.2f);
    EXPECT_EQ(v.xport(), 0);
    EXPECT_EQ(v.yport(), 0);
    EXPECT_EQ(v.widthPort(), 99); // truncated
    EXPECT_EQ(v.heightPort(), 50);
    // right is x plus width, 10.5 + 99.9, and bottom is 20 + 50.2.
    EXPECT_FLOAT_EQ(v.right(), 110.4f);
    EXPECT_FLOAT_EQ(v.bottom(), 70.2f);
    // translate moves only the position: 10.5 - 0.5 and 20 + 5.
    v.translate(-0.5f, 5);
    EXPECT_FLOAT_EQ(v.left(), 10.0f);
    EXPECT_FLOAT_EQ(v.top(), 25.0f);
    v.setViewport(1, 2, 3, 4);
    v.setView(0, 0, 8, 9);
    EXPECT_EQ(v.heightPort(), 4);
    EXPECT_FLOAT_EQ(v.height(), 9.0f);
    EXPECT_FLOAT_EQ(amb::View::currentView()->width(), amb::View::m_global_view.width());
}

TEST(ViewTest, WindowMapsThePointerThroughTheView)
{
    auto& backend = amb::platform::installHeadless();
    amb::Window window(960, 540, "Ambrel app");
    amb::platform::Rect client = backend.clientRect(window.platformRecord()->window);
    // The cursor is placed at the client centre, 480,270 in client coordinates.
    backend.setCursorPos(client.left + 480, client.top + 270);
    window.ioHandle();
    ASSERT_EQ(window.mouse_x(), 480);
    ASSERT_EQ(window.mouse_y(), 270);

    struct Case {
        amb::View view;
        float x, y;
    };
    // Each world coordinate is (pointer - port origin) * view size / port size + view origin; for
    // the last case, (480 - 380) * 200 / 400 + 25 = 75 and (270 - 170) * 100 / 200 + 10 = 60, and
    // in the third the pointer sits on the port origin, so it maps to 0,0.
    const Case cases[] = {
        {amb::View(0, 0, 960, 540), 480, 270},
        {amb::View(100, 50, 480, 270, 0, 0, 960, 540), 340, 185},
        {amb::View(0, 0, 100, 100, 480, 270, 100, 100), 0, 0},
        {amb::View(25, 10, 200, 100, 380, 170, 400, 200), 75, 60},
    };
    for (const Case& c : cases) {
        // updateView copies the view into m_global_view and maps the pointer again through it.
        window.updateView(c.view);
        EXPECT_FLOAT_EQ(amb::View::mouse_x(), c.x);
        EXPECT_FLOAT_EQ(amb::View::mouse_y(), c.y);
        EXPECT_EQ(amb::View::m_global_view.widthPort(), c.view.widthPort());
        EXPECT_FLOAT_EQ(amb::View::m_global_view.x(), c.view.x());
    }
    // Without an argument, view and port both cover the 960x540 client area, so the pointer maps
    // to itself.
    window.updateView(); // the window's client size
    EXPECT_FLOAT_EQ(amb::View::m_global_view.width(), 960.0f);
    EXPECT_EQ(amb::View::m_global_view.heightPort(), 540);
    EXPECT_FLOAT_EQ(amb::View::mouse_x(), 480.0f);
}

} // namespace
