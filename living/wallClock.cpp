// The platform's wall clock (pinned by the game harness), or the one a test installed.
#include "living/wallClock.h"

#include "window/display.h"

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
    return amb::wallClockNanoseconds();
}

void setWallClock(std::function<std::int64_t()> clock) { installedClock() = std::move(clock); }
