// A particle system: the pool, the types in the order first used, a physics
// step, a renderer, optional modifiers, and the atlas it draws from.
// Quantities are per step of the frame factor (1.0 per sixtieth of a second).
#pragma once

#include "sprite/particle.h"

#include <memory>
#include <vector>

#pragma GCC visibility push(default)
namespace amb {

class MetaTexture;
class PartEmitter;
class PartSystem;
class PartType;

class PartPhysics {
public:
    virtual ~PartPhysics() = default;
    virtual bool update(Particle& p, PartType& type, PartSystem& system, float dt) = 0;
};

// Gravity, speed along the direction with wiggles, velocity, increments, and
// the emissions of the type (at death and every step).
class PartPhysicsDefault : public PartPhysics {
public:
    bool update(Particle& p, PartType& type, PartSystem& system, float dt) override;
};

class PartRender {
public:
    virtual ~PartRender() = default;
    virtual void render(const PartSystem& system) const = 0;
};

// Coloured, scaled, rotated quads of the atlas frames, in one batch.
class PartRenderDefault : public PartRender {
public:
    void render(const PartSystem& system) const override;
};

class PartModifier {
public:
    virtual ~PartModifier() = default;
    // False stops the physics for that particle this step.
    virtual bool update(Particle& p) = 0;
};

// Pulls particles within the radius toward a point (or their velocity), by a
// fixed amount per call.
class PartAttractor : public PartModifier {
public:
    PartAttractor(float x, float y, float radius, float force, bool onVelocity)
        : x(x), y(y), radius(radius), force(force), onVelocity(onVelocity)
    {
    }
    bool update(Particle& p) override;

    float x, y, radius, force;
    bool onVelocity;
};

class PartSystem {
public:
    PartSystem();
    PartSystem(std::unique_ptr<PartPhysics> physics, std::unique_ptr<PartRender> render);
    ~PartSystem();

    void addModifier(std::shared_ptr<PartModifier> modifier);

    void burst(float x, float y, const std::shared_ptr<PartType>& type, unsigned int n);
    void burst(float x, float y, const PartSuper& add, const std::shared_ptr<PartType>& type, unsigned int n);
    void burst(float x, float y, const PartEmitter& emitter, const std::shared_ptr<PartType>& type, unsigned int n);

    void update(float dt);
    void draw() const;
    void updateIndex();

    MetaTexture& sprites() { return *m_sprites; }
    const MetaTexture& sprites() const { return *m_sprites; }
    std::shared_ptr<MetaTexture>& spritesShared() { return m_sprites; }
    const std::vector<std::shared_ptr<PartType>>& types() const { return m_types; }
    const PartContainer& particles() const { return m_particles; }

    // Particles to emit for a count in one step: c > 0 gives int(c * dt + 0.5);
    // c < 0 one particle when rand() % (-c - 1) is 0; 0 and -1 give none.
    static unsigned int emissionCount(int count, float dt);

private:
    std::unique_ptr<PartPhysics> m_physics;
    std::unique_ptr<PartRender> m_render;
    std::vector<std::shared_ptr<PartType>> m_types;
    std::vector<std::shared_ptr<PartModifier>> m_modifiers;
    PartContainer m_particles;
    std::shared_ptr<MetaTexture> m_sprites;
};

} // namespace amb
#pragma GCC visibility pop
