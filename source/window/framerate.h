// The frame clock: measured frame time turned into the frame factor (1.0 per frame at the
// target rate), in which every game speed and timer counts, and an optional frame limiter.
#pragma once

#pragma GCC visibility push(default)
namespace amb {

// Restarts the clock at a rate (frames per second a factor of 1 stands for); rate <= 0 does nothing.
void framerateSetDelta(double rate);
// Limits the frame rate (framerateUpdate waits) or stops limiting.
void framerateLimit(double fps, bool on);
// Once per frame, before the buffer swap.
void framerateUpdate();
double deltaTime();
// Pins the factor deltaTime returns, for repeatable runs; 0 lets it follow the clock again.
void framerateFixFactor(double factor);
double frameGetDuration(); // smoothed, seconds
double framerateGet();     // int(1 / duration + 0.5)

// The clock in seconds: the performance counter, or the tick count when it is missing.
double clockSeconds();

} // namespace amb
#pragma GCC visibility pop
