// The interface bank as a program-wide object.
#include "ambience/uiSoundBank.h"

#include "game/programWide.h"

UiSoundBank& UiSoundBank::instance() { return ProgramWide<UiSoundBank>::instance(); }
void UiSoundBank::release() { ProgramWide<UiSoundBank>::release(); }
