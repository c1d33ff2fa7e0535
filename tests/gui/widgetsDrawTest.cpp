// Cell rows and sliders drawn with the interface atlas: the sprites they name exist, and they
// cover their own extent and nothing else.
#include "guiTestWindow.h"

#include "gui/cellRow.h"
#include "gui/slider.h"

#include "sprite/assetList.h"
#include "sprite/draw.h"
#include "sprite/sprites.h"
#include "window/window.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace {

class WidgetsDrawTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(amb::assetsLoadSprites("assets/ui/assets.xml")); }
    void SetUp() override
    {
        guitest::window().updateView();
        amb::metatextureUse("userInterface");
        amb::drawClear(0);
        glColor4f(1.f, 1.f, 1.f, 1.f);
    }
    // Lit pixels on the row y between x0 and x1 (excluded).
    static int litOnRow(int y, int x0, int x1)
    {
        int n = 0;
        for (int x = x0; x < x1; ++x)
            n += guitest::pixel(x, y).lit();
        return n;
    }
};

TEST_F(WidgetsDrawTest, ACellRowDrawsAllItsCellsAndAHiddenRowNothing)
{
    // Origin (4, 10), row at (6, 20): eight 28-pixel cells from x 10 to 234, y 30 to 58.
    CellRow row;
    row.setup(6.f, 20.f, 8, amb::spriteIndex("magic_icons"), 3);
    ASSERT_NO_THROW(row.draw(4.f, 10.f));
    EXPECT_GT(litOnRow(44, 10, 38), 0) << "first cell";
    EXPECT_GT(litOnRow(44, 206, 234), 0) << "last cell";
    EXPECT_EQ(litOnRow(44, 236, guitest::windowWidth), 0);
    EXPECT_EQ(litOnRow(28, 0, guitest::windowWidth), 0);
    EXPECT_EQ(litOnRow(60, 0, guitest::windowWidth), 0);

    amb::drawClear(0);
    row.setup(6.f, 20.f, 8, amb::spriteIndex("magic_icons"), 0);
    row.draw(4.f, 10.f);
    EXPECT_EQ(litOnRow(44, 0, guitest::windowWidth), 0);
}

TEST_F(WidgetsDrawTest, ASliderDrawsItsTrackOnly)
{
    Slider slider;
    slider.setup(6.f, 20.f, 0.f, 1.f);
    ASSERT_NO_THROW(slider.draw(4.f, 10.f));
    int lit = 0;
    for (int y = 30; y < 38; ++y)
        lit += litOnRow(y, 10, 56);
    EXPECT_GT(lit, 0);
    EXPECT_EQ(litOnRow(29, 0, guitest::windowWidth) + litOnRow(38, 0, guitest::windowWidth), 0);
    EXPECT_EQ(litOnRow(34, 56, guitest::windowWidth), 0);
}

} // namespace
