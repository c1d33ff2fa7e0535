// Wall-clock time in nanoseconds for the few game timers that run on real time (hit
// invulnerability, double taps); tests put a clock of their own in its place.
#pragma once

#include <cstdint>
#include <functional>

std::int64_t wallClockNanoseconds();
// A null function puts the system clock back.
void setWallClock(std::function<std::int64_t()> clock);
