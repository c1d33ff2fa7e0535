// Rain drops: their budget, fall, collision with blocks, rebirth and the lines drawn for them.
#include "ambience/rain.h"

#include "core/random.h"
#include "terra/world.h"
#include "window/view.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

// The drop's tile has no back wall: open sky above it.
bool underOpenSky(const terra::World& world, float x, float y)
{
    // Pixels become tiles by dividing by 16, and back id 0 means no back wall.
    return world.tileAt(static_cast<int>(x / 16.f), static_cast<int>(y / 16.f)).backId == 0;
}

} // namespace

bool Rain::stopsDrop(const terra::World& world, float x, float y)
{
    // This bounds check also keeps tileAt inside the world.
    if (x < 0.f || y < 0.f || x >= static_cast<float>(world.columns() * 16) ||
        y >= static_cast<float>(world.rows() * 16))
        return false;
    return world.tileAt(static_cast<int>(x / 16.f), static_cast<int>(y / 16.f)).frontId >= 5;
}

void Rain::stop()
{
    if (!m_raining)
        return;
    // The taper starts from 10; losing 0.07 per frame unit, it reaches zero after about 143 frame
    // units.
    m_intensity = fullIntensity;
    m_raining = false;
}

void Rain::rebirth(RainDrop& drop, const terra::World& world, const amb::View& view, int spread)
{
    // For example, an 800-wide view gives spread 1440, so x runs from view x - 320 to view x +
    // 1119.
    drop.x = view.x() + static_cast<float>(amb::rand() % spread) - static_cast<float>(margin);
    drop.y = view.y();
    // A drop born under a back wall stays an empty slot but still costs one from the budget.
    if (underOpenSky(world, drop.x, drop.y)) {
        drop.life = dropLife;
        drop.length = amb::rand() % 30 + 10;
    } else {
        drop.life = 0.f;
        drop.length = 0;
    }
    m_budget -= 1.f;
}

void Rain::update(const terra::World& world, const amb::View& view, float dt)
{
    if (m_raining) {
        // While raining, the budget grows by the intensity as it climbs by 0.1 per frame unit.
        // After stop, it grows by the falling intensity until that drops to 0 or below.
        m_budget += m_intensity * dt;
        if (m_intensity < fullIntensity)
            m_intensity += 0.1f * dt;
    } else if (m_intensity > 0.f) {
        m_budget += dt * m_intensity;
        m_intensity -= 0.07f * dt;
    }

    // Non-empty slots are counted before this frame's moves; finished reads this count.
    m_live = 0;
    for (const RainDrop& drop : m_drops)
        m_live += drop.length != 0;
    m_slant = 0.2f;
    const int spread = static_cast<int>(view.width() + 2 * margin);

    for (RainDrop& drop : m_drops) {
        // Moves are taken as (7 to 9) * dt one-dt steps, truncated: dt 1 gives 7 to 9 steps, while
        // dt 0.1 gives none. A block is checked after each step.
        const int steps = static_cast<int>(static_cast<float>(amb::rand() % 3 + 7) * dt);
        bool ends = false;
        for (int s = 0; s < steps && !ends; ++s) {
            drop.x += m_slant * dt;
            drop.y += dt;
            ends = stopsDrop(world, drop.x, drop.y);
        }
        // A drop that is not stopped ends only when its life runs out.
        if (!ends) {
            if (drop.life <= 0.f)
                ends = true;
            else
                drop.life -= dt;
        }
        if (!ends)
            continue;
        // With no budget left, an ended drop becomes an empty slot kept for reuse.
        if (m_budget > 0.f)
            rebirth(drop, world, view, spread);
        else
            drop.length = 0;
    }

    // Empty or expired slots are refilled before the vector grows.
    if (m_budget > 0.f)
        for (RainDrop& drop : m_drops) {
            if (m_budget <= 0.f)
                break;
            if (drop.length == 0 || drop.life <= 0.f)
                rebirth(drop, world, view, spread);
        }

    // For example, with a budget of 6, drops are made at i = 1, 2 and 3, leaving a budget of 3.
    if (m_budget > 0.f) {
        // About half of what is owed becomes new drops each frame.
        float i = 0.f;
        do {
            i += 1.f;
            // spawnDrop may skip a spot under a back wall, but the budget is still paid.
            spawnDrop(world, view, static_cast<float>(amb::rand() % spread - margin));
            m_budget -= 1.f;
        } while (m_budget > i);
    }
}

void Rain::spawnDrop(const terra::World& world, const amb::View& view, float offset)
{
    const float x = view.x() + offset;
    if (!underOpenSky(world, x, view.y()))
        return;
    m_drops.push_back({x, view.y(), dropLife, amb::rand() % 30 + 10});
}

void Rain::draw(const amb::View& view) const
{
    // Lines wholly beyond the view (drops are born in a margin on each side) leave no pixel.
    const float left = view.left() - 2.f, right = view.right() + 2.f;
    const float top = view.top() - 2.f, bottom = view.bottom() + 2.f;
    const float head[4] = {150.f / 255.f, 150.f / 255.f, 150.f / 255.f, 200.f / 255.f};
    const float tail[4] = {52.f / 255.f, 46.f / 255.f, 200.f / 255.f, 0.f};
    m_lines.clear();
    for (const RainDrop& drop : m_drops) {
        // The tail is length pixels up and length * slant pixels left of the head.
        const float tailX = drop.x - static_cast<float>(drop.length) * m_slant;
        const float tailY = drop.y - static_cast<float>(drop.length);
        if (std::max(drop.x, tailX) < left || std::min(drop.x, tailX) > right || drop.y < top || tailY > bottom)
            continue;
        m_lines.add(drop.x, drop.y);
        m_lines.addColour(head[0], head[1], head[2], head[3]);
        m_lines.add(tailX, tailY);
        m_lines.addColour(tail[0], tail[1], tail[2], tail[3]);
    }
    // The texture is unbound so the lines are flat-coloured.
    glBindTexture(GL_TEXTURE_2D, 0);
    m_lines.draw(GL_LINES);
    glColor4f(1.f, 1.f, 1.f, 1.f);
}
