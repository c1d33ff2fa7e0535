// The player's movement states: standing, running toward the pointer, walking backward away from
// it, in the air, and dashing. Each step sets the character's drive and may change its vertical
// velocity; the character's physics step moves it afterwards.
#pragma once

#include "terra/finiteStateMachine.h"

#include <cstdint>

class Character;

class CharIdleState : public terra::FiniteStateMachine<Character> {
public:
    void enter(Character& c) override;
    void step(Character& c, float dt) override;
};

class CharRunningState : public terra::FiniteStateMachine<Character> {
public:
    void enter(Character& c) override;
    void step(Character& c, float dt) override;
};

class CharMoveBackState : public terra::FiniteStateMachine<Character> {
public:
    void enter(Character& c) override;
    void step(Character& c, float dt) override;
};

// The whole stay in the air, jumped or fallen.
class CharJumpingState : public terra::FiniteStateMachine<Character> {
public:
    void enter(Character& c) override;
    void step(Character& c, float dt) override;

    // 0 rising or taking off, 1 falling.
    std::int32_t m_phase = 0;
    // The take-off happened, or the character came into the air without jumping.
    bool m_launched = false;
    // Frame units of jump boost left.
    float m_boost = 0;
    std::int32_t m_extraJumps = 0;

private:
    void doubleJump(Character& c);
};

class CharDashState : public terra::FiniteStateMachine<Character> {
public:
    explicit CharDashState(bool forward) : m_forward(forward) {}

    void enter(Character& c) override;
    void step(Character& c, float dt) override;

    float m_startX = 0;
    float m_startY = 0;
    const bool m_forward;
};
