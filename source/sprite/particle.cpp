// The particle pool: dead slots are reused from the first one on.
#include "sprite/particle.h"

#include "sprite/partType.h"

#include <algorithm>

namespace amb {

void PartContainer::resetParticle(
    Particle& p, float x, float y, const PartSuper& add, const std::shared_ptr<PartType>& type)
{
    const PartType& t = *type;
    p.life = p.maxLife = t.randomLife() + add.life;
    p.x = x;
    p.y = y;
    p.vx = add.vx;
    p.vy = add.vy;
    p.speed = t.randomSpeed() + add.speed;
    p.direction = t.randomDirection() + add.direction;
    p.size = t.randomSize() + add.size;
    p.angle = t.randomAngle() + add.angle;
    p.phase = 0.0f;
    p.frame = t.randomStartFrame ? static_cast<float>(t.randomFrame()) : add.frame;
    p.type = t.index;
}

void PartContainer::burst(float x, float y, const PartSuper& add, const std::shared_ptr<PartType>& type, unsigned int n)
{
    // A start life below 1 makes a particle that is dead at birth: the lowest such slot.
    std::size_t deadAtBirth = m_particles.size() + n;
    auto reset = [&](std::size_t i) {
        resetParticle(m_particles[i], x, y, add, type);
        if (!m_particles[i].alive() && i < deadAtBirth)
            deadAtBirth = i;
    };
    std::size_t i = m_firstDead;
    for (; i < m_particles.size() && n > 0; ++i)
        if (!m_particles[i].alive()) {
            reset(i);
            --n;
        }
    // Every slot the walk passed is alive now (but those dead at birth), and so is every slot appended.
    const std::size_t start = m_particles.size();
    m_particles.resize(start + n);
    for (std::size_t k = start; k < m_particles.size(); ++k)
        reset(k);
    m_firstDead = std::min(n > 0 ? m_particles.size() : i, deadAtBirth);
}

} // namespace amb
