// One particle, the per-burst additions to a particle's start values, and
// the pool of particles whose dead slots are reused before it grows.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#pragma GCC visibility push(default)
namespace amb {

class PartType;

struct Particle {
    float life = 0.0f;    // frames left; alive while >= 1
    float maxLife = 0.0f; // the life at birth
    float x = 0.0f;
    float y = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    float speed = 0.0f;
    float direction = 0.0f; // radians, counter-clockwise on the screen
    float size = 0.0f;
    float angle = 0.0f; // radians
    float phase = 0.0f; // grows 0.3 per step; drives the wiggles
    float frame = 0.0f;
    int type = 0; // index of its type in the system

    bool alive() const { return life >= 1.0f; }
};
static_assert(sizeof(Particle) == 52, "a particle is 13 four-byte fields");

// Added to the type's random start values of every particle of one burst.
struct PartSuper {
    float life = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    float speed = 0.0f;
    float direction = 0.0f;
    float size = 0.0f;
    float angle = 0.0f;
    float frame = 0.0f;
};

class PartContainer {
public:
    // n particles at (x, y): dead slots first, from the first slot, then appended.
    void burst(float x, float y, const PartSuper& add, const std::shared_ptr<PartType>& type, unsigned int n);
    // Draws life, speed, direction, size and angle, in that order.
    static void resetParticle(
        Particle& p, float x, float y, const PartSuper& add, const std::shared_ptr<PartType>& type);

    // A caller that ends a particle through this reference reports it with noteDead.
    Particle& operator[](unsigned int i) { return m_particles[i]; }
    void noteDead(unsigned int i)
    {
        if (i < m_firstDead)
            m_firstDead = i;
    }
    const Particle& operator[](unsigned int i) const { return m_particles[i]; }
    unsigned int size() const { return static_cast<unsigned int>(m_particles.size()); }
    const std::vector<Particle>& particles() const { return m_particles; }

private:
    std::vector<Particle> m_particles;
    // Every slot before this one is alive: the search for dead slots starts here.
    std::size_t m_firstDead = 0;
};

} // namespace amb
#pragma GCC visibility pop
