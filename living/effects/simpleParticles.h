// Debris: tiny coloured squares that fall under gravity, kept in one program-wide list whose dead
// slots are reused. Digging bursts them in the colour of the broken block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace amb {
class Texture;
}

class SimpleParticles {
public:
    struct Particle {
        float x = 0;
        float y = 0;
        float vx = 0;
        float vy = 0;
        // Frame units left; dead at 0 or below.
        float life = 0;
        // r | g << 8 | b << 16.
        std::uint32_t colour = 0;

        bool alive() const { return life > 0; }
    };

    static constexpr float lifeAtBirth = 100.f;
    static constexpr float gravity = 0.1f;

    SimpleParticles();
    ~SimpleParticles();
    SimpleParticles(const SimpleParticles&) = delete;
    SimpleParticles& operator=(const SimpleParticles&) = delete;

    // The program-wide list, built on first use (main thread); release drops it and its texture
    // while the GL context still exists.
    static SimpleParticles& instance();
    static void release();

    // Into the first dead slot, else appended.
    void add(float x, float y, float vx, float vy, std::uint32_t colour);
    void update(float dt);
    // One batch of 4 x 4 quads; the texture is loaded on the first draw.
    void draw();

    const std::vector<Particle>& particles() const { return m_particles; }
    int aliveCount() const;

private:
    std::vector<Particle> m_particles;
    // Every slot before this one is alive: adds look for the first dead slot from here.
    std::size_t m_firstDead = 0;
    std::unique_ptr<amb::Texture> m_texture;
};

// count particles around (x, y): three rand() draws each, in the order vx, y, x; they start in a
// 12 x 12 square centred on the point and fly up and sideways.
void spawnParticleBurst(int x, int y, std::uint32_t colour, int count);
