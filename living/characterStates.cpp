// Standing, running, walking backward, the air and the dash of the player.
#include "living/characterStates.h"

#include "common/gameSoundBank.h"
#include "common/playerSkills.h"
#include "living/character.h"
#include "living/input.h"

namespace {

// Exactly one of left and right held: -1 left, 1 right; 0 for both or neither.
int heldSide(const Character& c)
{
    const bool left = c.brain().held(InputBits::Left), right = c.brain().held(InputBits::Right);
    if (left == right)
        return 0;
    return left ? -1 : 1;
}

// Running and walking backward: into the air, into a special move, or idle without exactly one
// direction held; the held side while the state stays, 0 once it changed.
int sideOrLeave(Character& c)
{
    if (c.checkJumpOrFall() || c.tryStartSpecial())
        return 0;
    const int side = heldSide(c);
    if (side == 0)
        c.setState(Character::StateIdle);
    return side;
}

bool learned(int skill) { return PlayerSkillsGui::instance().isLearned(skill); }

} // namespace

void CharIdleState::enter(Character& c)
{
    // Clearing the drive stops the horizontal push that a run, a walk backward or a dash left
    // behind.
    c.m_renderer.setPose(0);
    c.m_driveX = 0;
}

void CharIdleState::step(Character& c, float)
{
    // Jumping, falling and special moves take precedence over walking, dashing and item use.
    if (c.checkJumpOrFall() || c.tryStartSpecial())
        return;
    if (const int side = heldSide(c)) {
        const std::int32_t wanted = side > 0 ? 1 : 0;
        // Facing 1 means right: with facing 0 and Right held, wanted is 1, so the state becomes
        // StateMoveBack.
        c.setState(c.facing == wanted ? Character::StateRunning : Character::StateMoveBack);
        return;
    }
    c.facing = c.facingCopy;
    if (learned(SkillDash)) {
        // Toward the double-pressed side: forward when the character looks there.
        int id = -1;
        // A double press toward the side facingCopy points to gives the forward dash, and the
        // other side the backward dash; without a double press id stays -1.
        const bool aimRight = c.facingCopy != 0;
        if (c.brain().doublePressedLeft())
            id = c.m_specialStates[aimRight ? Character::SpecialDashBackward : Character::SpecialDashForward];
        else if (c.brain().doublePressedRight())
            id = c.m_specialStates[aimRight ? Character::SpecialDashForward : Character::SpecialDashBackward];
        // Stamina is spent only for a valid id; when it is lacking, the character stays idle and
        // goes on to item use.
        if (id >= 0 && c.useStamina(Character::specialStaminaCost(id))) {
            c.setState(id);
            return;
        }
    }
    c.useItem();
}

void CharRunningState::enter(Character& c) { c.m_renderer.setPose(3); }

void CharRunningState::step(Character& c, float dt)
{
    const int side = sideOrLeave(c);
    if (side == 0)
        return;
    // Held away from the pointer: turn to it and walk backward.
    if (side < 0 && c.facingCopy != 0) {
        c.facing = 1;
        c.setState(Character::StateMoveBack);
        return;
    }
    if (side > 0 && c.facingCopy == 0) {
        c.facing = 0;
        c.setState(Character::StateMoveBack);
        return;
    }
    float speed = Character::walkSpeed();
    // The && order spends stamina only while Run is held and the skill is learned: 0.02 per step
    // at dt 1, for 1.5 times the walk speed.
    if (c.brain().held(InputBits::Run) && learned(SkillRun) && c.useStamina(dt * 0.02f))
        speed *= 1.5f;
    c.m_driveX = c.direction() * speed;
    c.useItem();
}

void CharMoveBackState::enter(Character& c) { c.m_renderer.setPose(2); }

void CharMoveBackState::step(Character& c, float)
{
    const int side = sideOrLeave(c);
    if (side == 0)
        return;
    if (side < 0 && c.facingCopy == 0) {
        c.facing = 0;
        c.setState(Character::StateRunning);
        return;
    }
    if (side > 0 && c.facingCopy != 0) {
        c.facing = 1;
        c.setState(Character::StateRunning);
        return;
    }
    // Walking backward moves at half the walk speed against the facing: with direction() 1 the
    // drive is -0.5 times walkSpeed.
    c.m_driveX = -0.5f * c.direction() * Character::walkSpeed();
    c.useItem();
}

