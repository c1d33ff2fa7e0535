// Blending: colour lerp and smooth step, gradients and ramps.
#include "color/color.h"
#include "color/colorGradient.h"
#include "color/colorRamp.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Opaque endpoints for the blends; black is also what an empty gradient or ramp is expected to
// give.
const amb::Color black(0, 0, 0, 255), white(255, 255, 255, 255);

// Opaque grey with all three channels set to v, so one number states an expected colour.
amb::Color grey(int v) { return amb::Color(v, v, v, 255); }

TEST(ColorBlend, LerpTruncatesTowardZeroAndKeepsTheLowByte)
{
    // Halfway from 0 to 255 is 127.5, which is expected to truncate to 127 rather than round up.
    EXPECT_EQ(amb::Color::lerp(black, white, 0.5f), grey(127));
    // Alpha blends like the other channels: a quarter of 100 is 25 and a quarter of 200 is 50.
    EXPECT_EQ(amb::Color::lerp(amb::Color(0, 0, 0, 0), amb::Color(100, 0, 0, 200), 0.25f), amb::Color(25, 0, 0, 50));
    // 10 + (0 - 10) * 1.5 = -5, and 251 is -5 modulo 256, so lerp clamps neither its factor nor
    // its result.
    EXPECT_EQ(amb::Color::lerp(grey(10), grey(0), 1.5f), amb::Color(251, 251, 251, 255)) << "-5 kept to 8 bits";
    EXPECT_EQ(amb::Color::lerp(grey(0), grey(100), 3.0f), amb::Color(44, 44, 44, 255)) << "300 kept to 8 bits";
    // 200 - 100 * 0.999 = 100.1, which truncates to 100.
    EXPECT_EQ(amb::Color::lerp(grey(200), grey(100), 0.999f), grey(100)) << "100.1 truncates";
    // Out-of-range factors give some colour, never undefined behaviour.
    amb::Color::lerp(black, white, std::numeric_limits<float>::quiet_NaN());
    // Only that the calls return is checked; their colours are not.
    amb::Color::lerp(black, white, 1e30f);

    EXPECT_EQ(amb::Color::smoothStep(black, white, 0.5f), grey(127));
    // 0.25 * 0.25 * (3 - 0.5) = 0.15625, and 255 * 0.15625 = 39.84 truncates to 39.
    EXPECT_EQ(amb::Color::smoothStep(black, white, 0.25f), grey(39)) << "t^2 (3 - 2t) = 0.15625";
    // Unlike lerp, smoothStep holds factors outside 0..1 at the end colours.
    EXPECT_EQ(amb::Color::smoothStep(black, white, -3.0f), black);
    EXPECT_EQ(amb::Color::smoothStep(black, white, 7.0f), white);
}

TEST(ColorBlend, GradientBlendsBetweenEvenlySpacedColours)
{
    const amb::Color red(255, 0, 0, 255), mid(10, 20, 30, 40), blue(0, 0, 255, 0);
    // Three colours sit at 0, 0.5 and 1; their alphas differ so that alpha blending shows too.
    const amb::ColorGradient g({red, mid, blue});
    EXPECT_EQ(g.lerp(0.5f), mid);
    EXPECT_EQ(g.lerp(1.0f), blue);
    EXPECT_EQ(g.lerp(0.0f), red);
    // 0.75 is halfway along the second segment, from mid to blue.
    EXPECT_EQ(g.lerp(0.75f), amb::Color::lerp(mid, blue, 0.5f));
    // Factors below 0 or above 1 give the end colours, and NaN gives the first.
    EXPECT_EQ(g.lerp(-2.0f), red);
    EXPECT_EQ(g.lerp(9.0f), blue);
    EXPECT_EQ(g.lerp(std::numeric_limits<float>::quiet_NaN()), red);

    amb::ColorGradient empty;
    EXPECT_EQ(empty.lerp(0.3f), black);
    empty.add(amb::Color(1, 2, 3, 4));
    EXPECT_EQ(empty.lerp(0.7f), amb::Color(1, 2, 3, 4)) << "one colour, alpha kept";
    // at returns a writable reference, and colors shows the replaced value.
    empty.at(0) = white;
    EXPECT_EQ(empty.colors(), std::vector<amb::Color>{white});
}

