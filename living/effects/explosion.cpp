// The blast's damage zone and animation.
#include "living/effects/explosion.h"

#include "assets_api/damageRecord.h"
#include "core/random.h"
#include "core/truncation.h"
#include "common/objectType.h"
#include "living/damageZone.h"
#include "scene/instanceCreate.h"
#include "sprite/sprites.h"

Explosion::Explosion(float x, float y, float radius)
    : amb::Object(x, y, ObjectType::Explosion, nullptr), m_radius(radius)
{
    // The last field is 150 plus amb::rand modulo 70, so from 150 to 219.
    const DamageRecord record(0, 0, 0, static_cast<float>(150 + amb::rand() % 70));
    // Every team is hit, pushed 8 at the centre up to 15 at the rim, for one step.
    const DamageZoneCircular* zone =
        amb::instanceCreate<DamageZoneCircular>(x, y, radius, 8.f, 15.f, record, 255u, 0.18f, 0.01f);
    // The zone is its own scene object, and only its id is kept.
    m_zoneId = zone->id();
}

void Explosion::step(float dt)
{
    m_timer -= dt;
    // The explosion lives until its timer, counted down by dt, reaches zero.
    if (m_timer <= 0)
        instanceDestroy();
}

unsigned Explosion::frameAt(float timer)
{
    // The elapsed share of lifetime times frameCount, truncated: halfway through with 10 frames
    // gives frame 5. A timer above lifetime gives a negative value, which is clamped to 0.
    const int frame = amb::truncToInt((lifetime - timer) / lifetime * static_cast<float>(frameCount));
    return static_cast<unsigned>(frame < 0 ? 0 : frame);
}

void Explosion::draw() const
{
    amb::metatextureUse("effects");
    amb::drawSprite("explosion", frameAt(m_timer), amb::truncToInt(position.x) - 55, amb::truncToInt(position.y) - 70);
}
