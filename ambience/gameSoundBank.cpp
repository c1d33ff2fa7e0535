// The game bank as a program-wide object.
#include "ambience/gameSoundBank.h"

#include "game/programWide.h"

GameSoundBank& GameSoundBank::instance() { return ProgramWide<GameSoundBank>::instance(); }
void GameSoundBank::release() { ProgramWide<GameSoundBank>::release(); }
