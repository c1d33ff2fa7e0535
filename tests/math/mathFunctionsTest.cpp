// Degree-based angle helpers (screen y down) and the scalar helpers.
#include "math/mathFunctions.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <numbers>

namespace {

TEST(MathFunctions, LendirPointsAlongScreenAxes)
{
    // lendirx is length*cos and lendiry is minus length*sin, in degrees. At 0 degrees that gives
    // -0.0, which EXPECT_EQ treats as equal to 0.
    EXPECT_EQ(amb::lendirx(10.0f, 0.0f), 10.0f);
    EXPECT_EQ(amb::lendiry(10.0f, 0.0f), -0.0f);
    // 90 degrees is up the screen, so y decreases.
    EXPECT_EQ(amb::lendiry(10.0f, 90.0f), -10.0f);
    EXPECT_NEAR(amb::lendirx(10.0f, 90.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(amb::lendiry(10.0f, 270.0f), 10.0f, 1e-5f);
    EXPECT_NEAR(amb::lendirx(10.0f, 180.0f), -10.0f, 1e-5f);
    // The one-argument forms use a length of 1.
    EXPECT_EQ(amb::lendirx(45.0f), amb::lendirx(1.0f, 45.0f));
    EXPECT_EQ(amb::lendiry(45.0f), amb::lendiry(1.0f, 45.0f));
}

TEST(MathFunctions, PointDirectionIsCounterClockwiseWithYDown)
{
    // Every case starts at the origin. With y down, (0,-10) is straight up at 90 and (0,10) is
    // straight down at 270.
    struct Case {
        float x2, y2, expected;
    } cases[] = {
        {10, 0, 0},
        {0, -10, 90},
        {-10, 0, 180},
        {0, 10, 270},
        {10, -10, 45},
        {10, 10, 315},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(amb::pointDirection(0, 0, c.x2, c.y2), c.expected, 1e-4f) << c.x2 << "," << c.y2;
    // Axis-aligned targets must hit 270 and 180 exactly, not just within 1e-4.
    EXPECT_EQ(amb::pointDirection(0, 0, 0, 10), 270.0f);
    EXPECT_EQ(amb::pointDirection(0, 0, -10, 0), 180.0f);
    // Coincident points give 0.
    EXPECT_EQ(amb::pointDirection(5, 5, 5, 5), 0.0f);
}

TEST(MathFunctions, PointDirectionStaysBelow360)
{
    // A direction a hair below zero must not round up to 360.
    const float d = amb::pointDirection(0, 0, 1000.0f, 1e-5f);
    EXPECT_GE(d, 0.0f);
    EXPECT_LT(d, 360.0f);
    // Tiny positive dy lies just below the x axis on screen, so the direction is just under 360.
    // Each result must stay in [0, 360) rather than rounding up to 360.
    for (float dy : {1e-3f, 1e-6f, 1e-9f, 1e-20f}) {
        const float v = amb::pointDirection(0, 0, 1.0f, dy);
        EXPECT_GE(v, 0.0f) << dy;
        EXPECT_LT(v, 360.0f) << dy;
    }
}

TEST(MathFunctions, PointDistanceAndMergeAngle)
{
    // A 3-4-5 triangle gives exactly 5. Equal points give 0.
    EXPECT_EQ(amb::pointDistance(1, 2, 4, 6), 5.0f);
    EXPECT_EQ(amb::pointDistance(-3, 0, -3, 0), 0.0f);
    // The blend takes the shorter arc: 350 and 10 are 20 degrees apart across 0, so halfway is 0,
    // not 180.
    EXPECT_NEAR(amb::mergeAngle(350.0f, 10.0f, 0.5f), 0.0f, 1e-3f);
    EXPECT_NEAR(amb::mergeAngle(0.0f, 90.0f, 0.5f), 45.0f, 1e-3f);
    // Amount 0 returns the first angle and amount 1 returns the second.
    EXPECT_NEAR(amb::mergeAngle(30.0f, 300.0f, 0.0f), 30.0f, 1e-3f);
    EXPECT_NEAR(amb::mergeAngle(30.0f, 300.0f, 1.0f), 300.0f, 1e-3f);
}

TEST(MathFunctions, AngleDifferenceGivesTheSignedTurn)
{
    // Each case expects a - b wrapped into [-180, 180). For example 10 - 350 = -340: -340 % 360 =
    // -340, +540 = 200, % 360 = 200, -180 = 20. A difference of 180 maps to -180.
    struct Case {
        float a, b, expected;
    } cases[] = {
        {10, 350, 20},
        {350, 10, -20},
        {180, 0, -180},
        {0, 180, -180},
        {90, 0, 90},
        {0, 90, -90},
        {720, 0, 0},
        {-30, 30, -60},
        {45, 45, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(amb::angleDifference(c.a, c.b), c.expected) << c.a << " from " << c.b;
        // The integer variant must match the truncated cases. Below, -1000 % 360 = -280, +540 =
        // 260, -180 = 80. INT_MAX - INT_MIN is 4294967295, so the expected value is built in 64
        // bits.
        EXPECT_EQ(amb::angleDifferencei(static_cast<int>(c.a), static_cast<int>(c.b)), static_cast<int>(c.expected))
            << c.a << " from " << c.b;
    }
    // Remainders keep the sign of the dividend.
    EXPECT_EQ(amb::angleDifferencei(-1000, 0), 80);
    // Far-apart integers cannot overflow the subtraction.
    EXPECT_EQ(amb::angleDifferencei(INT_MAX, INT_MIN), static_cast<int>((4294967295LL % 360 + 540) % 360 - 180));
}

TEST(MathFunctions, ProductsAndLineDistance)
{
    // crossProduct(1,2,3,4) = 1*4 - 2*3 = -2 and dotProduct = 1*3 + 2*4 = 11.
    EXPECT_EQ(amb::crossProduct(1, 2, 3, 4), -2.0f);
    EXPECT_EQ(amb::dotProduct(1, 2, 3, 4), 11.0f);
    // The sign tells the side of the line from (0,0) to (10,0).
    EXPECT_EQ(amb::pointDistanceToLine(5, 3, 0, 0, 10, 0), -3.0f);
    // The magnitude is the perpendicular distance 3. A point below the line, y = -3, gives the
    // positive sign.
    EXPECT_EQ(amb::pointDistanceToLine(5, -3, 0, 0, 10, 0), 3.0f);
}

TEST(MathFunctions, ScalarHelpers)
{
    EXPECT_EQ(amb::sign(-2.5f), -1.0f);
    EXPECT_EQ(amb::sign(0.0f), 0.0f);
    // sign returns 0 only for 0 itself; even 1e-30 counts as positive.
    EXPECT_EQ(amb::sign(1e-30f), 1.0f);
    EXPECT_EQ(amb::abs(-3.5f), 3.5f);
    EXPECT_EQ(amb::lerp(2, 6, 0.25f), 3.0f);
    EXPECT_EQ(amb::clamp(-1, 0, 1), 0.0f);
    EXPECT_EQ(amb::clamp(2, 0, 1), 1.0f);
    EXPECT_EQ(amb::clamp(0.5f, 0, 1), 0.5f);
    EXPECT_EQ(amb::clampi(-5, 0, 10), 0);
    EXPECT_EQ(amb::clampi(15, 0, 10), 10);
    EXPECT_EQ(amb::clampi(7, 0, 10), 7);
    // The two-argument form caps the magnitude at |limit| and keeps the value's sign: 5 with -3
    // gives 3, and -5 gives -3.
    EXPECT_EQ(amb::limitValue(5, -3), 3.0f);
    EXPECT_EQ(amb::limitValue(-5, 3), -3.0f);
    EXPECT_EQ(amb::limitValue(2, 3), 2.0f);
}

TEST(MathFunctions, LimitValueKeepsTheMagnitudeInBand)
{
    struct Case {
        float v, a, b, expected;
    } cases[] = {
        {-0.5f, 2, 4, -2},
        {5, 2, 4, 4},
        {3, 2, 4, 3},
        {0, 2, 4, 2},
        {-5, 2, 4, -4},
        {-3, -2, -4, -3},
        {1, -2, 4, 2},
    };
    // The value keeps its sign while its magnitude moves into the band of the bounds' magnitudes:
    // -0.5 becomes -2 and 5 becomes 4. Zero lands on +2, and bounds such as (-2, -4) act by their
    // magnitudes.
    for (const Case& c : cases)
        EXPECT_EQ(amb::limitValue(c.v, c.a, c.b), c.expected) << c.v << " in " << c.a << ".." << c.b;
}

TEST(MathFunctions, Pow2Ceil)
{
    struct Case {
        int n, expected;
    } cases[] = {
        {5, 8},
        {8, 8},
        {0, 0},
        {-7, 0},
        {1, 1},
        {2, 2},
        {3, 4},
        {1000, 1024},
        {1 << 30, 1 << 30},
        {(1 << 30) + 1, 0},
        {INT_MAX, 0},
    };
    // The result is the smallest power of two at or above n. Zero and negatives give 0, and
    // anything above 2^30 gives 0 because 2^31 does not fit an int.
    for (const Case& c : cases)
        EXPECT_EQ(amb::pow2ceil(c.n), c.expected) << c.n;
}

TEST(MathFunctions, ConstantsAreTheFloatRoundings)
{
    EXPECT_EQ(amb::m_pi, 3.1415927f);
    // Each constant must equal the double value rounded to float, bit for bit.
    EXPECT_EQ(amb::m_pi_2, static_cast<float>(std::numbers::pi / 2));
    EXPECT_EQ(amb::m_pi_4, static_cast<float>(std::numbers::pi / 4));
    EXPECT_EQ(amb::m_sqrt2, static_cast<float>(std::sqrt(2.0)));
    EXPECT_EQ(amb::m_sqrt1_2, static_cast<float>(std::sqrt(0.5)));
    EXPECT_EQ(amb::m_e, static_cast<float>(std::exp(1.0)));
    EXPECT_EQ(amb::m_ln2, static_cast<float>(std::log(2.0)));
    EXPECT_EQ(amb::m_ln10, static_cast<float>(std::log(10.0)));
}

} // namespace
