// ConvexPolygon, Polygon and the free intersection tests (engine library).
#include "collision/collision.h"

#include <gtest/gtest.h>

using amb::Collision;
using amb::ConvexPolygon;
using amb::Disk;
using amb::Line;
using amb::Mask;
using amb::Polygon;
using amb::Rect;

namespace {

// The four corners of the unit square, as x, y pairs in order around the square.
const float kUnitSquare[] = {0, 0, 1, 0, 1, 1, 0, 1};

// The tolerance absorbs the rounding that sine and cosine leave after a rotation.
void expectBox(const Rect& r, float x1, float y1, float x2, float y2)
{
    EXPECT_NEAR(r.x1, x1, 1e-5);
    EXPECT_NEAR(r.y1, y1, 1e-5);
    EXPECT_NEAR(r.x2, x2, 1e-5);
    EXPECT_NEAR(r.y2, y2, 1e-5);
}

} // namespace

TEST(ConvexPolygon, OutlineIsStoredClosedWithItsBox)
{
    const float tri[] = {2, 1, 6, 3, 3, 7};
    ConvexPolygon p(tri, 3, false);
    // The outline is stored closed: 3 points become 8 floats, with the first point repeated at the
    // end.
    EXPECT_EQ(p.vertices(), (std::vector<float>{2, 1, 6, 3, 3, 7, 2, 1}));
    expectBox(p.boundingBox(), 2, 1, 6, 7);

    // Centring subtracts the box centre (4, 4), so (2, 1) becomes (-2, -3).
    ConvexPolygon centred(tri, 3, true);
    expectBox(centred.boundingBox(), -2, -3, 2, 3);
    EXPECT_FLOAT_EQ(centred.vertices()[0], -2);
    EXPECT_FLOAT_EQ(centred.vertices()[1], -3);

    // set() appends a second closed outline; clear() keeps the box.
    p.set(kUnitSquare, 4);
    // The first outline is 8 floats and the square adds (4 + 1) × 2 = 10. The box becomes the
    // union of both outlines.
    EXPECT_EQ(p.vertices().size(), 8u + 10u);
    expectBox(p.boundingBox(), 0, 0, 6, 7);
    p.clear();
    EXPECT_TRUE(p.vertices().empty());
    expectBox(p.boundingBox(), 0, 0, 6, 7);
    // No points: nothing stored, nothing read.
    ConvexPolygon none(nullptr, 0, true);
    EXPECT_TRUE(none.vertices().empty());
    EXPECT_FALSE(none.intersect(Rect(-10, -10, 10, 10), 0, 0));
}

TEST(ConvexPolygon, TranslateScaleAndRotate)
{
    ConvexPolygon p(kUnitSquare, 4, false);
    // Translation subtracts, as it does for `Rect`: (0, 0, 1, 1) becomes (-1, -2, 0, -1).
    p.translate(1, 2);
    expectBox(p.boundingBox(), -1, -2, 0, -1);
    // x scales by -2: -1 becomes 2 and 0 stays 0, so x1 is left greater than x2.
    p.scale(-2, 1);
    // The box is scaled, not recomputed.
    expectBox(p.boundingBox(), 2, -2, 0, -1);

    const float point[] = {1, 0};
    ConvexPolygon q(point, 1, false);
    // A 90 degree turn takes (1, 0) to (0, 1).
    q.rotate(90);
    EXPECT_NEAR(q.vertices()[0], 0, 1e-6);
    EXPECT_NEAR(q.vertices()[1], 1, 1e-6);

    ConvexPolygon src(kUnitSquare, 4, false), dst;
    dst.rotate(src, 180);
    expectBox(dst.boundingBox(), -1, -1, 0, 0);
    dst.rotate(src, 0.0f, 1.0f); // cosine 0, sine 1: a quarter turn
    expectBox(dst.boundingBox(), -1, 0, 0, 1);
    // About a pivot, which becomes the origin.
    dst.rotate(src, 90, 1, 1);
    expectBox(dst.boundingBox(), 0, -1, 1, 0);
}

