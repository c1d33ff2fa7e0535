// The process-wide pseudo-random generator of the engine and the game.
// Same 15-bit range and seeding as the 32-bit Windows runtime's rand/srand,
// which world generation, noise, particles and loot rely on for their draws.
// Never call the C library's rand: glibc's range differs.
#pragma once

#include <cstdint>

namespace amb {

constexpr int RAND_MAX_15 = 32767;

// Seeds the generator (a seed of 1 gives the start-up sequence).
void srand(std::uint32_t seed);

// Next value in 0..32767.
int rand();

} // namespace amb
