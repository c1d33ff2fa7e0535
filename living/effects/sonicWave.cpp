// The ring's rays against the ore deposits of the overlay grid, and its drawing as one line loop.
#include "living/effects/sonicWave.h"

#include "core/truncation.h"
#include "common/objectType.h"
#include "math/mathFunctions.h"
#include "terra/regionGrid.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

// Every ray starts at speed 5 with length 0.
SonicWave::SonicWave(float x, float y) : amb::Object(x, y, ObjectType::SonicWave, nullptr) { m_speeds.fill(5.f); }

void SonicWave::step(float dt)
{
    m_timer -= dt;
    if (m_timer <= 0) {
        instanceDestroy();
        return;
    }
    // Starting from 2, the alpha loses 0.025 a unit. The ring therefore draws at 0.7 for the first
    // 40 units and fades to 0 by 80.
    m_alpha = std::max(0.f, m_alpha - 0.025f * dt);
    terra::RegionGrid* grid = terra::RegionGrid::instance;
    for (int i = 0; i < rays; ++i) {
        float& length = m_lengths[static_cast<std::size_t>(i)];
        float& speed = m_speeds[static_cast<std::size_t>(i)];
        // Without a grid, rays only slow down. Ray tips are looked up in 16-pixel cells, floored
        // first so that negative coordinates land in cell -1 and not 0.
        if (grid) {
            const float px = position.x + amb::lendirx(length, static_cast<float>(i));
            const float py = position.y + amb::lendiry(length, static_cast<float>(i));
            const terra::OreTile& ore =
                grid->oreAt(amb::truncToInt(std::floor(px / 16.f)), amb::truncToInt(std::floor(py / 16.f)));
            if (ore.hasHitPoints()) {
                // Soft ore slows a ray a little, hard ore (over 100 hit points) halves it.
                const float h = static_cast<float>(ore.hitPoints);
                // This applies on every step a tip sits in ore. At 40 hit points k = 0.6, so speed
                // 5 becomes (5 + 3) / 2 = 4; at 100 or more, k = 0 and the speed halves.
                const float k = h > 100.f ? 0.f : 1.f - h / 100.f;
                speed = (speed + k * speed) * 0.5f;
            }
        }
        length += dt * speed;
        // Clamped at 0, so a stopped ray keeps its length instead of shrinking.
        speed = std::max(0.f, speed - 0.05f * dt);
    }
}

void SonicWave::draw() const
{
    // Texturing is off for the line and comes back on only if it was on before.
    const GLboolean textured = glIsEnabled(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_2D);
    glColor4f(1.f, 1.f, 1.f, m_alpha > 1.f ? 0.7f : m_alpha * 0.7f);
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i < rays; ++i) {
        const float length = m_lengths[static_cast<std::size_t>(i)];
        glVertex2f(position.x + amb::lendirx(length, static_cast<float>(i)),
            position.y + amb::lendiry(length, static_cast<float>(i)));
    }
    glEnd();
    if (textured)
        glEnable(GL_TEXTURE_2D);
    glColor4f(1.f, 1.f, 1.f, 1.f);
}