void CharJumpingState::enter(Character& c)
{
    m_phase = 0;
    m_boost = 0;
    m_extraJumps = 0;
    // Jump not held: the character fell off something.
    m_launched = !c.brain().held(InputBits::Jump);
    c.m_renderer.setPose(4);
}

void CharJumpingState::doubleJump(Character& c)
{
    // Only one extra jump is allowed per time in the air, because enter resets the count; it
    // restarts the boost and the rising phase.
    if (m_extraJumps >= 1 || !learned(SkillDoubleJump))
        return;
    c.vy = -4.f;
    ++m_extraJumps;
    m_launched = true;
    m_boost = 16;
    m_phase = 0;
}

void CharJumpingState::step(Character& c, float dt)
{
    const CharacterBrain& in = c.brain();
    c.facing = c.facingCopy;
    // Landing counts only once the character was launched, so the ground under a jump that has not
    // yet taken off does not end the state.
    if (m_launched && c.onGround()) {
        c.vy = 0;
        // Settle onto a slope below.
        for (int i = 0; i < 3 && c.placeFree(c.position.x, c.position.y + 1); ++i)
            c.position.y += 1;
        c.setState(Character::StateIdle);
        return;
    }
    if (c.tryStartSpecial())
        return;
    if (in.held(InputBits::Jump) && m_launched && m_boost > 0) {
        // The boost fades as it runs out: boost 16 adds the full 0.35 per dt upward, and boost 8
        // gives left 0.5 and adds 0.2625.
        const float left = 1.f - m_boost / 16.f;
        c.vy -= (1.f - left * left) * 0.35f * dt;
        m_boost -= dt;
    }
    // Without a held side the drive keeps its previous value; running in the air costs no stamina.
    if (const int side = heldSide(c)) {
        float speed = Character::walkSpeed();
        if (in.held(InputBits::Run) && learned(SkillRun))
            speed *= 1.5f;
        c.m_driveX = static_cast<float>(side) * speed;
    }
    if (m_phase == 0) {
        // Take-off happens only from the ground and only when not yet launched; a fall skips it,
        // and a positive vy switches to the falling phase.
        if (c.onGround() && !m_launched) {
            c.vy = -4.5f;
            // Lift clear of the ground.
            while (c.placeFree(c.position.x, c.position.y - 1) && c.probeGround())
                c.position.y -= 1;
            m_boost = 16;
            m_launched = true;
        } else if (c.vy > 0) {
            m_phase = 1;
        } else if (in.pressed(InputBits::Jump)) {
            doubleJump(c);
        }
    } else {
        if (c.onGround()) {
            c.setState(Character::StateIdle);
            return;
        }
        if (in.pressed(InputBits::Jump))
            doubleJump(c);
    }
    // Falling or releasing Jump cuts the boost, so a short press makes a low jump.
    if (m_boost > 0 && (m_phase == 1 || in.released(InputBits::Jump)))
        m_boost = 0;
    if (c.vy < -0.2f && c.m_renderer.m_poseClock > 2)
        c.m_renderer.m_poseClock = 2;
    if (c.vy > 0 && c.m_renderer.m_poseClock > 6)
        c.m_renderer.m_poseClock = 6;
    c.useItem();
}

void CharDashState::enter(Character& c)
{
    GameSoundBank::instance()[m_forward ? GameSoundBank::Dash : GameSoundBank::Backdash].play(true, 1);
    // The start position is what step measures the dash length from.
    m_startX = c.position.x;
    m_startY = c.position.y;
    c.m_renderer.setPose(m_forward ? 5 : 6);
}

void CharDashState::step(Character& c, float)
{
    c.m_driveX = c.direction() * Character::walkSpeed() * (m_forward ? 4.f : -4.f);
    const float dx = c.position.x - m_startX, dy = c.position.y - m_startY;
    // A dash ends on a side contact or after 128 units from its start (16384 is 128 squared), and
    // it always leads to running.
    if (c.contactLeft || c.contactRight || dx * dx + dy * dy >= 16384.f)
        c.setState(Character::StateRunning);
}
