// Linear congruential generator with the Windows runtime's constants.
#include "core/random.h"

#include <array>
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
    RandomSequence sequence(g_state.load(std::memory_order_relaxed));
    const int value = sequence();
    g_state.store(sequence.state(), std::memory_order_relaxed);
    return value;
}

std::uint32_t randState() { return g_state.load(std::memory_order_relaxed); }

namespace {

// Step k: 2^k draws at once, state * multiplier + increment.
struct RandomLeap {
    std::uint32_t multiplier;
    std::uint32_t increment;
};

constexpr std::array<RandomLeap, 32> randomLeaps = [] {
    std::array<RandomLeap, 32> table{};
    RandomLeap step{RandomSequence::multiplier, RandomSequence::increment};
    for (RandomLeap& leap : table) {
        leap = step;
        // Twice the step: s -> (s * m + c) * m + c.
        step = {step.multiplier * step.multiplier, step.increment * step.multiplier + step.increment};
    }
    return table;
}();

} // namespace

void RandomSequence::skip(std::uint32_t draws)
{
    for (int k = 0; draws != 0; ++k, draws >>= 1)
        if (draws & 1u)
            m_state = m_state * randomLeaps[static_cast<std::size_t>(k)].multiplier +
                randomLeaps[static_cast<std::size_t>(k)].increment;
}

} // namespace amb
