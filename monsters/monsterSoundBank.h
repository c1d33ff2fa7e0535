// The monsters' sound effects, shared by every monster class and played by index at a position
// (with the distance constants of every positional game sound, in ambience/soundBank.h).
#pragma once

#include "common/soundBank.h"

class MonsterSoundBank : public SoundBank {
public:
    enum Entry : std::size_t {
        ZombiHurt,
        ZombiDie,
        ZombiAttack,
        ZombiAttackAlt,
        CrawlerHurt,
        CrawlerDie,
        CrawlerAttack,
        HeadcrabHurt,
        HeadcrabDie,
        HeadcrabAttack,
        ScorpionHurt,
        ScorpionDie,
        ScorpionAttack,
        GolemHurt,
        GolemDie,
        GolemAttack,
        ButcherHurt,
        ButcherDie,
        ButcherAttack,
        FourmilionHurt,
        FourmilionDie,
        FourmilionAttack,
        WormHurt,
        WormDie,
        WormMove,
        YetiHurt,
        YetiDie,
        YetiAttack,
        BatfrogHurt,
        BatfrogDie,
        BatfrogAttack,
        EagleHurt,
        EagleDie,
        EagleAttack,
        BatHurt,
        BatDie,
        WispHurt,
        WispDie,
        MimicJump,
        MimicHurt,
        MimicDie,
        GhostHurt,
        GhostDie,
        SlimeHurt,
        SlimeDie,
        SlimeBite,
        SlimeSpike,
        SlimeDash,
        SlimeCrash,
        Count
    };
    static constexpr const char* files[Count] = {"assets/sfx/monsters/zombi/hurt.wav",
        "assets/sfx/monsters/zombi/die.wav", "assets/sfx/monsters/zombi/attack.wav",
        "assets/sfx/monsters/zombi/attackAlt.wav", "assets/sfx/monsters/crawler/hurt.wav",
        "assets/sfx/monsters/crawler/die.wav", "assets/sfx/monsters/crawler/attack.wav",
        "assets/sfx/monsters/headcrab/hurt.wav", "assets/sfx/monsters/headcrab/die.wav",
        "assets/sfx/monsters/headcrab/attack.wav", "assets/sfx/monsters/scorpion/hurt.wav",
        "assets/sfx/monsters/scorpion/die.wav", "assets/sfx/monsters/scorpion/attack.wav",
        "assets/sfx/monsters/golem/hurt.wav", "assets/sfx/monsters/golem/die.wav",
        "assets/sfx/monsters/golem/attack.wav", "assets/sfx/monsters/butcher/hurt.wav",
        "assets/sfx/monsters/butcher/die.wav", "assets/sfx/monsters/butcher/attack.wav",
        "assets/sfx/monsters/fourmilion/hurt.wav", "assets/sfx/monsters/fourmilion/die.wav",
        "assets/sfx/monsters/fourmilion/attack.wav", "assets/sfx/monsters/worm/hurt.wav",
        "assets/sfx/monsters/worm/die.wav", "assets/sfx/monsters/worm/move.wav", "assets/sfx/monsters/yeti/hurt.wav",
        "assets/sfx/monsters/yeti/die.wav", "assets/sfx/monsters/yeti/attack.wav",
        "assets/sfx/monsters/batfrog/hurt.wav", "assets/sfx/monsters/batfrog/die.wav",
        "assets/sfx/monsters/batfrog/attack.wav", "assets/sfx/monsters/eagle/hurt.wav",
        "assets/sfx/monsters/eagle/die.wav", "assets/sfx/monsters/eagle/attack.wav", "assets/sfx/monsters/bat/hurt.wav",
        "assets/sfx/monsters/bat/die.wav", "assets/sfx/monsters/wisp/hurt.wav", "assets/sfx/monsters/wisp/die.wav",
        "assets/sfx/monsters/mimic/jump.wav", "assets/sfx/monsters/mimic/hurt.wav", "assets/sfx/monsters/mimic/die.wav",
        "assets/sfx/monsters/ghost/hurt.wav", "assets/sfx/monsters/ghost/die.wav", "assets/sfx/monsters/slime/hurt.wav",
        "assets/sfx/monsters/slime/die.wav", "assets/sfx/monsters/slime/bite.wav",
        "assets/sfx/monsters/slime/spike.wav", "assets/sfx/monsters/slime/dash.wav",
        "assets/sfx/monsters/slime/crash.wav"};

    MonsterSoundBank() : SoundBank(files) {}

    // Built on the first call (every file is read then); released by the program's shut-down
    // before the audio context.
    static MonsterSoundBank& instance();
    static void release();

    // A new source at (x, 0, y) with the game's distance rule unless told otherwise.
    void playAt(std::size_t entry, float x, float y, float minDistance = soundMinDistance,
        float attenuation = soundAttenuation);
    // A new source at the listener, for the few monsters heard wherever they are.
    void play(std::size_t entry) { (*this)[entry].play(true, 1); }
    // Prints "Reload Sounds" and re-reads every entry but the two ghost sounds, which keep what
    // they were first loaded with.
    void reload();
};
