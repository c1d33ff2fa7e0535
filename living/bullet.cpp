// A bullet's flight, its hit, its dig where it stops and its death animation.
#include "living/bullet.h"

#include "assets_api/bulletDefinition.h"
#include "assets_api/staticContainer.h"
#include "color/color.h"
#include "common/objectType.h"
#include "living/damageZone.h"
#include "living/worldEditing.h"
#include "scene/instanceCreate.h"
#include "sprite/sprites.h"
#include "terra/world.h"

#include <cmath>

namespace {

// Moves each bullet by its owned motion and keeps its optional light on it. It tests for a hit
// through the engine's fire, and a hit destroys the bullet at once. The bullet also ends when its
// lifetime runs out, or when it is inside a solid tile after its grace period; inside a solid tile
// it digs there first. On destruction, a positive die-animation speed spawns a BulletDeath that
// takes over the light and fades it to black. The same branch creates the crater and the circular
// damage zone set in the definition.
const BulletDefinition& bulletDef(unsigned i) { return StaticContainer<BulletDefinition>::at(i); }

// A frame of the animation clock; negative or broken clocks show frame 0.
unsigned bulletFrameOf(float frame) { return frame >= 0.f && frame < 4.0e9f ? static_cast<unsigned>(frame) : 0u; }

} // namespace

// The base is built before the members, so mask.get() is read before the mask is moved into
// m_ownedMask. A light exists only for a nonzero colour.
Bullet::Bullet(std::unique_ptr<BulletMotion> motion, unsigned definition, float x, float y, int objectType,
    std::unique_ptr<amb::Shape> mask)
    : terra::DynamicObject(x, y, objectType, mask.get()), m_ownedMask(std::move(mask)), m_motion(std::move(motion)),
      m_definition(definition)
{
    if (const std::uint32_t color = def().lightColor(); color != 0)
        m_light = std::make_unique<LightEmitterInstance>(x, y, color);
}

const BulletDefinition& Bullet::def() const { return bulletDef(m_definition); }

DamageRecord Bullet::damage() const { return def().damage(); }

void Bullet::step(float dt)
{
    if (m_motion)
        m_motion->step(*this, dt);
    if (m_light) {
        m_light->x = position.x;
        m_light->y = position.y;
    }
    place(position.x, position.y, 0.f, 0.f, mask, 1u);
    // A hit ends the bullet at once, without digging.
    if (fire(true)) {
        instanceDestroy();
        return;
    }
    // The animation advances by the definition's speed each step, independent of dt.
    m_frame += def().animationSpeed();
    m_lifetime -= dt;
    // The bullet lives while it has lifetime and is in free space or still in grace. Grace lets
    // one spawned inside a wall survive about 3 frame units.
    if (m_lifetime > 0.f && (placeFree(position.x, position.y) || m_grace > 0.f)) {
        if (m_grace > 0.f)
            m_grace -= dt;
        return;
    }
    // The bullet digs only when it stopped inside a solid tile; the +1 gives zero damage a dig
    // power of at least 1.
    if (!placeFree(position.x, position.y) && terra::World::instance != nullptr)
        digTile(*terra::World::instance, position.x, position.y, damage().total() / 4 + 1);
    instanceDestroy();
}

void Bullet::eventDestroyed()
{
    const BulletDefinition& d = def();
    // Without a positive die-animation speed, the crater and the explosion are skipped too.
    if (!(d.dieAnimationSpeed() > 0.f))
        return;
    const float x = position.x, y = position.y;
    // The light moves into the death object, leaving m_light empty; the position was copied before
    // this.
    amb::instanceCreate<BulletDeath>(std::move(m_light), m_definition, x, y, direction());
    if (d.blockExplosionRadius() != 0 && terra::World::instance != nullptr)
        digArea(*terra::World::instance, x, y, d.blockExplosionRadius(), d.blockExplosionEdgePower(),
            d.blockExplosionCentrePower());
    if (d.explosionRadius() != 0)
        amb::instanceCreate<DamageZoneCircular>(
            x, y, static_cast<float>(d.explosionRadius()), 8.f, 15.f, d.explosionDamage(), 255u, 0.18f, 0.01f);
}

void Bullet::draw() const
{
    amb::metatextureUse("bullets");
    amb::drawSpriteExt(def().sprite(), bulletFrameOf(m_frame), position.x, position.y, 1, 1, direction());
}

BulletDeath::BulletDeath(
    std::unique_ptr<LightEmitterInstance> light, unsigned definition, float x, float y, float angle)
    : amb::Object(x, y, ObjectType::BulletDeath, nullptr), m_light(std::move(light)), m_definition(definition),
      m_angle(angle), m_startColor(m_light ? m_light->color : 0u)
{
    if (m_light) {
        m_light->x = x;
        m_light->y = y;
    }
}

void BulletDeath::step(float dt)
{
    const BulletDefinition& d = bulletDef(m_definition);
    m_frame += d.dieAnimationSpeed() * dt;
    const float count = d.dieFrameCount();
    if (m_light) {
        // t is the fraction of the death played; frame 2 of 8 gives 0.25. With no frames, the
        // light turns black at once.
        const float t = count > 0.f ? std::fmin(m_frame / count, 1.f) : 1.f;
        m_light->color =
            amb::Color::lerp(amb::Color(static_cast<int>(m_startColor)), amb::Color(0, 0, 0, 255), t).toRgb();
    }
    if (m_frame >= count) {
        instanceDestroy();
        return;
    }
}

void BulletDeath::draw() const
{
    amb::metatextureUse("bullets");
    amb::drawSpriteExt(
        bulletDef(m_definition).dieSprite(), bulletFrameOf(m_frame), position.x, position.y, 1, 1, m_angle);
}
