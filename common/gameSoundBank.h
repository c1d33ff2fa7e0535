// The player's and the world's short effects, loaded once on first use and reloaded with F12.
#pragma once

#include "common/soundBank.h"

class GameSoundBank : public SoundBank {
public:
    enum Entry : std::size_t {
        Slice,
        GetDrop,
        BlockPut, // loaded and reloaded, played by nothing
        DecorationPut,
        DecorationRemove,
        Hurt,
        Dash,
        Backdash,
        Die,
        TreeCut,
        TreeFall,
        TreeCrash,
        Soul,
        Count
    };
    static constexpr const char* files[Count] = {"assets/sfx/player/sword/slice.wav", "assets/sfx/player/getDrop.wav",
        "assets/sfx/blocks/put.wav", "assets/sfx/decorations/put.wav", "assets/sfx/decorations/remove.wav",
        "assets/sfx/player/hurt.wav", "assets/sfx/player/dash.wav", "assets/sfx/player/backdash.wav",
        "assets/sfx/player/die.wav", "assets/sfx/trees/cut.wav", "assets/sfx/trees/fall.wav",
        "assets/sfx/trees/crash.wav", "assets/sfx/soul.wav"};

    GameSoundBank() : SoundBank(files) {}

    // Built on the first call; released by the program's shut-down before the audio context.
    static GameSoundBank& instance();
    static void release();
};
