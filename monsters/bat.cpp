// The bat's flutter, touch hits and death.
#include "monsters/bat.h"

#include "core/random.h"
#include "common/objectType.h"
#include "monsters/drift.h"
#include "monsters/flight.h"
#include "monsters/monsterSoundBank.h"
#include "sprite/sprites.h"

const amb::Rect Bat::box(-10, -10, 10, 10);

namespace {
float draw01() { return static_cast<float>(amb::rand()) / 32767.f; }
} // namespace

Bat::Bat(std::int32_t level, float x, float y, std::uint16_t type)
    : terra::DynamicObject(x, y, ObjectType::Bat, &box), Monster(type, level)
{
}

void Bat::update(float dt)
{
    // The frame also advances after death. onDeath resets it to 0, so the bat is removed after 30
    // frame units of its dying animation, at 0.2 per unit.
    m_frame += 0.2f * dt;
    if (!isAlive()) {
        if (m_frame >= 6)
            instanceDestroy();
        return;
    }
    m_turnTimer -= dt;
    if (m_turnTimer <= 0) {
        const float speed = draw01() + 1.f;
        // Each part is (1 - 2r) times the speed, so for a draw r between 0 and 1 it lies between
        // -speed and +speed.
        m_wanderVx = (1.f - 2.f * draw01()) * speed;
        m_wanderVy = (1.f - 2.f * draw01()) * speed;
        m_facing = m_wanderVx < 0 ? -1.f : 1.f;
        // With a non-negative draw, the next turn comes 30 to 59 frame units later.
        m_turnTimer = static_cast<float>(amb::rand() % 30 + 30);
    }
    contactHit(*this, *this, m_facing);
    stepPhysics(dt, 0.f, m_wanderVx, m_wanderVy, 0.1f, 0.1f, 4.f, true);
    stopAtContacts(*this);
}

void Bat::onHurt() { hurtSound(MonsterSoundBank::BatHurt); }

void Bat::onDeath()
{
    Monster::onDeath();
    playSound(MonsterSoundBank::BatDie);
    // Dead makes draw use the "die" sprite, and it sends update down its removal branch.
    m_state = Dead;
    m_frame = 0;
}

void Bat::draw() const
{
    amb::metatextureUse("bat_monster");
    // Palette 0 is used for the Bat type and palette 1 for any other type built on this class.
    usePaletteShader(type() == MonsterTypes::Bat ? 0 : 1);
    amb::drawSpriteScaled(
        m_state == Dead ? "die" : "fly", static_cast<unsigned>(m_frame), position.x, position.y, m_facing, 1.f);
    unusePaletteShader();
}
