// Star placement, twinkling and the night layer's quads.
#include "ambience/nightSky.h"

#include "ambience/texturedQuad.h"

#include "core/random.h"
#include "window/view.h"

#include <GL/gl.h>

#include <cmath>
#include <numbers>

NightSky::NightSky() : m_noise("assets/sky/noise.png", false), m_starsTexture("assets/sky/stars.png", false)
{
    // The noise is stretched to twice its size in draw, so linear filtering smooths it.
    m_noise.setFiltering(amb::Texture::Linear, amb::Texture::Linear);
}

// d picks small (under 98) or large, and e picks the kind within that group. For example, d 50
// with e 85 gives kind 2, and d 99 with e 85 gives kind 6.
int NightSky::starKind(float d, float e)
{
    if (d < 98.f) {
        if (e < 50.f)
            return 0;
        if (e < 80.f)
            return 1;
        if (e < 93.f)
            return 2;
        if (e < 97.f)
            return 3;
        return 4;
    }
    return e < 80.f ? 5 : 6;
}

void NightSky::generateStars(int width, int height)
{
    // Dividing a draw by 32767 scales it to a fraction; each star takes six draws in a fixed
    // order.
    constexpr float randMax = 32767.f;
    auto draw = [] { return static_cast<float>(amb::rand()); };
    m_stars.clear();
    m_stars.reserve(starCount);
    for (int i = 0; i < starCount; ++i) {
        NightStar star{};
        star.x = static_cast<float>(width) * draw() / randMax;
        star.y = static_cast<float>(height) * draw() / randMax;
        star.phase = draw() * std::numbers::pi_v<float> / randMax;
        // This gives (0 to 0.15 + 0.05) * 0.1, that is 0.005 to 0.02 radians per frame unit.
        star.twinkleSpeed = (draw() * 0.15f / randMax + 0.05f) * 0.1f;
        const float d = draw() * 100.f / randMax;
        const float e = draw() * 100.f / randMax;
        star.kind = starKind(d, e);
        m_stars.push_back(star);
    }
}

void NightSky::update(const amb::View& view, float dt)
{
    // Stars are placed only once from the first view's size; later size changes do not move them.
    if (!m_generated) {
        generateStars(static_cast<int>(view.width()), static_cast<int>(view.height()));
        m_generated = true;
    }
    for (NightStar& star : m_stars)
        star.phase += dt * star.twinkleSpeed;
}

void NightSky::draw(const amb::View& view, float opacity) const
{
    // By day nothing of it shows: drawn with no opacity, the blend leaves every pixel as it was.
    if (opacity <= 0.f)
        return;
    glColor4f(1.f, 1.f, 1.f, opacity);
    const int x0 = static_cast<int>(view.x()), y0 = static_cast<int>(view.y());
    // A 2 by 2 grid of quads, each twice the noise size, starts at the view's corner.
    const int w = m_noise.width() * 2, h = m_noise.height() * 2;
    m_noise.bind(0);
    glBegin(GL_QUADS);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            const auto x = static_cast<float>(x0 + i * w), y = static_cast<float>(y0 + j * h);
            texturedQuad(x, y, x + static_cast<float>(w), y + static_cast<float>(h), 0.f, 0.f, 1.f, 1.f);
        }
    glEnd();
    m_noise.unbind();

    m_starVertices.clear();
    for (const NightStar& star : m_stars) {
        // |sin| runs 0 to 1, so each star's alpha swings between half and full night opacity.
        const float alpha = (std::fabs(std::sin(star.phase)) * 0.5f + 0.5f) * opacity;
        const bool large = star.kind >= 5;
        const float size = large ? 9.f : 5.f;
        // u is in 32nds of the texture's width. Small kinds use 5-wide cells (kind 3 starts at
        // 15/32); large kinds use 9-wide cells from 0 (kind 6 starts at 9/32).
        const float u0 =
            large ? static_cast<float>(9 * star.kind - 45) / 32.f : static_cast<float>(5 * star.kind) / 32.f;
        const float u1 = u0 + size / 32.f;
        const float v0 = large ? 0.3125f : 0.f;
        const float v1 = large ? 0.875f : 0.3125f;
        // Stars sit at fixed offsets from the view's corner, so they move with the camera, not
        // with the world.
        const float x = static_cast<float>(x0) + star.x, y = static_cast<float>(y0) + star.y;
        m_starVertices.addQuad(x, y, x + size, y + size, u0, v0, u1, v1, 1.f, 1.f, 1.f, alpha);
    }
    m_starsTexture.bind(0);
    m_starVertices.draw(GL_QUADS);
    m_starsTexture.unbind();
    glColor4f(1.f, 1.f, 1.f, 1.f);
}
