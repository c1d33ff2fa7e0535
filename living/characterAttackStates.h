// The player's special sword moves: two strokes, an upward slice, a thrust toward the pointer, a
// plunge from the air and the recovery after it. Each strikes with damage zones built from the
// acting hand's sword and returns to standing when its clock runs out.
#pragma once

#include "terra/finiteStateMachine.h"

class Character;

class CharDoubleSliceState : public terra::FiniteStateMachine<Character> {
public:
    void enter(Character& c) override;
    void step(Character& c, float dt) override;

    float m_clock = 0;
    // The second stroke was asked for.
    bool m_chained = false;
};

class CharSliceDownUpState : public terra::FiniteStateMachine<Character> {
public:
    void enter(Character& c) override;
    void step(Character& c, float dt) override;

    float m_clock = 0;
};

class CharThrustState : public terra::FiniteStateMachine<Character> {
public:
    void enter(Character& c) override;
    void step(Character& c, float dt) override;

    float m_clock = 0;
};

// Runs on the doll's pose clock, which it holds at the plunge frame until landing.
class CharDiveState : public terra::FiniteStateMachine<Character> {
public:
    void enter(Character& c) override;
    void step(Character& c, float dt) override;
};

class CharDiveShockState : public terra::FiniteStateMachine<Character> {
public:
    void step(Character& c, float dt) override;
};
