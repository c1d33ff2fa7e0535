// The game clock: the first hour signal, the midnight step, loading a time, dusk and night.
#include "core/random.h"
#include "common/time.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(GameTime, FirstHourSignalComesAtThirteenHundred)
{
    GameTime clock;
    int steps = 0;
    int signals = 0;
    // The 10000-step cap ends the loop even if hourChanged never turns true, so the count check
    // fails instead of hanging.
    while (!clock.hourChanged() && steps < 10000) {
        clock.update(1);
        ++steps;
    }
    // (13/24 - 0.5) / 1.1575e-05 = 3599.6; the fraction is kept in single precision, whose
    // rounding of each small step moves that by a few steps.
    EXPECT_NEAR(steps, 3600, 8);
    // The signal can come a step late, so the fraction is only bounded from below.
    EXPECT_GE(clock.dayFraction(), 13.f / 24.f);
    // 3000 more steps is about 0.035 of a day, short of an hour (about 0.042), so no second signal
    // is due.
    for (int i = 0; i < 3000; ++i) {
        clock.update(1);
        signals += clock.hourChanged();
    }
    EXPECT_EQ(signals, 0) << "one signal per hour";
    EXPECT_FALSE(clock.dayChanged());
}

TEST(GameTime, MidnightSignalsHourAndDayOnceAndDrawsTheRain)
{
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        GameTime clock;
        // 0.99998 is about two steps before midnight: the first update stays in the old day and
        // the second wraps.
        clock.setDayFraction(0.99998f);
        clock.update(1);
        EXPECT_FALSE(clock.hourChanged()) << "a loaded time signals no hour";
        // The test expects the wrap to decide rain from the low two bits of the first draw after
        // seeding, so seeding again makes the wrap draw the same value computed here.
        amb::srand(seed);
        const bool rainy = (amb::rand() & 3) == 0;
        amb::srand(seed);
        clock.update(1);
        ASSERT_TRUE(clock.dayChanged());
        EXPECT_TRUE(clock.hourChanged());
        EXPECT_EQ(clock.dayCount(), 1);
        EXPECT_LT(clock.dayFraction(), 0.0001f);
        EXPECT_EQ(clock.isRainyDay(), rainy) << seed;
        // The step after the wrap must clear both signals and leave the day count at 1.
        clock.update(1);
        EXPECT_FALSE(clock.dayChanged());
        EXPECT_FALSE(clock.hourChanged());
        EXPECT_EQ(clock.dayCount(), 1);
    }
}

TEST(GameTime, LoadedFractionsAreClamped)
{
    const struct {
        float in, out;
    } cases[] = {{-0.5f, 0}, {1.5f, 1}, {0.3f, 0.3f}, {std::nanf(""), 0}};
    for (const auto& c : cases) {
        GameTime clock;
        clock.setDayFraction(c.in);
        EXPECT_FLOAT_EQ(clock.dayFraction(), c.out) << c.in;
    }
    GameTime clock;
    clock.setDayFraction(1.f);
    clock.update(1);
    EXPECT_TRUE(clock.dayChanged()) << "a loaded 1.0 wraps on the next step";
}

TEST(GameTime, DuskAndNight)
{
    const struct {
        float t;
        bool dusk, night;
    } cases[] = {{0.26f, false, true}, {0.27f, false, false}, {0.5f, false, false}, {0.8f, true, false},
        {0.849f, true, false}, {0.85f, false, true}, {0.f, false, true}, {1.f, false, true}};
    // Night runs through 0.26 and ends by 0.27, dusk runs from 0.8 up to 0.849, night starts again
    // at 0.85, and both 0 and 1 count as night.
    for (const auto& c : cases) {
        GameTime clock;
        clock.setDayFraction(c.t);
        EXPECT_EQ(clock.isDusk(), c.dusk) << c.t;
        EXPECT_EQ(clock.isNight(), c.night) << c.t;
    }
}

} // namespace
