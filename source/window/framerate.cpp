// Frame factor as an exponential moving average of elapsed time x rate; duration likewise.
// The clock goes through the platform layer so tests can run it on a fake counter.
#include "window/framerate.h"

#include "platform/platform.h"

#include <cstdint>

namespace amb {

namespace {

// Which clock source: decided on the first reading.
enum class Source { Undecided, Counter, Ticks };
Source source = Source::Undecided;

struct FrameClock {
    double factor = 1.0;
    double duration = 0.0;
    // Before framerateSetDelta the rate is the limiter period's default; programs set it first.
    double rate = 0.01666;
    double lastUpdate = clockSeconds();
    double lastLimit = lastUpdate;
    double factorStamp = 0.0;
    bool limiterOn = false;
    double limiterPeriod = 0.01666;
    double fixedFactor = 0.0;
};

FrameClock& frameClock()
{
    static FrameClock state;
    return state;
}

} // namespace

double clockSeconds()
{
    std::int64_t frequency = 0;
    const bool counter = platform::performanceFrequency(frequency) && frequency > 0;
    if (source == Source::Undecided)
        source = counter ? Source::Counter : Source::Ticks;
    // The frequency is read each time: a test clock may change it between readings.
    if (source == Source::Counter && counter) {
        std::int64_t value = 0;
        platform::performanceCounter(value);
        return static_cast<double>(value) / static_cast<double>(frequency);
    }
    return platform::tickCount() * 0.001;
}

void framerateSetDelta(double rate)
{
    if (!(rate > 0))
        return;
    FrameClock& c = frameClock();
    c.rate = rate;
    c.factor = 1.0;
    double t = clockSeconds();
    c.duration = 1.0 / rate;
    c.lastUpdate = t;
    c.lastLimit = t;
    c.factorStamp = t + 1.0 / rate;
}

void framerateLimit(double fps, bool on)
{
    FrameClock& c = frameClock();
    c.limiterOn = on;
    c.limiterPeriod = 1.0 / fps;
}

void framerateUpdate()
{
    FrameClock& c = frameClock();
    double t = clockSeconds();
    c.duration = c.duration * 0.95 + (t - c.lastUpdate) * 0.05;
    c.lastUpdate = t;
    if (c.limiterOn) {
        // After a slow frame the schedule lags the clock, so the next frames run without
        // waiting until it catches up: the average rate holds.
        while (c.limiterPeriod > t - c.lastLimit) {
            platform::sleep(1);
            t = clockSeconds();
        }
        c.lastLimit += c.limiterPeriod;
    } else {
        c.lastLimit = t;
    }
    c.factor = c.factor * 0.98 + (clockSeconds() - c.factorStamp) * c.rate * 0.02;
    c.factorStamp = clockSeconds();
}

double deltaTime()
{
    const FrameClock& c = frameClock();
    return c.fixedFactor > 0 ? c.fixedFactor : c.factor;
}

void framerateFixFactor(double factor) { frameClock().fixedFactor = factor > 0 ? factor : 0.0; }

double frameGetDuration() { return frameClock().duration; }

double framerateGet() { return static_cast<int>(1.0 / frameClock().duration + 0.5); }

} // namespace amb
