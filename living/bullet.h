// Projectiles of Bullet definitions (traps, the golem): they fly by an owned motion, hurt the
// player's team through the shared projectile zone, dig where they stop and play their death.
#pragma once

#include "living/bulletMotion.h"
#include "living/damageZoneAttached.h"
#include "scene/object.h"
#include "terra/dynamic.h"
#include "terra/render/lightEmitter.h"

#include <cstdint>
#include <memory>

struct BulletDefinition;

// Tile physics joined with the shared projectile zone; placeFree is the engine's tile test.
class BulletBase : public terra::Dynamic, public DamageZoneAttached {
public:
    bool placeFree(float x, float y) const override { return tileFree(x, y); }

protected:
    // The most-derived class builds the moving object (a virtual base).
    BulletBase() : terra::DynamicObject(0.0f, 0.0f, 0, nullptr) {}
};

class Bullet : public BulletBase {
public:
    static constexpr float startLifetime = 200.f;
    static constexpr float startGrace = 3.f;

    // A null motion leaves the bullet where it was made (a cast that could not be built).
    Bullet(std::unique_ptr<BulletMotion> motion, unsigned definition, float x, float y, int objectType,
        std::unique_ptr<amb::Shape> mask);

    // The death: its animation with the light, a crater and an explosion, as the definition says.
    void eventDestroyed() override;
    void step(float dt) override;
    void draw() const override;
    DamageRecord damage() const override;

    const BulletDefinition& def() const;
    unsigned definition() const { return m_definition; }
    const BulletMotion* motion() const { return m_motion.get(); }
    // The motion's direction, 0 without one.
    float direction() const { return m_motion ? m_motion->direction() : 0.f; }
    const LightEmitterInstance* light() const { return m_light.get(); }
    float lifetime() const { return m_lifetime; }
    float grace() const { return m_grace; }
    float frame() const { return m_frame; }

private:
    std::unique_ptr<amb::Shape> m_ownedMask;
    std::unique_ptr<BulletMotion> m_motion;
    std::unique_ptr<LightEmitterInstance> m_light;
    std::uint32_t m_definition;
    float m_lifetime = startLifetime;
    float m_grace = startGrace;
    float m_frame = 0;
};

// The death animation of a bullet, which keeps its light and fades it to black.
class BulletDeath : public amb::Object {
public:
    BulletDeath(std::unique_ptr<LightEmitterInstance> light, unsigned definition, float x, float y, float angle);

    void step(float dt) override;
    void draw() const override;

    unsigned definition() const { return m_definition; }
    float frame() const { return m_frame; }
    float angle() const { return m_angle; }
    const LightEmitterInstance* light() const { return m_light.get(); }

private:
    std::unique_ptr<LightEmitterInstance> m_light;
    std::uint32_t m_definition;
    float m_frame = 0;
    float m_angle;
    std::uint32_t m_startColor;
};
