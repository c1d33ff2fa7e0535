// The game bank as a program-wide object.
#include "common/gameSoundBank.h"

#include "common/programWide.h"

GameSoundBank& GameSoundBank::instance() { return ProgramWide<GameSoundBank>::instance(); }
void GameSoundBank::release() { ProgramWide<GameSoundBank>::release(); }
