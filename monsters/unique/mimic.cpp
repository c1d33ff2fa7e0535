// The mimic's hops, touch hits, death and draw.
#include "monsters/unique/mimic.h"

#include "common/objectType.h"
#include "monsters/drift.h"
#include "monsters/flight.h"
#include "monsters/walking.h"
#include "monsters/monsterSoundBank.h"
#include "sprite/sprites.h"

#include <algorithm>

// The box is 20 by 30 from the top-left. draw() offsets by 10 and 30 so the sprite is anchored at
// its bottom centre.
const amb::Rect Mimic::collisionBox(0, 0, 20, 30);

Mimic::Mimic(std::int32_t level, float x, float y)
    : terra::DynamicObject(x, y, ObjectType::Mimic, &collisionBox), Monster(MonsterTypes::Mimic, level)
{
}

void Mimic::faceFoe()
{
    if (const AliveObject* foe = nearestFoe(400))
        m_facing = foe->position.x > position.x ? 1.f : -1.f;
}

void Mimic::update(float dt)
{
    // One pace for every animation.
    if (!isAlive()) {
        // A dead mimic only plays out its body through the shared helper, driven by m_clock.
        walking::deadBody(*this, m_clock, 13, dt);
        return;
    }
    // The clock runs at 0.22 per dt in every living state.
    m_clock += 0.22f * dt;
    float input = 0;
    switch (m_state) {
    case Wait:
        // Wait is left on the first grounded frame and never entered again, because Land loops
        // back to Crouch.
        if (onGround()) {
            playSound(MonsterSoundBank::MimicJump);
            m_state = Crouch;
            m_clock = 0;
            faceFoe();
        }
        break;
    case Crouch:
        // The crouch lasts 3 clock units, about 13.6 units of dt.
        if (m_clock < 3)
            break;
        m_state = Jump;
        // Already falling: no launch.
        if (onGround()) {
            faceFoe();
            // Subtracting 3 instead of zeroing keeps the overshoot. For example, a clock of 3.1
            // becomes 0.1.
            m_clock -= 3;
            walking::leap(*this, collisionBox, m_facing, -5.f, 5.f);
        }
        break;
    case Jump:
        // In the air it keeps pressing toward its facing.
        input = m_facing;
        contactHit(*this, *this, m_facing);
        // Capping the clock keeps the jumping frame index at 3 or less.
        m_clock = std::min(m_clock, 3.f);
        if (onGround()) {
            m_clock = 0;
            m_state = Land;
        }
        break;
    case Land:
        // After 2 clock units on the ground it crouches again and replays the jump sound.
        if (m_clock >= 2) {
            m_clock = 0;
            m_state = Crouch;
            playSound(MonsterSoundBank::MimicJump);
        }
        break;
    default:
        break;
    }
    // The walker steps on every living update; the input is 0 everywhere except in Jump.
    walking::step(*this, dt, input);
}

void Mimic::onHurt()
{
    if (isAlive())
        playSound(MonsterSoundBank::MimicHurt);
}

void Mimic::onDeath()
{
    Monster::onDeath();
    playSound(MonsterSoundBank::MimicDie);
    m_state = Die;
    m_clock = 0;
}

void Mimic::draw() const
{
    static const char* const sprites[] = {"idle", "jump_start", "jumping", "jump_end", "die"};
    amb::metatextureUse("mimic_monster");
    // The clamp keeps the index inside the five-entry sprite table.
    const auto state = static_cast<std::size_t>(std::clamp(m_state, 0, static_cast<std::int32_t>(Die)));
    amb::drawSpriteScaled(
        sprites[state], static_cast<unsigned>(m_clock), position.x + 10.f, position.y + 30.f, m_facing, 1.0);
}
