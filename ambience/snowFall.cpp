// Snow flakes: birth, fall, sway and their quads.
#include "ambience/snowFall.h"

#include "ambience/texturedQuad.h"

#include "window/view.h"

#include <GL/gl.h>

#include <cmath>

SnowFall::SnowFall() : m_texture("assets/backgrounds/snow.png", false) {}

float SnowFall::uniform()
{
    constexpr std::uint64_t modulus = 2147483647u;
    // The 64-bit product avoids overflow, since a state below 2^31 times 16807 stays below 2^46.
    m_state = static_cast<std::uint32_t>(static_cast<std::uint64_t>(m_state) * 16807u % modulus);
    // The generator gives 1 to 2^31 - 2.
    const auto u = static_cast<float>(static_cast<double>(m_state - 1) / static_cast<double>(modulus - 1));
    return u < 1.f ? u : std::nextafter(1.f, 0.f);
}

SnowFlake SnowFall::newFlake(const amb::View& view)
{
    SnowFlake flake{};
    // x spans one view width left of the view to two widths right of it. y starts 16 above the top
    // and reaches up to half a height higher.
    flake.x = view.x() + view.width() * 3.f * uniform() - view.width();
    flake.y = view.y() - 16.f - view.height() * uniform() * 0.5f;
    flake.scale = uniform() * 0.2f + 0.2f;
    flake.phase = 0.f;
    flake.fallSpeed = uniform() * 2.f + 0.5f;
    flake.phaseSpeed = uniform() * 0.1f + 0.05f;
    flake.alive = true;
    flake.swayAmplitude = uniform() * 5.f;
    return flake;
}

void SnowFall::update(const amb::View& view, float dt)
{
    // Three flakes are owed per frame unit.
    m_budget += 3.f * dt;
    for (SnowFlake& flake : m_flakes) {
        flake.y += dt * flake.fallSpeed;
        flake.phase += dt * flake.phaseSpeed;
        // A flake that is 16 pixels past the bottom is reborn if paid for, otherwise marked dead.
        if (flake.y > view.bottom() + 16.f) {
            if (m_budget >= 1.f) {
                flake = newFlake(view);
                m_budget -= 1.f;
            } else {
                flake.alive = false;
            }
        }
    }
    for (SnowFlake& flake : m_flakes) {
        if (m_budget < 1.f)
            break;
        if (!flake.alive) {
            flake = newFlake(view);
            m_budget -= 1.f;
        }
    }
    // Only budget beyond what reused dead slots took grows the vector.
    while (m_budget > 1.f) {
        m_budget -= 1.f;
        m_flakes.push_back(newFlake(view));
    }
}

void SnowFall::draw() const
{
    glColor4f(1.f, 1.f, 1.f, 1.f);
    m_texture.bind(0);
    const auto w = static_cast<float>(m_texture.width()), h = static_cast<float>(m_texture.height());
    glBegin(GL_QUADS);
    for (const SnowFlake& flake : m_flakes) {
        if (!flake.alive)
            continue;
        // The sine sways the flake by up to its amplitude on either side of x.
        const float x = std::sin(flake.phase) * flake.swayAmplitude + flake.x;
        texturedQuad(x, flake.y, x + w * flake.scale, flake.y + h * flake.scale, 0.f, 0.f, 1.f, 1.f);
    }
    glEnd();
    m_texture.unbind();
}
