/*
 * Checks the three camera kinds on a 960 by 540 view. After lookDown, the following camera's
 * vertical offset climbs by 3 per update from -70 and halts at the first value at or above 75.
 * recentre brings it back to exactly 0. The static clamp pushes a view back inside the game's
 * bounds, and the right and bottom rules win when the view is larger than them. The locked camera
 * places the view at its own corner and ignores the target.
 */
#include "living/camera.h"

#include "window/view.h"

#include <gtest/gtest.h>

namespace {

// The game's bounds: 16 at the top left, the world's size minus 32 at the bottom right.
constexpr float left = 16.f, top = 16.f, right = 22 * 2048 - 32.f, bottom = 16 * 2048 - 32.f;

TEST(CameraFollows, LooksAheadAndHoldsItsLimits)
{
    amb::View view(0, 0, 960, 540);
    CameraFollows camera;
    camera.update(view, 1.f, left, top, right, bottom, 1000.f, 1000.f);
    EXPECT_FLOAT_EQ(camera.offset(), -70.f) << "no key keeps the offset at its top limit";
    EXPECT_FLOAT_EQ(view.y(), 930.f);
    EXPECT_FLOAT_EQ(view.x(), 1000.f);

    camera.lookDown();
    int frames = 0;
    // From -70 in steps of 3, the offset is 74 after 48 updates and reaches 77 on the 49th, which
    // ends the loop.
    while (camera.offset() < 75.f) {
        camera.update(view, 1.f, left, top, right, bottom, 1000.f, 1000.f);
        ++frames;
    }
    EXPECT_EQ(frames, 49);
    EXPECT_FLOAT_EQ(camera.offset(), 77.f) << "stops at the first value at or above 75";
    camera.update(view, 1.f, left, top, right, bottom, 1000.f, 1000.f);
    EXPECT_FLOAT_EQ(camera.offset(), 77.f);

    camera.recentre();
    for (int i = 0; i < 60; ++i)
        camera.update(view, 1.f, left, top, right, bottom, 1000.f, 1000.f);
    EXPECT_FLOAT_EQ(camera.offset(), 0.f) << "re-centring lands exactly on 0 and stays";
    EXPECT_FLOAT_EQ(view.y(), 1000.f);
}

TEST(Camera, ClampKeepsTheViewInsideTheBounds)
{
    struct Case {
        float x, y, w, h;
        float wantX, wantY;
    };
    const Case cases[] = {
        {-100.f, -100.f, 960.f, 540.f, 16.f, 16.f},
        {right, bottom, 960.f, 540.f, right - 960.f, bottom - 540.f},
        {500.f, 500.f, 960.f, 540.f, 500.f, 500.f},
        // Wider than the bounds: the right-edge rule comes last and wins.
        {0.f, 0.f, right + 100.f, 540.f, -100.f, 16.f},
    };
    // The width is checked too: the clamp only moves the view and never resizes it.
    for (const Case& c : cases) {
        amb::View view(c.x, c.y, c.w, c.h);
        Camera::clampView(view, left, top, right, bottom);
        EXPECT_FLOAT_EQ(view.x(), c.wantX);
        EXPECT_FLOAT_EQ(view.y(), c.wantY);
        EXPECT_FLOAT_EQ(view.width(), c.w);
    }
}

TEST(CameraLocked, PlacesTheViewAtItsCorner)
{
    amb::View view(0, 0, 960, 540);
    CameraLocked camera(300.f, 200.f);
    camera.update(view, 1.f, left, top, right, bottom, 0.f, 0.f);
    EXPECT_FLOAT_EQ(view.x(), 300.f);
    EXPECT_FLOAT_EQ(view.y(), 200.f);
}

} // namespace
