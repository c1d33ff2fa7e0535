// The loading screen's atlas and animation: two 19-frame sprites centred on their frames, the
// phase truncated to a frame and wrapping after 19.
#include "gameHarness.h"

#include "game/loadingScreen.h"
#include "sprite/draw.h"
#include "window/view.h"
#include "window/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using hvtest::GameHarness;

TEST(LoadingScreen, PacksBothSheetsWithCentredOriginsAndWrapsItsFrames)
{
    GameHarness h;
    // The loading loop advanced the phase by 0.18 per loading frame.
    // (summed in single precision, so allow its rounding)
    EXPECT_NEAR(h.app().loadingScreen().phase, 0.18 * h.loadingFrames(), 1e-4 * (1 + h.loadingFrames()));

    LoadingScreen screen(h.app().view());
    EXPECT_EQ(screen.phase, 0.f);
    const amb::MetaTexture& atlas = screen.atlas();
    for (const char* name : {"loading", "loading_monsters"}) {
        int sprite = atlas.spriteIndex(name);
        ASSERT_GE(sprite, 0) << name;
        EXPECT_EQ(atlas.frames(sprite), 19) << name;
        EXPECT_FLOAT_EQ(atlas.getXOffset(sprite), static_cast<float>(static_cast<int>(atlas.getWidth(sprite)) / -2));
        EXPECT_FLOAT_EQ(atlas.getYOffset(sprite), static_cast<float>(static_cast<int>(atlas.getHeight(sprite)) / -2));
    }

    auto drawn = [&](float phase) {
        h.app().window().updateView();
        amb::drawClear(0);
        screen.phase = phase;
        screen.draw();
        return h.readWindow();
    };
    auto frame0 = drawn(0.f);
    std::set<hvtest::Pixel> colours(frame0.begin(), frame0.end());
    EXPECT_GT(colours.size(), 8u) << "the pictures show on the black screen";
    // Truncated to the frame, and wrapped after the nineteenth.
    EXPECT_EQ(drawn(0.9f), frame0);
    EXPECT_EQ(drawn(19.f), frame0);
    EXPECT_NE(drawn(1.f), frame0);
    // About 106 loading frames (19 / 0.18) bring the animation back to frame 0.
    EXPECT_EQ(drawn(0.18f * 106), frame0);
    // Centred on the view: what is drawn spans both sides of the middle column and row, and the
    // monsters' row reaches 80 px below the centre.
    int w = h.app().window().width(), hgt = h.app().window().height();
    int left = w, right = -1, top = hgt, bottom = -1;
    for (int y = 0; y < hgt; ++y)
        for (int x = 0; x < w; ++x)
            if (!(frame0[static_cast<std::size_t>(y) * w + x] == hvtest::Pixel{})) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_LT(left, w / 2);
    EXPECT_GT(right, w / 2);
    EXPECT_LT(top, hgt / 2);
    EXPECT_GT(bottom, hgt / 2 + 80);
}
