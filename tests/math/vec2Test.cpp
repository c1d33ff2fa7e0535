// amb::Vec2: arithmetic, radian rotations and angles, and the static helpers.
#include "math/mathFunctions.h"
#include "math/vec2.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using amb::Vec2;

// Compares each component within a tolerance, for results that pass through square roots or sines
// and cosines, where exact equality would fail on rounding.
void expectNear(const Vec2& v, float x, float y, float tolerance = 1e-6f)
{
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
}

TEST(Vec2, ConstantsAndComparison)
{
    EXPECT_EQ(Vec2::Zero, Vec2(0, 0));
    EXPECT_EQ(Vec2::UnitX, Vec2(1, 0));
    EXPECT_EQ(Vec2::UnitY, Vec2(0, 1));
    EXPECT_EQ(Vec2::One, Vec2(1, 1));
    EXPECT_EQ(Vec2(), Vec2::Zero);
    EXPECT_NE(Vec2(1, 2), Vec2(1, 3));
    EXPECT_NE(Vec2(1, 2), Vec2(0, 2));
    // Tests operator!= directly on equal vectors, as well as through EXPECT_NE on unequal ones.
    EXPECT_FALSE(Vec2(1, 2) != Vec2(1, 2));
}

TEST(Vec2, Arithmetic)
{
    Vec2 v(1, 2);
    EXPECT_EQ(v + Vec2(3, 4), Vec2(4, 6));
    EXPECT_EQ(v - Vec2(3, 5), Vec2(-2, -3));
    // The compound operators work on one running value: (1,2)+(1,1)=(2,3), minus (1,2) gives
    // (1,1), times 6 gives (6,6), divided by 3 gives (2,2).
    v += Vec2(1, 1);
    EXPECT_EQ(v, Vec2(2, 3));
    v -= Vec2(1, 2);
    EXPECT_EQ(v, Vec2(1, 1));
    v *= 6;
    EXPECT_EQ(v, Vec2(6, 6));
    v /= 3;
    EXPECT_EQ(v, Vec2(2, 2));
    EXPECT_EQ(Vec2(1, 2) * 3.0f, Vec2(3, 6));
    EXPECT_EQ(3.0f * Vec2(1, 2), Vec2(3, 6));
    EXPECT_EQ(Vec2(10, 20) / 5.0f, Vec2(2, 4));
    // A float over a vector scales the vector down too.
    EXPECT_EQ(5.0f / Vec2(10, 20), Vec2(2, 4));
}

TEST(Vec2, ProductsAndProjection)
{
    const Vec2 a(3, 4), b(-2, 5);
    // The product of two vectors is the dot product: 3*-2 + 4*5 = 14.
    EXPECT_EQ(a * b, 14.0f);
    EXPECT_EQ(a.scalar(b), 14.0f);
    EXPECT_EQ(a.dot(b), 14.0f);
    EXPECT_EQ(Vec2::dot(a, b), 14.0f);
    // Cross gives the scalar z part: 3*5 - 4*(-2) = 23.
    EXPECT_EQ(a.cross(b), 23.0f);
    EXPECT_EQ(Vec2::cross(a, b), 23.0f);
    EXPECT_EQ(Vec2::UnitX.project(Vec2(5, 7)), Vec2(5, 0));
    // project scales this vector by the dot product without dividing by its squared length: (0*5 +
    // 2*7) * (0,2) = (0,28), so only a unit vector gives the true projection.
    EXPECT_EQ(Vec2(0, 2).project(Vec2(5, 7)), Vec2(0, 28));
}

TEST(Vec2, LengthAndNormalization)
{
    Vec2 v(3, 4);
    EXPECT_EQ(v.length(), 5.0f);
    EXPECT_EQ(v.lengthSquared(), 25.0f);
    EXPECT_FALSE(v.isNormalized());
    const Vec2 n = v.normalized();
    // normalized() leaves the vector it is called on unchanged; normalize() changes it in place.
    EXPECT_EQ(v, Vec2(3, 4));
    expectNear(n, 0.6f, 0.8f);
    EXPECT_TRUE(n.isNormalized());
    v.normalize();
    EXPECT_EQ(v, n);
    // Callers test the length first: a zero vector has no direction.
    Vec2 zero;
    zero.normalize();
    // Dividing the zero length leaves NaN in both components, not zero.
    EXPECT_TRUE(std::isnan(zero.x));
    EXPECT_TRUE(std::isnan(zero.y));
}

TEST(Vec2, RotationsAreRadiansCounterClockwise)
{
    expectNear(Vec2(1, 0).rotated(amb::m_pi_2), 0, 1);
    expectNear(Vec2(0, 1).rotated(amb::m_pi_2), -1, 0);
    // About the pivot (1,1): the offset (1,0) turned by pi becomes (-1,0), and adding the pivot
    // back gives (0,1).
    expectNear(Vec2(2, 1).rotated(Vec2(1, 1), amb::m_pi), 0, 1);
    Vec2 v(1, 0);
    v.rotate(amb::m_pi);
    expectNear(v, -1, 0);
    Vec2 w(3, 2);
    w.rotate(Vec2(2, 2), amb::m_pi_2);
    // The offset (1,0) from (2,2), turned a quarter counterclockwise, becomes (0,1), which lands
    // at (2,3).
    expectNear(w, 2, 3);
    EXPECT_EQ(Vec2(1, 0).rotated(0.0f), Vec2(1, 0));
}

