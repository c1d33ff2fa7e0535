// The process-wide pseudo-random generator of the engine and the game.
// Same 15-bit range and seeding as the 32-bit Windows runtime's rand/srand,
// which world generation, noise, particles and loot rely on for their draws.
// Never call the C library's rand: glibc's range differs.
#pragma once

#include <cstdint>

#pragma GCC visibility push(default)
namespace amb {

constexpr int RAND_MAX_15 = 32767;

// Seeds the generator (a seed of 1 gives the start-up sequence).
void srand(std::uint32_t seed);

// Next value in 0..32767.
int rand();

// The generator's state: srand(randState()) later goes on from the same draw.
std::uint32_t randState();

// The same sequence as rand, held apart from it: a stretch of rand's draws can be passed over
// cheaply and replayed elsewhere (on another thread), then rand set past it with srand.
class RandomSequence {
public:
    explicit RandomSequence(std::uint32_t state) : m_state(state) {}
    int operator()()
    {
        m_state = m_state * multiplier + increment;
        return static_cast<int>((m_state >> 16) & 0x7FFFu);
    }
    // As many draws as the count, in a few steps.
    void skip(std::uint32_t draws);
    std::uint32_t state() const { return m_state; }

    static constexpr std::uint32_t multiplier = 214013u;
    static constexpr std::uint32_t increment = 2531011u;

private:
    std::uint32_t m_state;
};

} // namespace amb
#pragma GCC visibility pop