TEST(ConvexPolygon, SeparatingAxes)
{
    const ConvexPolygon a(kUnitSquare, 4, false), b(kUnitSquare, 4, false);
    // Boxes that only touch do not intersect.
    EXPECT_FALSE(a.intersect(b, 1, 0));
    EXPECT_TRUE(a.intersect(b, 0.5f, 0));
    EXPECT_TRUE(a.collide(b, 0.5f, 0.5f));
    // Triangle (0,0) (2,0) (0,2) against a square beyond its hypotenuse:
    // the boxes overlap but an edge normal separates them.
    const float tri[] = {0, 0, 2, 0, 0, 2};
    const ConvexPolygon t(tri, 3, false);
    // The hypotenuse is x + y = 2. At offset 1.2 the square's nearest corner sums to 2.4 and lies
    // outside; at 0.8 it sums to 1.6 and lies inside.
    EXPECT_FALSE(t.intersect(b, 1.2f, 1.2f));
    EXPECT_TRUE(t.intersect(b, 0.8f, 0.8f));
    // The same against a rectangle, both ways round.
    const Rect r(0, 0, 1, 1);
    EXPECT_FALSE(t.intersect(r, 1.2f, 1.2f));
    EXPECT_TRUE(t.intersect(r, 0.8f, 0.8f));
    EXPECT_TRUE(r.collide(t, -0.8f, -0.8f));
    EXPECT_FALSE(r.collide(t, -1.2f, -1.2f));
    EXPECT_TRUE(t.collide(r, 0.8f, 0.8f));
    // Separation along an axis: gap positive, overlap negative.
    EXPECT_NEAR(a.getMinimumTranslationVector(b.vertices(), 1, 0, 3, 0), 2, 1e-6);
    EXPECT_NEAR(a.getMinimumTranslationVector(b.vertices(), 1, 0, 0.25f, 0), -0.75f, 1e-6);
}

TEST(ConvexPolygon, NeverAnswersForPointsLinesDisksAndMasks)
{
    // The centred square covers -0.5 to 0.5, so each probe below really overlaps it, yet each
    // answer is false.
    const ConvexPolygon p(kUnitSquare, 4, true);
    const char solid[] = {1};
    const Mask m(solid, 1, 1, 0, 0);
    EXPECT_FALSE(p.intersect(0.0f, 0.0f));
    EXPECT_FALSE(p.collide(Line(-5, -5, 5, 5), 0, 0));
    EXPECT_FALSE(p.collide(Disk(0, 0, 5), 0, 0));
    EXPECT_FALSE(p.collide(m, 0, 0));
    EXPECT_FALSE(Line(-5, -5, 5, 5).collide(p, 0, 0));
    EXPECT_FALSE(Disk(0, 0, 5).collide(p, 0, 0));
    EXPECT_FALSE(m.collide(p, 0, 0));
}

TEST(Polygon, PartsBoxAndTests)
{
    // An L made of two squares: (0,0)-(1,1) and (1,0)-(2,1), plus (0,1)-(1,2).
    const float pts[] = {0, 0, 1, 0, 1, 1, 0, 1, 1, 0, 2, 0, 2, 1, 1, 1, 0, 1, 1, 1, 1, 2, 0, 2};
    const int counts[] = {4, 4, 4};
    const Polygon l(pts, counts, 3, false);
    ASSERT_EQ(l.parts().size(), 3u);
    expectBox(l.boundingBox(), 0, 0, 2, 2);
    const ConvexPolygon sq(kUnitSquare, 4, false);
    // The empty corner (1,1)-(2,2) of the L.
    EXPECT_FALSE(l.intersect(sq, 1.1f, 1.1f));
    EXPECT_TRUE(l.intersect(sq, 0.9f, 1.1f));
    EXPECT_FALSE(l.intersect(Rect(0, 0, 0.8f, 0.8f), 1.1f, 1.1f));
    EXPECT_TRUE(l.intersect(Rect(0, 0, 0.8f, 0.8f), 1.1f, 0.1f));
    EXPECT_TRUE(sq.collide(l, -1.5f, -0.5f));
    EXPECT_FALSE(sq.collide(l, -1.2f, -1.2f));
    EXPECT_FALSE(l.intersect(l, 2, 0)); // boxes touch only
    // Shifted by (1, 1), each part of the copy meets the original's parts only along edges.
    EXPECT_FALSE(l.intersect(l, 1, 1)); // parts share edges only
    EXPECT_TRUE(l.collide(l, 0.5f, 0.5f));
    // The answer is false even though this point is the centre of the first part.
    EXPECT_FALSE(l.intersect(0.5f, 0.5f));

    Polygon centred(pts, counts, 3, true);
    // Centring subtracts the box centre (1, 1).
    expectBox(centred.boundingBox(), -1, -1, 1, 1);
    centred.translate(1, 1);
    expectBox(centred.boundingBox(), -2, -2, 0, 0);

    Polygon turned(pts, counts, 1, false);
    // `turned` starts with one part; rotating from l gives it l's three parts. The box (0, 0, 2,
    // 2) turns to x from -2 to 0 and y from 0 to 2.
    turned.rotate(l, 90);
    ASSERT_EQ(turned.parts().size(), 3u);
    expectBox(turned.boundingBox(), -2, 0, 0, 2);

    // Assignment leaves the target unchanged.
    Polygon target(pts, counts, 1, false);
    target = l;
    EXPECT_EQ(target.parts().size(), 1u);
    expectBox(target.boundingBox(), 0, 0, 1, 1);
    // A copy is deep.
    Polygon copy(l);
    EXPECT_EQ(copy.parts().size(), 3u);
    // No parts: never intersects.
    const Polygon empty(pts, counts, 0, false);
    EXPECT_FALSE(empty.intersect(Rect(-9, -9, 9, 9), 0, 0));
}

