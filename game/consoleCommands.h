// Debugging commands of the chat line: an alteration on the player, the clock's speed, items,
// souls and monsters at a world position. Each takes the command's argument words; too few
// words, an unknown name or a number out of its range does nothing.
#pragma once

#include <string>
#include <vector>

class GameTime;

using CommandWords = std::vector<std::string>;

// name [level 1..7] [seconds]: on the first object of the player's type.
void commandAlteration(const CommandWords& words, float x, float y);
// value: the running game's clock.
void commandSpeed(const CommandWords& words, float x, float y);
void commandSpeed(const CommandWords& words, GameTime& time);
// item name [count]: one when no count is given.
void commandGive(const CommandWords& words, float x, float y);
// amount: one orb worth it.
void commandSoul(const CommandWords& words, float x, float y);
// amount: a burst of orbs sharing it.
void commandSouls(const CommandWords& words, float x, float y);
// Monster definition name [level 1..7].
void commandSpawn(const CommandWords& words, float x, float y);
