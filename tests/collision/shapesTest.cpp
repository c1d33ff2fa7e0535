// Rect, Line, Disk and Mask: typed tests, double dispatch and masks.
#include "collision/disk.h"
#include "collision/line.h"
#include "collision/mask.h"
#include "collision/rect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using amb::Disk;
using amb::Line;
using amb::Mask;
using amb::Rect;

namespace {

// A 3 x 2 mask:  1 0 1
//                0 1 1
const char kBytes[] = {1, 0, 1, 0, 1, 1};

void expectRect(const Rect& r, float x1, float y1, float x2, float y2)
{
    EXPECT_FLOAT_EQ(r.x1, x1);
    EXPECT_FLOAT_EQ(r.y1, y1);
    EXPECT_FLOAT_EQ(r.x2, x2);
    EXPECT_FLOAT_EQ(r.y2, y2);
}

} // namespace

TEST(Rect, PointRuleIsOpenLowClosedHigh)
{
    const Rect r(0, 0, 16, 16);
    EXPECT_TRUE(r.intersect(16.0f, 16.0f));
    EXPECT_TRUE(r.intersect(0.01f, 8.0f));
    EXPECT_FALSE(r.intersect(0.0f, 0.0f));
    EXPECT_FALSE(r.intersect(0.0f, 8.0f));
    EXPECT_FALSE(r.intersect(8.0f, 16.01f));
}

TEST(Rect, BoxesSharingAnEdgeDoNotOverlap)
{
    const Rect r(0, 0, 16, 16);
    EXPECT_FALSE(r.collide(r, 16, 0));
    EXPECT_FALSE(r.collide(r, 0, -16));
    EXPECT_TRUE(r.collide(r, 15.9f, 0));
    EXPECT_TRUE(r.collide(r, -15.9f, 15.9f));
}

TEST(Rect, TranslateMovesTheOtherWayAndValueOperations)
{
    Rect r(0, 0, 10, 10);
    const Rect moved = static_cast<const Rect&>(r).translate(2, 3);
    expectRect(moved, -2, -3, 8, 7);
    expectRect(r, 0, 0, 10, 10);
    r.translate(2, 3);
    expectRect(r, -2, -3, 8, 7);
    r.scale(2, -1);
    expectRect(r, -4, 3, 16, -7);
    EXPECT_FLOAT_EQ(r.width(), 20);
    EXPECT_FLOAT_EQ(r.height(), -10);
    const amb::Pt2 c = Rect(0, 0, 10, 4).center();
    EXPECT_FLOAT_EQ(c.x, 5);
    EXPECT_FLOAT_EQ(c.y, 2);
}

TEST(Disk, TouchingCountsAsColliding)
{
    const Disk a(0, 0, 5), b(0, 0, 3);
    EXPECT_TRUE(a.collide(b, 8, 0));
    EXPECT_FALSE(a.collide(b, 8.01f, 0));
    // A box whose edge is exactly at the radius.
    EXPECT_TRUE(a.collide(Rect(0, 0, 4, 4), 5, -2));
    EXPECT_FALSE(a.collide(Rect(0, 0, 4, 4), 5.01f, -2));
    EXPECT_TRUE(a.intersect(3.0f, 4.0f));
    EXPECT_FALSE(a.intersect(3.0f, 4.01f));
    expectRect(a.boundingBox(), -5, -5, 5, 5);
    Disk d(1, 1, 2);
    d.translate(1, -1);
    EXPECT_FLOAT_EQ(d.x, 0);
    EXPECT_FLOAT_EQ(d.y, 2);
}

TEST(Line, CrossingIsStrict)
{
    const Line diag(0, 0, 10, 10);
    EXPECT_TRUE(diag.collide(Line(0, 10, 10, 0), 0, 0));
    // Sharing an end point is not crossing.
    EXPECT_FALSE(diag.collide(Line(10, 10, 20, 0), 0, 0));
    // Parallel and collinear segments never cross.
    EXPECT_FALSE(diag.collide(Line(0, 1, 10, 11), 0, 0));
    EXPECT_FALSE(diag.collide(diag, 5, 5));
    // The offset moves the other segment.
    EXPECT_TRUE(diag.collide(Line(0, 0, 10, -10), 0, 10));
    EXPECT_FALSE(diag.intersect(5.0f, 5.0f));
    // Bounding box as stored, not ordered.
    expectRect(Line(5, 6, 1, 2).boundingBox(), 5, 6, 1, 2);
}

