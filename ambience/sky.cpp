// Sky update and drawing: ramps reload, cross-fade, gradient, night layer, sun and landscapes.
#include "ambience/sky.h"

#include "math/mathFunctions.h"
#include "window/input.h"
#include "window/view.h"

#include <GL/gl.h>

Sky::Sky(std::unique_ptr<Background> first) : m_sun("assets/sky/sun.png", false), m_current(std::move(first))
{
    m_ramps.load(rampsPicture);
}

void Sky::update(const terra::World&, const amb::View& view, float dt)
{
    // The colours can be reloaded mid-game to pick up edits to the picture.
    if (amb::keyPressed('M'))
        m_ramps.load(rampsPicture);
    // Stars twinkle even when no landscape is set.
    m_nightSky.update(view, dt);
    if (!m_current)
        return;
    if (!m_next) {
        m_current->advance(dt);
        return;
    }
    // For example, a next landscape starting at 0 reaches 1 after 50 frame units, while the
    // current one loses the same amount.
    const float step = dt * fadeRate;
    m_current->setAlpha(m_current->alpha() - step);
    m_next->setAlpha(m_next->alpha() + step);
    m_current->advance(dt);
    m_next->advance(dt);
    if (m_next->alpha() >= 1.f) {
        m_next->setAlpha(1.f);
        // The moved-from m_next is left null, so isTransitioning becomes false and the old
        // landscape is destroyed.
        m_current = std::move(m_next);
    }
}

int Sky::currentZone() const { return m_current ? m_current->zone() : 0; }

void Sky::sunPosition(const amb::View& view, float dayFraction, int sunWidth, int sunHeight, float& x, float& y)
{
    // Fraction 0 gives 270 degrees and each day is one full turn. The sun's middle circles a point
    // centred across the view, 64 pixels above its bottom.
    const float angle = dayFraction * 360.f + 270.f;
    x = amb::lendirx(sunRadius, angle) + (view.width() - static_cast<float>(sunWidth)) * 0.5f + view.x();
    y = amb::lendiry(sunRadius, angle) + view.height() + view.y() - 64.f - static_cast<float>(sunHeight / 2);
}

void Sky::drawGradient(const amb::View& view, amb::Color c) const
{
    // The channels are scaled against fixed colours, top 108, 165, 218 and bottom 145, 188, 220; a
    // white ramp colour gives exactly those.
    auto scaled = [](unsigned char channel, int by) { return static_cast<GLubyte>(channel * by / 255); };
    glBegin(GL_QUADS);
    glColor3ub(scaled(c.r, 108), scaled(c.g, 165), scaled(c.b, 218));
    glVertex2f(view.x() - 1.f, view.y() - 1.f);
    glVertex2f(view.right() + 1.f, view.y() - 1.f);
    glColor3ub(scaled(c.r, 145), scaled(c.g, 188), scaled(c.b, 220));
    glVertex2f(view.right() + 1.f, view.bottom() + 1.f);
    glVertex2f(view.x() - 1.f, view.bottom() + 1.f);
    glEnd();
}

void Sky::draw(const amb::View& view, float dayFraction, bool backgrounds, bool sky) const
{
    if (sky) {
        // A flat-coloured quad: no texture takes part.
        glBindTexture(GL_TEXTURE_2D, 0);
        drawGradient(view, skyColor(dayFraction));
        // A night red of 255 hides the stars, and 0 shows them fully.
        m_nightSky.draw(view, 1.f - static_cast<float>(nightColor(dayFraction).r) / 255.f);
        glColor4f(1.f, 1.f, 1.f, 1.f);
        float x = 0.f, y = 0.f;
        sunPosition(view, dayFraction, m_sun.width(), m_sun.height(), x, y);
        m_sun.draw(x, y);
    }
    // During a fade, the next landscape is drawn over the current one.
    if (backgrounds && m_current) {
        const amb::Color tint = backgroundTint(dayFraction);
        m_current->draw(view, tint);
        if (m_next)
            m_next->draw(view, tint);
    }
}
