// The batfrog's flight, charge sound and death.
#include "monsters/batfrog.h"

#include "common/objectType.h"
#include "monsters/drift.h"
#include "monsters/monsterSoundBank.h"
#include "sprite/sprites.h"

// The 32 by 32 box starts at the position, so draw() adds 16 on each axis to centre the sprite on
// it.
const amb::Rect Batfrog::box(0, 0, 32, 32);

Batfrog::Batfrog(std::uint16_t type, std::int32_t level, float x, float y)
    : terra::DynamicObject(x, y, ObjectType::Batfrog, &box), Monster(type, level)
{
}

void Batfrog::update(float dt)
{
    // Its death shows nothing but the souls and loot.
    if (!isAlive()) {
        // The batfrog is destroyed on its first update after death, so it shows no dying frames.
        instanceDestroy();
        return;
    }
    // While charging, this clock is also the charge's clock. With a chargeLength of 4 at 0.1 per
    // dt unit, a charge lasts about 40 dt units.
    m_flight.frame += (m_flight.charging ? 0.1f : 0.13f) * dt;
    // Charging is always allowed here. The attack sound plays only on the frame a charge starts.
    if (fly(*this, *this, m_flight, FlightRules{4.f, 0.f}, true, dt))
        playSound(MonsterSoundBank::BatfrogAttack);
    // Gravity is 0, so the batfrog floats on its wander drift alone.
    stepPhysics(dt, 0.f, m_flight.wander.x, m_flight.wander.y, 0.1f, 0.1f, 4.f, true);
    stopAtContacts(*this);
}

void Batfrog::onHurt() { hurtSound(MonsterSoundBank::BatfrogHurt); }

void Batfrog::onDeath()
{
    Monster::onDeath();
    playSound(MonsterSoundBank::BatfrogDie);
}

void Batfrog::draw() const
{
    amb::metatextureUse("batfrog_monster");
    // Palette 0 is for Repty, 1 for SandRepty, and 2 for any other type, such as SnowRepty.
    usePaletteShader(type() == MonsterTypes::Repty ? 0 : type() == MonsterTypes::SandRepty ? 1 : 2);
    amb::drawSpriteScaled(m_flight.charging ? "dive" : "idle", static_cast<unsigned>(m_flight.frame), position.x + 16.f,
        position.y + 16.f, m_flight.facing, 1.f);
    unusePaletteShader();
}