TEST(Line, AgainstBoxIncludingVerticalSegments)
{
    const Rect box(0, 0, 10, 10);
    EXPECT_TRUE(box.collide(Line(5, -5, 5, 3), 0, 0));
    EXPECT_FALSE(box.collide(Line(5, -5, 5, -1), 0, 0));
    EXPECT_TRUE(box.collide(Line(-5, 5, 15, 5), 0, 0));
    EXPECT_FALSE(box.collide(Line(-5, 5, 15, 5), 0, 6));
    // A diagonal that passes beside the corner.
    EXPECT_FALSE(box.collide(Line(8, -10, 20, 2), 0, 0));
    EXPECT_TRUE(box.collide(Line(0, -10, 20, 10), 0, 0));
    // The same questions from the line's side.
    EXPECT_TRUE(Line(5, -5, 5, 3).collide(box, 0, 0));
    EXPECT_FALSE(Line(5, -5, 5, 3).collide(box, 0, 9));
}

TEST(Line, AgainstCircleUsesTheNearestPoint)
{
    const Line l(0, 0, 10, 0);
    EXPECT_TRUE(l.collide(Disk(5, 3, 3), 0, 0));
    EXPECT_FALSE(l.collide(Disk(5, 3.1f, 3), 0, 0));
    // Beyond the end points the ends are nearest.
    EXPECT_TRUE(l.collide(Disk(13, 0, 3), 0, 0));
    EXPECT_FALSE(l.collide(Disk(-3.1f, 0, 3), 0, 0));
    EXPECT_TRUE(Disk(5, 3, 3).collide(l, 0, 0));
    // A segment of length 0 is a point: inside the disk it collides.
    const Line dot(2, 2, 2, 2);
    EXPECT_TRUE(dot.collide(Disk(2, 3, 1.5f), 0, 0));
    EXPECT_FALSE(dot.collide(Disk(2, 5, 1.5f), 0, 0));
}

TEST(Mask, PointTestTruncatesTowardZero)
{
    const Mask m(kBytes, 3, 2, 0, 0);
    EXPECT_FALSE(m.intersect(-0.5f, 0.0f)); // outside the box
    EXPECT_TRUE(m.intersect(0.5f, 0.0f));   // column 0
    EXPECT_FALSE(m.intersect(1.9f, 0.5f));  // column 1 of row 0 is empty
    EXPECT_TRUE(m.intersect(2.0f, 1.0f));
    EXPECT_FALSE(m.intersect(3.0f, 0.0f));
    // The box ends at the last pixel's left edge for point tests.
    EXPECT_TRUE(m.intersect(2.0f, 0.0f));
    EXPECT_FALSE(m.intersect(2.5f, 0.0f));
    // With origin (2, 0) the local point -0.5 reads column 2, not column 1.
    const Mask shifted(kBytes, 3, 2, 2, 0);
    EXPECT_TRUE(shifted.intersect(-0.5f, 0.0f));
    EXPECT_FALSE(shifted.intersect(-1.0f, 0.0f));
    EXPECT_TRUE(shifted.intersect(-2.0f, 0.0f));
    expectRect(shifted.boundingBox(), -2, 0, 1, 2);
}

TEST(Mask, BuiltFromRgbaPixelsByTheRedByte)
{
    // 2 x 2 picture: red only counts, alpha and the other channels do not.
    const unsigned char px[] = {255, 0, 0, 0, 0, 255, 255, 255, 1, 0, 0, 0, 0, 0, 0, 255};
    const Mask m(px, 2u, 2u, 0, 0);
    EXPECT_TRUE(m.intersect(0.5f, 0.5f));
    EXPECT_FALSE(m.intersect(1.0f, 0.5f));
    EXPECT_TRUE(m.intersect(0.5f, 1.0f));
    EXPECT_FALSE(m.intersect(1.0f, 1.0f));
    EXPECT_EQ(m.at(0, 1), 1);

    // Sub-rectangle (1, 0, 1, 2) of the same picture.
    const Mask sub(px, 2u, 2u, 1, 0, 1, 2, 0, 0);
    EXPECT_EQ(sub.width(), 1);
    EXPECT_EQ(sub.height(), 2);
    EXPECT_FALSE(sub.intersect(0.5f, 0.5f));
    EXPECT_FALSE(sub.intersect(0.5f, 1.0f));
}

TEST(Mask, SubRectangleBeyondThePictureReadsEmpty)
{
    // A 2 x 2 all-solid picture cut at (1, 1) with size 3 x 3: only its
    // top-left pixel lies in the picture; the rest is empty, never read.
    std::vector<unsigned char> px(2 * 2 * 4, 255);
    const Mask m(px.data(), 2u, 2u, 1, 1, 3, 3, 0, 0);
    EXPECT_TRUE(m.intersect(0.5f, 0.5f));
    for (float x : {0.5f, 1.5f, 2.0f})
        for (float y : {1.5f, 2.0f})
            EXPECT_FALSE(m.intersect(x, y)) << x << "," << y;
    // Bad sizes give an empty mask.
    const Mask empty(static_cast<const char*>(nullptr), -3, 4, 0, 0);
    EXPECT_EQ(empty.width(), 0);
    EXPECT_FALSE(empty.intersect(0.0f, 0.0f));
    EXPECT_FALSE(empty.collide(Rect(-100, -100, 100, 100), 0, 0));
    EXPECT_FALSE(empty.collide(m, 0, 0));
}

