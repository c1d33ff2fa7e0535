// Snow flakes swaying down over the view, born above it from their own random stream. Kept
// beside the rain; the game does not create it.
#pragma once

#include "graphics/texture.h"

#include <cstdint>
#include <vector>

namespace amb {
class View;
}

struct SnowFlake {
    float x, y;
    float scale;
    float fallSpeed;
    float phase;
    float phaseSpeed;
    float swayAmplitude;
    bool alive;
};

class SnowFall {
public:
    SnowFall();

    void update(const amb::View& view, float dt);
    void draw() const;

    const std::vector<SnowFlake>& flakes() const { return m_flakes; }
    float budget() const { return m_budget; }

private:
    // Uniform in [0, 1) from the minimal-standard generator.
    float uniform();
    SnowFlake newFlake(const amb::View& view);

    std::vector<SnowFlake> m_flakes;
    float m_budget = 0.f;
    amb::Texture m_texture;
    // Multiplier 16807, modulus 2^31 - 1, seeded with 1.
    std::uint32_t m_state = 1;
};
