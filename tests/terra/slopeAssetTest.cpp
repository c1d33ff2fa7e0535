// The slope mask picture shipped in assets agrees with the shape tables: each
// cell has its code's full edges, and turning a cell gives its turned code's.
#include "collision/mask.h"
#include "image/image.h"
#include "terra/slopeShape.h"

#include <gtest/gtest.h>

using namespace terra;

namespace {

bool solid(const amb::Mask& m, int x, int y) { return m.at(x, y) != 0; }

} // namespace

TEST(SlopeAsset, MaskPictureAgreesWithTheTables)
{
    const amb::Image picture("assets/slopesMask.png");
    ASSERT_GE(picture.width(), 128);
    ASSERT_GE(picture.height(), 96);
    std::vector<amb::Mask> masks;
    for (int s = 0; s < slopeShapeCount; ++s)
        masks.emplace_back(
            picture.getpixels(), picture.width(), picture.height(), 16 * (s % 8), 16 * (s / 8), 16, 16, 0, 0);
    for (int s = 0; s < slopeShapeCount; ++s) {
        SCOPED_TRACE(s);
        const amb::Mask& m = masks[static_cast<std::size_t>(s)];
        bool top = true, right = true, bottom = true, left = true;
        int count = 0;
        for (int i = 0; i < 16; ++i) {
            top &= solid(m, i, 0);
            bottom &= solid(m, i, 15);
            left &= solid(m, 0, i);
            right &= solid(m, 15, i);
            for (int j = 0; j < 16; ++j)
                count += solid(m, i, j);
        }
        EXPECT_EQ(top, shapeFullTop(s));
        EXPECT_EQ(right, shapeFullRight(s));
        EXPECT_EQ(bottom, shapeFullBottom(s));
        EXPECT_EQ(left, shapeFullLeft(s));
        EXPECT_EQ(count == 0, shapeFill(s) == 0);
        EXPECT_EQ(count == 256, s == fullSquareShape);

        // A quarter turn clockwise moves pixel (x, y) to (15 - y, x).
        const amb::Mask& t = masks[static_cast<std::size_t>(rotatedShape(s * 4 + 1))];
        int differ = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                differ += solid(m, x, y) != solid(t, 15 - y, x);
        EXPECT_EQ(differ, 0);
    }
}