TEST(Vec2, Angles)
{
    EXPECT_NEAR(Vec2(0, 1).angle(), amb::m_pi_2, 1e-6f);
    // A vector along negative x gives pi, not -pi.
    EXPECT_NEAR(Vec2(-1, 0).angle(), amb::m_pi, 1e-6f);
    EXPECT_NEAR(Vec2(1, 0).angle(Vec2(0, 1)), amb::m_pi_2, 1e-6f);
    // The angle between two vectors is signed: from this to the other, counterclockwise is
    // positive.
    EXPECT_NEAR(Vec2(0, 1).angle(Vec2(1, 0)), -amb::m_pi_2, 1e-6f);
    // From (a - this) to (b - this).
    EXPECT_NEAR(Vec2(1, 1).angle(Vec2(2, 1), Vec2(1, 2)), amb::m_pi_2, 1e-6f);
}

TEST(Vec2, Indexing)
{
    Vec2 v(7, 9);
    EXPECT_EQ(v[0], 7.0f);
    EXPECT_EQ(v[1], 9.0f);
    // Index 0 reads x and any other index, including 5 and -1, reads y.
    EXPECT_EQ(v[5], 9.0f);
    EXPECT_EQ(v[-1], 9.0f);
    v[0] = 1;
    v[3] = 2;
    EXPECT_EQ(v, Vec2(1, 2));
    const Vec2 c(4, 5);
    EXPECT_EQ(c[0], 4.0f);
    EXPECT_EQ(c[1], 5.0f);
}

TEST(Vec2, StaticHelpers)
{
    const Vec2 a(0, 0), b(4, 0), c(0, 8);
    // a + 0.25(b-a) + 0.5(c-a) = (1,0) + (0,4) = (1,4).
    EXPECT_EQ(Vec2::barycentric(a, b, c, 0.25f, 0.5f), Vec2(1, 4));
    EXPECT_EQ(Vec2::clamp(Vec2(-3, 9), Vec2(0, 0), Vec2(5, 5)), Vec2(0, 5));
    EXPECT_EQ(Vec2::distance(Vec2(1, 1), Vec2(4, 5)), 5.0f);
    EXPECT_EQ(Vec2::distanceSquared(Vec2(1, 1), Vec2(4, 5)), 25.0f);
    // (2,4) + 0.25 * (4,-4) = (3,3).
    EXPECT_EQ(Vec2::lerp(Vec2(2, 4), Vec2(6, 0), 0.25f), Vec2(3, 3));
    EXPECT_EQ(Vec2::max(Vec2(1, 5), Vec2(3, 2)), Vec2(3, 5));
    EXPECT_EQ(Vec2::min(Vec2(1, 5), Vec2(3, 2)), Vec2(1, 2));
    // v - 2(v·n)n = (1,-1) - 2*(-1)*(0,1) = (1,1).
    EXPECT_EQ(Vec2::reflect(Vec2(1, -1), Vec2(0, 1)), Vec2(1, 1));
}

TEST(Vec2, Curves)
{
    const Vec2 a(0, 0), b(10, 20);
    // smoothStep limits t to [0, 1] and eases: 0.5 stays half-way.
    EXPECT_EQ(Vec2::smoothStep(a, b, -1.0f), a);
    EXPECT_EQ(Vec2::smoothStep(a, b, 2.0f), b);
    EXPECT_EQ(Vec2::smoothStep(a, b, 0.5f), Vec2(5, 10));
    // At t = 0.25 the ease is 3t² - 2t³ = 0.15625, times (10,20) = (1.5625, 3.125).
    expectNear(Vec2::smoothStep(a, b, 0.25f), 1.5625f, 3.125f);

    const Vec2 p1(0, 0), t1(1, 0), p2(4, 2), t2(0, 1);
    // At its ends the curve passes exactly through the two points.
    EXPECT_EQ(Vec2::hermite(p1, t1, p2, t2, 0.0f), p1);
    EXPECT_EQ(Vec2::hermite(p1, t1, p2, t2, 1.0f), p2);
    // s = 0.5: 0.5 p1 + 0.125 t1 + 0.5 p2 - 0.125 t2.
    expectNear(Vec2::hermite(p1, t1, p2, t2, 0.5f), 2.125f, 0.875f);

    const Vec2 q1(0, 0), q2(1, 1), q3(2, 0), q4(3, 1);
    // A Catmull-Rom segment runs from the second point to the third, not from the first to the
    // fourth.
    EXPECT_EQ(Vec2::catmullRom(q1, q2, q3, q4, 0.0f), q2);
    EXPECT_EQ(Vec2::catmullRom(q1, q2, q3, q4, 1.0f), q3);
    // s = 0.5: 0.5 (2 q2 + 0.5 (q3 - q1) + 0.25 (2 q1 - 5 q2 + 4 q3 - q4) + 0.125 (3 q2 - q1 - 3 q3 + q4)).
    expectNear(Vec2::catmullRom(q1, q2, q3, q4, 0.5f), 1.5f, 0.5f);
}

} // namespace