TEST(Collision, FreeFunctionsMatchTheTypedTests)
{
    const Rect r(0, 0, 2, 2);
    const Line l(-1, 1, 3, 1);
    const Disk d(0, 0, 1);
    const char solid[] = {1, 1, 1, 1};
    const Mask m(solid, 2, 2, 0, 0);
    const ConvexPolygon c(kUnitSquare, 4, false);
    const float pts[] = {0, 0, 1, 0, 1, 1, 0, 1};
    const int counts[] = {4};
    const Polygon p(pts, counts, 1, false);
    // The offsets cover separated, touching and overlapping placements of the shapes.
    for (float off : {-3.0f, -1.5f, -0.5f, 0.0f, 0.5f, 1.5f, 3.0f}) {
        SCOPED_TRACE(off);
        EXPECT_EQ(Collision::intersect(off, off, r), r.intersect(off, off));
        EXPECT_EQ(Collision::intersect(r, r, off, off), r.intersect(r, off, off));
        EXPECT_EQ(Collision::intersect(r, l, off, off), r.intersect(l, off, off));
        EXPECT_EQ(Collision::intersect(r, d, off, off), r.intersect(d, off, off));
        EXPECT_EQ(Collision::intersect(r, m, off, off), r.intersect(m, off, off));
        // For a rect paired with a convex polygon or a polygon, the free function matches the
        // rect's own test with the offset negated.
        EXPECT_EQ(Collision::intersect(r, c, off, off), r.intersect(c, -off, -off));
        EXPECT_EQ(Collision::intersect(r, p, off, off), r.intersect(p, -off, -off));
        EXPECT_EQ(Collision::intersect(l, l, off, off), l.intersect(l, off, off));
        EXPECT_EQ(Collision::intersect(l, d, off, off), l.intersect(d, off, off));
        EXPECT_EQ(Collision::intersect(d, d, off, off), d.intersect(d, off, off));
        EXPECT_EQ(Collision::intersect(m, m, off, off), m.intersect(m, off, off));
        EXPECT_EQ(Collision::intersect(c, c, off, off), c.intersect(c, off, off));
        // For a convex polygon with a polygon, the operands are swapped but the offset is not
        // negated.
        EXPECT_EQ(Collision::intersect(c, p, off, off), p.intersect(c, off, off));
        EXPECT_EQ(Collision::intersect(p, p, off, off), p.intersect(p, off, off));
        // These pairs answer false at every offset listed.
        EXPECT_FALSE(Collision::intersect(l, m, off, off));
        EXPECT_FALSE(Collision::intersect(l, c, off, off));
        EXPECT_FALSE(Collision::intersect(l, p, off, off));
        EXPECT_FALSE(Collision::intersect(d, m, off, off));
        EXPECT_FALSE(Collision::intersect(d, c, off, off));
        EXPECT_FALSE(Collision::intersect(d, p, off, off));
        EXPECT_FALSE(Collision::intersect(m, c, off, off));
        EXPECT_FALSE(Collision::intersect(m, p, off, off));
    }
    // At -0.5 the square overlaps the 2 × 2 rect; at -3 they are apart along x.
    EXPECT_TRUE(Collision::intersect(r, c, -0.5f, -0.5f));
    EXPECT_FALSE(Collision::intersect(r, c, -3.0f, 0.0f));
}
