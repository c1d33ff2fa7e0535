// Monster creation by type: the one place a MonsterType becomes a living monster in the world.
#pragma once

#include <cstdint>

class AliveObject;

// The class of the type built at (x, y) with that level, registered in the global context with
// full life; null, with nothing created, for a type without a class. Only the risen-from-the-ground
// kinds read `emerging`.
AliveObject* createMonster(std::uint16_t type, std::int32_t level, float x, float y, bool emerging);
// The spawner's entry: the type narrowed to 16 bits.
AliveObject* spawnMonster(std::int32_t type, std::int32_t level, float x, float y, bool emerging);
