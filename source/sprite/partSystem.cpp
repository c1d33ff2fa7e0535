// Particle stepping, the default physics and renderer, and the attractor.
// Bursts during a step may grow the pool: particles are reached by index and
// no reference to one is kept across a burst.
#include "sprite/partSystem.h"

#include "core/random.h"
#include "graphics/texture.h"
#include "sprite/metaTexture.h"
#include "sprite/partEmitter.h"
#include "sprite/partType.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace amb {

// Uses the default physics and renderer, and every system starts with its own empty atlas.
PartSystem::PartSystem() : PartSystem(std::make_unique<PartPhysicsDefault>(), std::make_unique<PartRenderDefault>()) {}

PartSystem::PartSystem(std::unique_ptr<PartPhysics> physics, std::unique_ptr<PartRender> render)
    : m_physics(std::move(physics)), m_render(std::move(render)), m_sprites(std::make_shared<MetaTexture>())
{
}

PartSystem::~PartSystem() = default;

void PartSystem::addModifier(std::shared_ptr<PartModifier> modifier) { m_modifiers.push_back(std::move(modifier)); }

void PartSystem::burst(float x, float y, const std::shared_ptr<PartType>& type, unsigned int n)
{
    burst(x, y, PartSuper{}, type, n);
}

void PartSystem::burst(float x, float y, const PartSuper& add, const std::shared_ptr<PartType>& type, unsigned int n)
{
    // Each type is stored once, in first-use order, and its position becomes the index that
    // particles store.
    if (std::find(m_types.begin(), m_types.end(), type) == m_types.end())
        m_types.push_back(type);
    // Indices are refreshed before the particles are created, so the new type's index is already
    // set.
    updateIndex();
    m_particles.burst(x, y, add, type, n);
}

void PartSystem::burst(
    float x, float y, const PartEmitter& emitter, const std::shared_ptr<PartType>& type, unsigned int n)
{
    // The emitter calls back into the plain burst once per particle.
    emitter.burst(*this, x, y, type, n);
}

void PartSystem::updateIndex()
{
    // A type shared with another system carries only one index field, so the index is rewritten
    // here before each use.
    for (std::size_t i = 0; i < m_types.size(); ++i)
        m_types[i]->index = static_cast<int>(i);
}

void PartSystem::update(float dt)
{
    updateIndex();
    // Particles emitted during the step are appended and reached by this walk.
    for (unsigned int i = 0; i < m_particles.size(); ++i) {
        // p is not touched after the physics call, which is the step that can emit and grow the
        // pool.
        Particle& p = m_particles[i];
        if (!p.alive() || p.type < 0 || static_cast<std::size_t>(p.type) >= m_types.size())
            continue;
        // A copy: a burst may add a type and move the list.
        const std::shared_ptr<PartType> type = m_types[static_cast<std::size_t>(p.type)];
        // Life counts down by the step factor, so a life of 30 lasts 30 steps with dt 1.0.
        p.life -= dt;
        // The container is told of the death by index, but the particle still animates and runs
        // modifiers and physics this step.
        if (!p.alive())
            m_particles.noteDead(i);
        // frame advances by animationSpeed per step and is not wrapped here; the renderer wraps
        // it.
        p.frame += dt * type->animationSpeed;
        bool run = true;
        for (const auto& modifier : m_modifiers)
            if (!modifier->update(p)) {
                run = false;
                break;
            }
        if (run)
            m_physics->update(p, *type, *this, dt);
    }
}

void PartSystem::draw() const { m_render->render(*this); }

unsigned int PartSystem::emissionCount(int count, float dt)
{
    if (count > 0) {
        // Rounds to the nearest count. A count of 3 with dt 1.0 gives 3.5, so 3; a count of 1 with
        // dt 0.4 gives 0.9, so none.
        const float n = static_cast<float>(count) * dt + 0.5f;
        return n >= 1.0f ? static_cast<unsigned int>(n) : 0u;
    }
    if (count == 0 || count == -1)
        return 0; // -1 would take a remainder by zero
    // For negative counts, ~count equals -count - 1. So -5 gives 4, emitting one particle when
    // rand() % 4 is 0, and -2 gives 1, always emitting one.
    return amb::rand() % ~count == 0 ? 1u : 0u;
}

