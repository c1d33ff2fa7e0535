// Slope shape tables (turns, fills, full edges) and the masks cut from the
// slope picture.
#include "collision/mask.h"
#include "terra/slopeShape.h"
#include "terra/tile.h"

#include "slopeFixture.h"

#include <gtest/gtest.h>

using namespace terra;

namespace {

struct Edges {
    bool top, right, bottom, left;
};

Edges edgesOf(int code)
{
    return {shapeFullTop(code), shapeFullRight(code), shapeFullBottom(code), shapeFullLeft(code)};
}

} // namespace

TEST(SlopeShape, TurnsFormOrbitsAndMoveEdgesClockwise)
{
    for (int code = 0; code < slopeShapeCount; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(rotatedShape(code * 4), code);
        int c = code;
        for (int k = 1; k <= 4; ++k) {
            const int next = rotatedShape(c * 4 + 1);
            // One turn at a time agrees with the k-turn entry.
            if (k < 4) {
                EXPECT_EQ(next, rotatedShape(code * 4 + k));
            }
            // The fill of a code is the fill of its whole orbit.
            EXPECT_FLOAT_EQ(shapeFill(next), shapeFill(c));
            // Top goes to right, right to bottom, bottom to left, left to top.
            const Edges before = edgesOf(c), after = edgesOf(next);
            EXPECT_EQ(after.right, before.top);
            EXPECT_EQ(after.bottom, before.right);
            EXPECT_EQ(after.left, before.bottom);
            EXPECT_EQ(after.top, before.left);
            c = next;
        }
        EXPECT_EQ(c, code) << "four turns give the code back";
    }
    EXPECT_EQ(rotatedShape(10 * 4 + 1), 0);
    EXPECT_TRUE(shapeFullRight(0));
}

TEST(SlopeShape, SpecialCodesAndSlopePieces)
{
    EXPECT_FLOAT_EQ(shapeFill(38), 1.0f);
    EXPECT_TRUE(shapeFullTop(38) && shapeFullRight(38) && shapeFullBottom(38) && shapeFullLeft(38));
    for (int code : {39, 46, 47}) {
        EXPECT_FLOAT_EQ(shapeFill(code), 0.0f);
        EXPECT_FALSE(shapeFullTop(code) || shapeFullRight(code) || shapeFullBottom(code) || shapeFullLeft(code));
        EXPECT_EQ(rotatedShape(code * 4 + 1), code);
    }
    EXPECT_FLOAT_EQ(slopeFill[18], 0.33f);
    EXPECT_FLOAT_EQ(slopeFill[4], 0.8f);
    // The top piece of a slope carries the ground: full bottom edge, open top.
    for (int code : {2, 3, 4, 20, 21, 36}) {
        EXPECT_TRUE(shapeFullBottom(code)) << code;
        EXPECT_FALSE(shapeFullTop(code)) << code;
    }
}

TEST(SlopeShape, CodesOutsideTheTableReadAsTheFullSquare)
{
    // Only a damaged save holds them; they must never index past the tables.
    for (int code : {48, 200, 255}) {
        EXPECT_FLOAT_EQ(shapeFill(code), 1.0f);
        EXPECT_TRUE(shapeFullTop(code) && shapeFullRight(code) && shapeFullBottom(code) && shapeFullLeft(code));
        EXPECT_EQ(rotatedShape(code * 4 + 1), code);
        EXPECT_EQ(slopeMask(code), nullptr);
    }
    Tile t;
    t.frontShape = 250;
    t.backShape = 36;
    EXPECT_FLOAT_EQ(t.frontFill(), 1.0f);
    EXPECT_FLOAT_EQ(t.backFill(), 0.5f);
}

TEST(SlopeShape, TheDrawnOutlinesAgreeWithTheEdgeTable)
{
    // Guards the test picture itself: its cells must have the table's full edges.
    const auto cells = terraTest::slopeCells();
    for (int code = 0; code < slopeShapeCount; ++code) {
        const auto& c = cells[code];
        bool top = true, right = true, bottom = true, left = true;
        for (int i = 0; i < 16; ++i) {
            top &= c[0][i];
            bottom &= c[15][i];
            left &= c[i][0];
            right &= c[i][15];
        }
        EXPECT_EQ(top, shapeFullTop(code)) << code;
        EXPECT_EQ(right, shapeFullRight(code)) << code;
        EXPECT_EQ(bottom, shapeFullBottom(code)) << code;
        EXPECT_EQ(left, shapeFullLeft(code)) << code;
    }
}

TEST(SlopeShape, MasksAreCutFromTheirCellsOnce)
{
    const amb::Image picture = terraTest::slopePicture();
    terraTest::useTestSlopeMasks();
    const amb::Mask* first13 = slopeMask(13);
    ASSERT_NE(first13, nullptr);
    // A second build, from any picture or the file, keeps the masks.
    buildSlopeMasks(amb::Image(128, 96));
    buildSlopeMasks();
    EXPECT_EQ(slopeMask(13), first13);

    for (int code = 0; code < slopeShapeCount; ++code) {
        const amb::Mask* m = slopeMask(code);
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(m->width(), 16);
        ASSERT_EQ(m->height(), 16);
        EXPECT_EQ(m->originX(), 0);
        EXPECT_EQ(m->originY(), 0);
        const int cellX = 16 * (code % 8), cellY = 16 * (code / 8);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                // Cells differ from each other, so this also checks where each is cut.
                ASSERT_EQ(m->at(x, y) != 0, picture.getpixelR(cellX + x, cellY + y) != 0)
                    << "code " << code << " pixel " << x << "," << y;
    }
}