TEST(Mask, CopiesAreDeep)
{
    Mask a(kBytes, 3, 2, 0, 0);
    const char solid[] = {1};
    Mask b(solid, 1, 1, 0, 0);
    b = a;
    EXPECT_EQ(b.width(), 3);
    EXPECT_TRUE(b.intersect(2.0f, 1.0f));
    a = Mask(solid, 1, 1, 0, 0);
    EXPECT_TRUE(b.intersect(2.0f, 1.0f));
    b = b;
    EXPECT_TRUE(b.intersect(2.0f, 1.0f));
}

TEST(Mask, AgainstBoxesAndMasks)
{
    const Mask m(kBytes, 3, 2, 0, 0);
    // A 1 x 1 box over each pixel of the mask.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(m.collide(Rect(0, 0, 1, 1), float(x), float(y)), kBytes[x + 3 * y] == 1) << x << "," << y;
    EXPECT_FALSE(m.collide(Rect(0, 0, 1, 1), 3, 0));
    EXPECT_TRUE(m.collide(Rect(-50, -50, 50, 50), 0, 0));

    const char one[] = {1};
    const Mask dot(one, 1, 1, 0, 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(m.collide(dot, float(x), float(y)), kBytes[x + 3 * y] == 1) << x << "," << y;
    EXPECT_FALSE(m.collide(dot, -1, 0));
    // Only bytes equal to 1 count between masks.
    const char two[] = {2};
    EXPECT_FALSE(m.collide(Mask(two, 1, 1, 0, 0), 0, 0));
    EXPECT_TRUE(m.collide(Rect(0, 0, 1, 1), 0, 0));
    // Origins shift the pictures.
    const Mask dotShifted(one, 1, 1, 1, 0);
    EXPECT_TRUE(m.collide(dotShifted, 1, 0));  // picture pixel lands on column 0
    EXPECT_FALSE(m.collide(dotShifted, 2, 0)); // column 1 is empty
}

TEST(Shapes, NeverAnswerForTypesThatTheyDoNotTest)
{
    const Mask m(kBytes, 3, 2, 0, 0);
    const Line l(-10, -10, 10, 10);
    const Disk d(0, 0, 10);
    EXPECT_FALSE(l.collide(m, 0, 0));
    EXPECT_FALSE(m.collide(l, 0, 0));
    EXPECT_FALSE(d.collide(m, 0, 0));
    EXPECT_FALSE(m.collide(d, 0, 0));
}

// collide(a, b, d) == collide(b, a, -d) for every pair with a real test.
TEST(Shapes, CollideIsSymmetric)
{
    const Rect r(-3, -2, 4, 5);
    const Line l(-6, 1, 7, -2);
    const Line v(1, -4, 1, 6);
    const Disk d(1, 1, 3.5f);
    const Mask m(kBytes, 3, 2, 1, 1);
    const std::vector<const amb::Shape*> shapes = {&r, &l, &v, &d, &m};
    int agreements = 0, hits = 0;
    for (const amb::Shape* a : shapes)
        for (const amb::Shape* b : shapes) {
            const bool masks = a == &m || b == &m;
            const bool dead = (a == &m || b == &m) && (a == &l || b == &l || a == &v || b == &v || a == &d || b == &d);
            if (dead)
                continue;
            for (int ix = -12; ix <= 12; ++ix)
                for (int iy = -12; iy <= 12; ++iy) {
                    const float dx = masks ? float(ix) : ix * 0.75f;
                    const float dy = masks ? float(iy) : iy * 0.75f;
                    const bool ab = a->collide(*b, dx, dy);
                    ASSERT_EQ(ab, b->collide(*a, -dx, -dy)) << a << " " << b << " " << dx << "," << dy;
                    ++agreements;
                    hits += ab;
                }
        }
    // The table covers both answers.
    EXPECT_GT(hits, 100);
    EXPECT_GT(agreements - hits, 100);
}

TEST(Shapes, FarAwayAndNonNumericOffsetsAreHarmless)
{
    const Mask m(kBytes, 3, 2, 0, 0);
    const Rect r(0, 0, 1e9f, 1e9f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float off : {1e30f, -1e30f, nan}) {
        EXPECT_FALSE(m.collide(Rect(0, 0, 1, 1), off, 0));
        EXPECT_FALSE(m.collide(m, off, off));
        EXPECT_FALSE(m.intersect(off, 0.0f));
    }
    // A huge box over a mask scans only the mask's pixels.
    EXPECT_TRUE(m.collide(r, -5e8f, -5e8f));
}
