// The eagle's perch, take-off, flight, dive and death.
#include "monsters/eagle.h"

#include "common/objectType.h"
#include "monsters/drift.h"
#include "monsters/monsterSoundBank.h"
#include "sprite/sprites.h"

// Both boxes lie above the position, since the position is the eagle's feet. The flying box is 33
// px tall against 62 when perched.
const amb::Rect Eagle::perchedBox(0, -62, 30, 0);
const amb::Rect Eagle::flyingBox(0, -47, 30, -14);

Eagle::Eagle(std::int32_t level, float x, float y)
    : terra::DynamicObject(x, y, ObjectType::Eagle, &perchedBox), Monster(MonsterTypes::IceEagle, level)
{
    // The eagle starts facing left.
    m_flight.facing = -1;
}

void Eagle::update(float dt)
{
    if (!isAlive()) {
        instanceDestroy();
        return;
    }
    // The cooldown counts down only while positive. It may end slightly below zero, and any value
    // of 0 or less permits a dive.
    if (m_diveCooldown > 0)
        m_diveCooldown -= dt;
    bool airborne = false;
    switch (m_state) {
    case Perched:
        m_flight.frame += 0.15f * dt;
        // The perch clock must reach 10 (about 67 dt units at 0.15) before the eagle looks for a
        // foe within 400.
        if (m_flight.frame >= 10 && nearestFoe(400)) {
            m_state = TakeOff;
            m_flight.frame = 0;
        }
        break;
    case TakeOff:
        m_flight.frame += 0.2f * dt;
        // Take-off lasts 3 / 0.2 = 15 dt units. Only then does the mask switch to the flying box.
        if (m_flight.frame >= 3) {
            m_flight.frame = 0;
            m_state = Flying;
            mask = &flyingBox;
        }
        break;
    case Flying:
    case Dive:
        airborne = true;
        m_flight.frame += 0.2f * dt;
        // A charge length of 16 at 0.2 per dt unit gives a dive of 80 dt units, aimed 32 px below
        // the foe. The cooldown is reset to 80 only when a dive starts.
        if (fly(*this, *this, m_flight, FlightRules{16.f, 32.f}, m_diveCooldown <= 0, dt)) {
            m_diveCooldown = 80;
            playSound(MonsterSoundBank::EagleAttack);
        }
        // The state follows the charging flag every frame, so a dive that ends inside fly()
        // returns to Flying.
        m_state = m_flight.charging ? Dive : Flying;
        break;
    default:
        break;
    }
    // Until it flies, the eagle stands on the ground under gravity.
    stepPhysics(dt, airborne ? 0.f : 0.34f, m_flight.wander.x, m_flight.wander.y, 0.05f, 0.1f, 4.f, true);
    stopAtContacts(*this);
}

void Eagle::onHurt()
{
    hurtSound(MonsterSoundBank::EagleHurt);
    // A hit during a dive ends the charge at once, but it leaves the cooldown unchanged.
    if (m_state == Dive) {
        m_flight.frame = 0;
        m_flight.charging = false;
        m_state = Flying;
    }
}

void Eagle::onDeath()
{
    Monster::onDeath();
    playSound(MonsterSoundBank::EagleDie);
    // Once the eagle is dead, the next update destroys it, and draw() shows nothing for Dead.
    m_state = Dead;
    m_flight.frame = 0;
}

void Eagle::draw() const
{
    static const char* const sprites[] = {"idle", "flight", "fly", "dive"};
    // The sprites are indexed by state, so any state outside Perched through Dive, including Dead,
    // draws nothing.
    if (m_state < Perched || m_state > Dive)
        return;
    amb::metatextureUse("eagle_monster");
    amb::drawSpriteScaled(
        sprites[m_state], static_cast<unsigned>(m_flight.frame), position.x + 15.f, position.y, m_flight.facing, 1.f);
}
