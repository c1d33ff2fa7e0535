// The system clock, or the one a test installed.
#include "living/wallClock.h"

#include <chrono>

namespace {

std::function<std::int64_t()>& installedClock()
{
    static std::function<std::int64_t()> clock;
    return clock;
}

} // namespace

std::int64_t wallClockNanoseconds()
{
    if (const auto& clock = installedClock())
        return clock();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void setWallClock(std::function<std::int64_t()> clock) { installedClock() = std::move(clock); }
