// The three effects of the inventory screens, loaded once on first use and reloaded with F12.
#pragma once

#include "common/soundBank.h"

class UiSoundBank : public SoundBank {
public:
    enum Entry : std::size_t { Open, Pick, Drop, Count };
    static constexpr const char* files[Count] = {
        "assets/sfx/ui/open.wav", "assets/sfx/ui/pick.wav", "assets/sfx/ui/drop.wav"};

    UiSoundBank() : SoundBank(files) {}

    // Built on the first call; released by the program's shut-down before the audio context.
    static UiSoundBank& instance();
    static void release();
};