TEST(ColorBlend, RampHoldsItsEndColoursAndBlendsInside)
{
    amb::ColorRamp ramp;
    ramp.add(0.0f, amb::Color(0, 0, 0, 0));
    ramp.add(10.0f, amb::Color(255, 255, 255, 7));
    // Below the first key its colour is given with alpha forced to 255, so transparent black reads
    // as opaque black.
    EXPECT_EQ(ramp.color(-5.0f), black) << "alpha forced to 255";
    EXPECT_EQ(ramp.color(5.0f), grey(127));
    EXPECT_EQ(ramp.color(15.0f), white);
    EXPECT_EQ(ramp.color(0.0f), black);
    EXPECT_EQ(ramp.color(10.0f), white);

    EXPECT_TRUE(ramp.outside(0.0f));
    EXPECT_TRUE(ramp.outside(10.0f));
    EXPECT_FALSE(ramp.outside(0.1f));
    EXPECT_EQ(ramp.outsidePoint(-1.0f).color, black);
    EXPECT_EQ(ramp.outsidePoint(11.0f).position, 10.0f);
    // For a position inside the ramp, outsidePoint gives the first point.
    EXPECT_EQ(ramp.outsidePoint(5.0f).color, black);
    EXPECT_EQ(ramp.outsidePoint(5.0f).position, 0.0f);
}

TEST(ColorBlend, RampFindsThePointsAroundAPosition)
{
    amb::ColorRamp ramp;
    for (int h = 0; h < 4; ++h)
        ramp.add(static_cast<float>(h), grey(h * 80));
    struct Case {
        float x;
        int index;
        float position;
    };
    // A position in (p, q] between points p and q gives p's index, so 1.0 still gives point 0 and
    // 3.0 point 2; 9.0, past the last point, gives index 0.
    const Case cases[] = {{0.5f, 0, 0.0f}, {1.0f, 0, 0.0f}, {1.01f, 1, 1.0f}, {3.0f, 2, 2.0f}, {9.0f, 0, 0.0f}};
    for (const Case& c : cases) {
        int index = -7;
        const amb::ColorRamp::KeyPoint* p = ramp.find(c.x, index);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(index, c.index) << c.x;
        EXPECT_EQ(p->position, c.position) << c.x;
    }
    EXPECT_EQ(ramp.findNext(1)->position, 2.0f);
    // findNext(i) gives point i + 1, or the last point when i is already the last index.
    EXPECT_EQ(ramp.findNext(3)->position, 3.0f) << "past the end: the last point";
    // 2.5 is halfway between grey(160) at 2 and grey(240) at 3.
    EXPECT_EQ(ramp.color(2.5f), grey(200));

    ramp.clear();
    int index = 5;
    EXPECT_EQ(ramp.find(1.0f, index), nullptr);
    // An empty ramp finds nothing, yet still resets the index to 0.
    EXPECT_EQ(index, 0);
    EXPECT_EQ(ramp.findNext(0), nullptr);
    EXPECT_TRUE(ramp.outside(1.0f));
    EXPECT_EQ(ramp.color(1.0f), black) << "an empty ramp does not fail";
    EXPECT_EQ(ramp.colorBicubic(1.0f, 0.5f), black);
}

TEST(ColorBlend, BicubicFollowsALineAndStaysWithinAByte)
{
    amb::ColorRamp line;
    line.add(0.0f, amb::Color(0, 0, 0, 255));
    line.add(10.0f, amb::Color(200, 100, 0, 255));
    // With x = 4 and d = 2 the expected value is the line at 5: 200 * 5 / 10 = 100 red and 50
    // green.
    EXPECT_EQ(line.colorBicubic(4.0f, 2.0f), amb::Color(100, 50, 0, 255)) << "halfway between x and x + d";

    // Samples 255, 0, 0, 255 dip below zero between the middle two.
    amb::ColorRamp dip;
    dip.add(0.0f, white);
    dip.add(1.0f, black);
    dip.add(2.0f, black);
    dip.add(3.0f, white);
    // The expected black shows the dip clamped at 0 rather than wrapped as lerp's results are.
    EXPECT_EQ(dip.colorBicubic(1.0f, 1.0f), black);
    // And 0, 255, 255, 0 rise above 255.
    amb::ColorRamp bump;
    bump.add(0.0f, black);
    bump.add(1.0f, white);
    bump.add(2.0f, white);
    bump.add(3.0f, black);
    EXPECT_EQ(bump.colorBicubic(1.0f, 1.0f), white);
}

} // namespace
