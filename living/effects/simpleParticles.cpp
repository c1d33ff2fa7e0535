// The debris list: reuse of dead slots, the falling step and the batched draw.
#include "living/effects/simpleParticles.h"

#include "core/random.h"
#include "common/programWide.h"
#include "graphics/texture.h"

#include <GL/gl.h>

#include <algorithm>

SimpleParticles::SimpleParticles() = default;
SimpleParticles::~SimpleParticles() = default;

SimpleParticles& SimpleParticles::instance() { return ProgramWide<SimpleParticles>::instance(); }
void SimpleParticles::release() { ProgramWide<SimpleParticles>::release(); }

void SimpleParticles::add(float x, float y, float vx, float vy, std::uint32_t colour)
{
    // The scan starts at m_firstDead because the slots before it are alive. After a reuse, the
    // next dead slot can only lie beyond i; after an append there is none, so m_firstDead becomes
    // the size.
    const Particle p{x, y, vx, vy, lifeAtBirth, colour};
    for (std::size_t i = m_firstDead; i < m_particles.size(); ++i)
        if (!m_particles[i].alive()) {
            m_particles[i] = p;
            m_firstDead = i + 1;
            return;
        }
    m_particles.push_back(p);
    m_firstDead = m_particles.size();
}

void SimpleParticles::update(float dt)
{
    // Dead slots stay in the list and are skipped, so the vector never shrinks. Position moves
    // with the old velocity before gravity adds to vy.
    for (std::size_t i = 0; i < m_particles.size(); ++i) {
        Particle& p = m_particles[i];
        if (!p.alive())
            continue;
        p.x += p.vx * dt;
        p.y += p.vy * dt;
        p.vy += gravity * dt;
        p.life -= dt;
        // A particle that dies here pulls m_firstDead back to its slot, so the next add reuses it
        // and every slot before m_firstDead stays alive.
        if (!p.alive())
            m_firstDead = std::min(m_firstDead, i);
    }
}

int SimpleParticles::aliveCount() const
{
    return static_cast<int>(
        std::count_if(m_particles.begin(), m_particles.end(), [](const Particle& p) { return p.alive(); }));
}

void SimpleParticles::draw()
{
    if (!m_texture)
        m_texture = std::make_unique<amb::Texture>("assets/particle.png", false);
    m_texture->bind(0);
    glBegin(GL_QUADS);
    for (const Particle& p : m_particles) {
        if (!p.alive())
            continue;
        // Every particle is drawn with alpha fixed at 200, whatever its colour.
        glColor4ub(static_cast<GLubyte>(p.colour & 0xFF), static_cast<GLubyte>((p.colour >> 8) & 0xFF),
            static_cast<GLubyte>((p.colour >> 16) & 0xFF), 200);
        glTexCoord2f(0.f, 0.f);
        glVertex2f(p.x - 2.f, p.y - 2.f);
        glTexCoord2f(1.f, 0.f);
        glVertex2f(p.x + 2.f, p.y - 2.f);
        glTexCoord2f(1.f, 1.f);
        glVertex2f(p.x + 2.f, p.y + 2.f);
        glTexCoord2f(0.f, 1.f);
        glVertex2f(p.x - 2.f, p.y + 2.f);
    }
    glEnd();
    m_texture->unbind();
    // White is restored so that later drawing is not tinted by the last particle's colour.
    glColor4f(1.f, 1.f, 1.f, 1.f);
}

void spawnParticleBurst(int x, int y, std::uint32_t colour, int count)
{
    SimpleParticles& particles = SimpleParticles::instance();
    for (int i = 0; i < count; ++i) {
        // Each draw is divided by 32767. As r1 goes from 0 to 1, vx runs from 0.5 to -0.5. Every
        // particle starts with vy -1.5, which gravity adds 0.1 to each unit.
        const float r1 = static_cast<float>(amb::rand()) / 32767.f;
        const float r2 = static_cast<float>(amb::rand()) / 32767.f;
        const float r3 = static_cast<float>(amb::rand()) / 32767.f;
        particles.add(
            static_cast<float>(x) - 6.f + r3 * 12.f, static_cast<float>(y) - 6.f + r2 * 12.f, 0.5f - r1, -1.5f, colour);
    }
}
