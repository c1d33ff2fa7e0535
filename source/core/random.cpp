// Linear congruential generator with the Windows runtime's constants.
#include "core/random.h"

#include <atomic>

namespace amb {

namespace {
// Relaxed atomic: the loading thread and the main thread may both draw; a
// racing draw may repeat a value but never tears the state.
std::atomic<std::uint32_t> g_state{1};
} // namespace

void srand(std::uint32_t seed) { g_state.store(seed, std::memory_order_relaxed); }

int rand()
{
    std::uint32_t s = g_state.load(std::memory_order_relaxed) * 214013u + 2531011u;
    g_state.store(s, std::memory_order_relaxed);
    return static_cast<int>((s >> 16) & 0x7FFFu);
}

} // namespace amb
