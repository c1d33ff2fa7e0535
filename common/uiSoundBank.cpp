// The interface bank as a program-wide object.
#include "common/uiSoundBank.h"

#include "common/programWide.h"

UiSoundBank& UiSoundBank::instance() { return ProgramWide<UiSoundBank>::instance(); }
void UiSoundBank::release() { ProgramWide<UiSoundBank>::release(); }
