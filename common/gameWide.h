// Two values the whole game shares: the game's running time, and whether deleted world objects
// skip their destroy effects.
#pragma once

// The sum of every frame factor given to Game::update (decorations animate by it).
float elapsedTime();
void advanceElapsedTime(float dt);
// Set by the Game's destructor: decorations deleted then skip their tile restore and loot.
bool destroyEffectsSuppressed();
// Dungeon stamping suppresses them around each room it clears.
void setDestroyEffectsSuppressed(bool suppressed);
