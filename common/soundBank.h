// A fixed list of sound effects, each decoded whole into its own buffer when the bank is built
// and played by its position in the list.
#pragma once

#include "sound/sound.h"

#include <cstddef>
#include <span>
#include <vector>

// Every positional game sound: full volume within soundMinDistance, then fading by the factor.
inline constexpr float soundMinDistance = 400.f;
inline constexpr float soundAttenuation = 10.f;

// Plays the sound on a new source placed at world point (x, y); the listener's plane is x-z.
void playSoundAt(amb::Sound& sound, float x, float y);

class SoundBank {
public:
    explicit SoundBank(std::span<const char* const> files);
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    amb::Sound& operator[](std::size_t entry) { return m_sounds[entry]; }
    const amb::Sound& operator[](std::size_t entry) const { return m_sounds[entry]; }
    std::size_t size() const { return m_sounds.size(); }
    // Plays the entry on a new source placed at world point (x, y); the listener's plane is x-z.
    void playAt(std::size_t entry, float x, float y);
    // Re-reads every file in entry order into the buffer it already has, so edited files take
    // effect without a restart.
    void reload();

private:
    std::vector<amb::Sound> m_sounds;
};
