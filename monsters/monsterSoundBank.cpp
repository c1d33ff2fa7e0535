// The monster bank as a program-wide object, its positional play and its partial reload.
#include "monsters/monsterSoundBank.h"

#include "common/programWide.h"

#include <cstdio>

// Both go through ProgramWide, so every monster plays through one shared bank.
MonsterSoundBank& MonsterSoundBank::instance() { return ProgramWide<MonsterSoundBank>::instance(); }
void MonsterSoundBank::release() { ProgramWide<MonsterSoundBank>::release(); }

void MonsterSoundBank::playAt(std::size_t entry, float x, float y, float minDistance, float attenuation)
{
    amb::Sound& sound = (*this)[entry];
    sound.play(true, 1);
    // The game's y becomes the audio z, with height 0.
    sound.setPosition(x, 0.f, y);
    sound.setMinDistance(minDistance);
    sound.setAttenuation(attenuation);
}

void MonsterSoundBank::reload()
{
    std::printf("Reload Sounds\n");
    // Every index below size() is re-read except GhostHurt and GhostDie.
    for (std::size_t i = 0; i < size(); ++i)
        if (i != GhostHurt && i != GhostDie)
            (*this)[i].reload();
}
