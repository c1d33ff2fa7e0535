// Wandering, the walk toward a foe, crouch, leap, death and draw of the pouncing walkers.
#include "monsters/pouncer.h"

#include "monsters/monsterSoundBank.h"
#include "monsters/walking.h"
#include "sprite/sprites.h"

#include <algorithm>

// m_figures is a reference, so the Figures must outlive the pouncer, as the static tables of its
// classes do. It starts in Idle.
Pouncer::Pouncer(const Figures& figures, std::int32_t level)
    : terra::DynamicObject(0.f, 0.f, 0, nullptr), Walker(figures, level, Idle), m_figures(figures)
{
}

void Pouncer::update(float dt)
{
    // A dead body hands its clock and deadEnd to walking::deadBody and skips both the states and
    // the walking step.
    if (!isAlive()) {
        walking::deadBody(*this, m_clock, m_figures.deadEnd, dt);
        return;
    }
    // Idle and Rest leave the input at 0, so their step adds no push.
    float input = 0;
    switch (m_state) {
    case Idle:
        updateIdle();
        break;
    case Rest:
        // Rest animates slowly, at 0.2 per frame unit.
        m_clock += 0.2f * dt;
        if (m_wander.restOver(*this, dt))
            m_state = Idle;
        break;
    case Walk:
        input = updateWalk(dt);
        break;
    case Crouch:
        input = updateCrouch(dt);
        break;
    case Leap:
        input = updateLeap(dt);
        break;
    default:
        break;
    }
    // Every living state, Rest included, ends in one walking step with this frame's input.
    walking::step(*this, dt, input);
}

void Pouncer::updateIdle()
{
    // Turns toward the nearest foe within 400 when there is one; Idle lasts a single update before
    // walking.
    m_facing = walking::facingToward(*this, nearestFoe(400));
    m_state = Walk;
    m_clock = 0;
    m_wander.startWalk();
}

float Pouncer::updateWalk(float dt)
{
    m_clock += m_figures.walkClockRate * dt;
    const float input = m_figures.walkSpeed * m_facing;
    const AliveObject* target = nearestFoe(400);
    // Across a drop, unless the foe waits down there.
    if ((cliffAhead(box(), m_facing) && !walking::foeBelow(*this, target)) ||
        ((contactLeft || contactRight) && wallAhead(box(), m_facing))) {
        // A drop without the foe below it, or a touched wall ahead, turns the walk into a crouch,
        // from which the leap follows.
        m_state = Crouch;
        m_clock = 0;
        return input;
    }
    // With no foe in range it wanders until walkOver ends the walk, then rests.
    if (!target) {
        if (m_wander.walkOver(dt)) {
            m_clock = 0;
            m_state = Rest;
        }
        return input;
    }
    // chase may turn the facing, but input was already taken, so this frame still pushes the old
    // way.
    m_wander.chase(m_facing, *this, *target, dt);
    // Within 90 pixels and on the ground, it plays the attack sound and crouches to spring.
    if (distanceTo(*target) <= 90 && onGround()) {
        playSound(m_figures.attackSound);
        m_state = Crouch;
        m_clock = 0;
    }
    return input;
}

float Pouncer::updateCrouch(float dt)
{
    m_clock += 0.3f * dt;
    // Creeping on, but never over the edge it is about to jump.
    const float input = cliffAhead(box(), m_facing) ? 0.f : 3 * m_facing;
    // Example: a crouchEnd of 4 at 0.3 per unit springs after about 13.3 frame units, and the
    // overshoot is carried into the leap clock.
    if (m_clock >= m_figures.crouchEnd) {
        m_state = Leap;
        // Off the ground it just falls.
        if (onGround()) {
            m_clock -= m_figures.crouchEnd;
            walking::leap(*this, box(), m_facing, -5, m_figures.flatLeapVx);
        }
    }
    return input;
}

float Pouncer::updateLeap(float dt)
{
    m_clock += 0.22f * dt;
    // Each airborne update applies attack 0 at the box through DamageContact; leapHitsAll chooses
    // every target or only the nearest.
    apply(position.x, position.y, 5 * m_facing, -5, &box(), attackDamage(0), m_figures.leapHitsAll, 3u);
    // Capped at 4, so the truncated jumping frame stays between 0 and 4.
    m_clock = std::min(m_clock, 4.f);
    if (onGround()) {
        m_clock = 0;
        m_state = Idle;
    }
    // In the air the input is the full facing, 1 or -1.
    return m_facing;
}

void Pouncer::draw() const
{
    amb::metatextureUse(m_figures.atlas);
    // Die and any other state without a case draw "die".
    const char* sprite = "die";
    switch (m_state) {
    case Idle:
    case Rest:
        sprite = "idle";
        break;
    case Walk:
        sprite = "move";
        break;
    case Crouch:
        sprite = "jump_start";
        break;
    case Leap:
        sprite = "jumping";
        break;
    default:
        break;
    }
    // The frame is the clock truncated; the sprite stands at the box's bottom centre and is
    // flipped by the facing.
    amb::drawSpriteScaled(sprite, static_cast<unsigned>(m_clock), position.x + box().width() / 2,
        position.y + box().height(), m_facing, 1);
}