bool PartPhysicsDefault::update(Particle& p, PartType& t, PartSystem& system, float dt)
{
    // Gravity applies only when positive. y is subtracted because up is negative y, so a direction
    // of 90 degrees pulls upward.
    if (t.gravityAmount > 0) {
        p.vx += dt * t.gravityAmount * std::cos(t.gravityDirection);
        p.vy -= dt * t.gravityAmount * std::sin(t.gravityDirection);
    }
    if (p.speed > 0) {
        // The speed and direction wiggles share the particle's phase, which advances 0.3 per step.
        const float w = std::cos(p.phase);
        const float s = p.speed + t.speedWiggle * w;
        const float d = p.direction + t.directionWiggle * w;
        p.x += dt * s * std::cos(d);
        p.y -= dt * s * std::sin(d);
    }
    p.x += dt * p.vx;
    p.y += dt * p.vy;
    p.direction += dt * t.directionIncrement;
    p.speed += dt * t.speedIncrement;
    p.size += dt * t.sizeIncrement;
    p.angle += dt * t.orientationIncrement;
    p.phase += dt * 0.3f;

    // p may move when the pool grows: everything needed is copied first.
    const float x = p.x, y = p.y;
    // With dt 1.0, at most one step lands in [1, 2). With dt 0.5, two steps can, and each emits a
    // death burst.
    const bool lastStep = p.life >= 1.0f && p.life < 2.0f;
    if (lastStep && t.deathType && t.deathEmitter)
        t.deathEmitter->burst(system, x, y, t.deathType, PartSystem::emissionCount(t.deathCount, dt));
    if (t.stepType && t.stepEmitter)
        t.stepEmitter->burst(system, x, y, t.stepType, PartSystem::emissionCount(t.stepCount, dt));
    return true;
}

bool PartAttractor::update(Particle& p)
{
    if (force == 0)
        return true;
    const float dx = p.x - x, dy = p.y - y;
    const float d2 = dx * dx + dy * dy;
    // A particle exactly at the centre has no direction to be pulled in.
    if (radius * radius >= d2 && d2 > 0) {
        // Moves the particle by force along the unit vector toward the point. A particle offset
        // (3, 4) with force 2 moves by (-1.2, -1.6).
        const float d = std::sqrt(d2);
        if (onVelocity) {
            p.vx -= force * dx / d;
            p.vy -= force * dy / d;
        } else {
            p.x -= force * dx / d;
            p.y -= force * dy / d;
        }
    }
    return true;
}

void PartRenderDefault::render(const PartSystem& system) const
{
    const MetaTexture& atlas = system.sprites();
    const int atlasW = static_cast<int>(atlas.width());
    const int atlasH = static_cast<int>(atlas.height());
    const auto& types = system.types();
    const Texture& texture = atlas.texture();
    texture.bind(0);
    glBegin(GL_QUADS);
    for (const Particle& p : system.particles().particles()) {
        if (!p.alive() || p.type < 0 || static_cast<std::size_t>(p.type) >= types.size())
            continue;
        const PartType& t = *types[static_cast<std::size_t>(p.type)];
        // A sprite without frames cannot be drawn (and would divide by zero).
        if (t.sprite < 0 || t.sprite >= atlas.spriteCount())
            continue;
        const int frames = atlas.sprites()[static_cast<std::size_t>(t.sprite)].count;
        if (frames <= 0)
            continue;
        // Runs from 0 at birth to 1 as life runs out, and selects the gradient colour.
        const float life = 1.0f - p.life / p.maxLife;
        if (t.gradient.colors().empty()) {
            glColor4ub(255, 255, 255, 255);
        } else {
            const Color c = t.gradient.lerp(life);
            glColor4ub(c.r, c.g, c.b, c.a);
        }
        const float w = std::cos(p.phase);
        const float a = p.angle + t.orientationWiggle * w;
        const float sz = p.size + t.sizeWiggle * w;
        const float sx = sz * t.xScale, sy = sz * t.yScale;
        // Frame number modulo the frame count, kept non-negative.
        const float wrapped = std::isfinite(p.frame) ? std::fmod(p.frame, static_cast<float>(frames)) : 0.0f;
        // Conversion truncates toward zero. In a 4-frame sprite, frame -0.5 gives 0, and -1.5
        // gives -1, which becomes 3 below.
        int f = static_cast<int>(wrapped);
        if (f < 0)
            f += frames;
        // The clamp covers float edge cases, so getTexCoords, which can throw, does not throw
        // while the quad batch is open.
        f = std::clamp(f, 0, frames - 1);
        float uv[4];
        atlas.getTexCoords(t.sprite, f, uv);
        // The frame's pixel size is recovered from its texture span. A 32-pixel frame scaled by 2
        // gives a half width of 32.
        const float hw = sx * 0.5f * (uv[2] - uv[0]) * atlasW;
        const float hh = sy * 0.5f * (uv[3] - uv[1]) * atlasH;
        const float corners[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
        const float tex[4][2] = {{uv[0], uv[1]}, {uv[2], uv[1]}, {uv[2], uv[3]}, {uv[0], uv[3]}};
        const float ca = std::cos(a), sa = std::sin(a);
        for (int k = 0; k < 4; ++k) {
            glTexCoord2f(tex[k][0], tex[k][1]);
            // Unrotated quads skip the trigonometry. The rotated form subtracts the sine term on y
            // because screen y grows downward.
            if (a == 0.0f)
                glVertex2f(p.x + corners[k][0], p.y + corners[k][1]);
            else
                glVertex2f(
                    p.x + corners[k][0] * ca + corners[k][1] * sa, p.y - corners[k][0] * sa + corners[k][1] * ca);
        }
    }
    // Every quad is emitted inside one begin/end pair, so nothing in the loop may leave it early.
    glEnd();
    texture.unbind();
}

} // namespace amb
