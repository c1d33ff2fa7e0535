// Loading and reloading of a sound bank's list.
#include "common/soundBank.h"

SoundBank::SoundBank(std::span<const char* const> files)
{
    // Reserved first: the sounds are built in place and never moved.
    m_sounds.reserve(files.size());
    for (const char* file : files)
        m_sounds.emplace_back(file, 1);
}

void SoundBank::reload()
{
    for (amb::Sound& sound : m_sounds)
        sound.reload();
}

void SoundBank::playAt(std::size_t entry, float x, float y) { playSoundAt(m_sounds[entry], x, y); }

void playSoundAt(amb::Sound& sound, float x, float y)
{
    sound.play(true, 1);
    sound.setPosition(x, 0.f, y);
    sound.setMinDistance(soundMinDistance);
    sound.setAttenuation(soundAttenuation);
}
