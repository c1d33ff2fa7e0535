// The frame factor and duration on a fake clock: 60 000 counter ticks per second, so one
// 60th of a second is exactly 1000 ticks.
#include "platform/headlessBackend.h"
#include "window/framerate.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr std::int64_t FREQUENCY = 60000;
constexpr std::int64_t FRAME = 1000; // 1/60 s

class FramerateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        backend = &amb::platform::installHeadless();
        backend->setClock(5 * FREQUENCY, FREQUENCY);
        amb::framerateLimit(60, false);
    }
    void frame(std::int64_t ticks)
    {
        backend->advanceClock(ticks);
        amb::framerateUpdate();
    }
    amb::platform::HeadlessBackend* backend = nullptr;
};

TEST_F(FramerateTest, SteadyFramesKeepTheFactorAtOne)
{
    amb::framerateSetDelta(60);
    EXPECT_DOUBLE_EQ(amb::deltaTime(), 1.0);
    // The factor stamp starts one period ahead: the first measured frame counts one period less.
    frame(FRAME);
    EXPECT_NEAR(amb::deltaTime(), 0.98, 1e-9);
    amb::framerateSetDelta(60);
    frame(2 * FRAME);
    EXPECT_NEAR(amb::deltaTime(), 1.0, 1e-9);
    for (int i = 0; i < 200; ++i)
        frame(FRAME);
    EXPECT_NEAR(amb::deltaTime(), 1.0, 1e-9);
    EXPECT_NEAR(amb::frameGetDuration(), 1.0 / 60, 1e-6);
    EXPECT_DOUBLE_EQ(amb::framerateGet(), 60.0);
    // One frame of 1/30 s.
    frame(2 * FRAME);
    EXPECT_NEAR(amb::deltaTime(), 1.02, 1e-9);
}

TEST_F(FramerateTest, HalfRateConvergesToTwo)
{
    amb::framerateSetDelta(60);
    frame(FRAME);
    for (int i = 0; i < 1000; ++i)
        frame(2 * FRAME);
    EXPECT_NEAR(amb::deltaTime(), 2.0, 1e-6);
    EXPECT_DOUBLE_EQ(amb::framerateGet(), 30.0);
}

TEST_F(FramerateTest, NonPositiveRatesChangeNothing)
{
    amb::framerateSetDelta(60);
    frame(2 * FRAME);
    frame(3 * FRAME);
    double factor = amb::deltaTime(), duration = amb::frameGetDuration();
    amb::framerateSetDelta(0);
    amb::framerateSetDelta(-30);
    EXPECT_DOUBLE_EQ(amb::deltaTime(), factor);
    EXPECT_DOUBLE_EQ(amb::frameGetDuration(), duration);
    // The rate is still 60: a 1/60 s frame pulls the factor toward 1, not toward 0 or below.
    frame(FRAME);
    EXPECT_NEAR(amb::deltaTime(), factor * 0.98 + 0.02, 1e-9);
}

TEST_F(FramerateTest, LimiterSleepsInMillisecondsAndCatchesUpAfterSlowFrames)
{
    auto ms = [](int n) { return FREQUENCY * n / 1000; };
    amb::framerateSetDelta(60);
    amb::framerateLimit(50, true); // 20 ms per frame
    std::uint32_t slept = backend->sleptMilliseconds();
    frame(ms(5));
    EXPECT_NEAR(backend->sleptMilliseconds() - slept, 15.0, 1.0);
    // After a 53 ms frame the schedule lags: the next two frames do not wait...
    frame(ms(53));
    slept = backend->sleptMilliseconds();
    frame(ms(5));
    frame(ms(5));
    EXPECT_EQ(backend->sleptMilliseconds() - slept, 0u);
    // ...and the third waits for the schedule: 5 periods in 100 ms.
    frame(ms(5));
    EXPECT_NEAR(backend->sleptMilliseconds() - slept, 12.0, 1.0);
    amb::framerateLimit(60, false);
}

// Decided on the first reading, so checked in a fresh process.
TEST(FrameClockSource, FallsBackToTheTickCountWithoutACounter)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            auto& backend = amb::platform::installHeadless();
            backend.setCounterAvailable(false);
            backend.setTickCount(2500);
            bool ok = amb::clockSeconds() == 2.5;
            backend.setCounterAvailable(true); // the choice stays made
            backend.setClock(100, 10);
            ok = ok && amb::clockSeconds() == 2.5;
            std::exit(ok ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace

TEST_F(FramerateTest, AFixedFactorHoldsWhateverTheClockDoesUntilReleased)
{
    amb::framerateSetDelta(60);
    amb::framerateFixFactor(1.0);
    frame(FRAME);
    frame(5 * FRAME);
    EXPECT_EQ(amb::deltaTime(), 1.0);
    amb::framerateFixFactor(0);
    // The measure went on meanwhile: 0.98 after the first frame, then one frame of five periods.
    EXPECT_NEAR(amb::deltaTime(), 0.98 * 0.98 + 5 * 0.02, 1e-9);
}
