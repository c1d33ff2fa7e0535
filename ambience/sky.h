// The sky behind the world: a gradient that follows the hour, the night layer, a sun circling
// once a day, and the landscape of the current zone, cross-faded into the next one.
#pragma once

#include "ambience/background.h"
#include "ambience/nightSky.h"
#include "ambience/skyColorRamps.h"
#include "graphics/texture.h"

#include <memory>

namespace amb {
class View;
}
namespace terra {
class World;
}

class Sky {
public:
    // The picture in "assets/sky/" holding the day's colours.
    static constexpr const char* rampsPicture = "intensity.png";
    // Opacity gained by the incoming landscape per frame unit: a cross-fade lasts 50.
    static constexpr float fadeRate = 0.02f;
    static constexpr float sunRadius = 460.f;

    explicit Sky(std::unique_ptr<Background> first);

    // M reloads the colours; the stars twinkle; the landscapes advance or cross-fade.
    void update(const terra::World& world, const amb::View& view, float dt);
    void draw(const amb::View& view, float dayFraction, bool backgrounds, bool sky) const;

    // The current landscape's kind, 0 without one.
    int currentZone() const;
    bool isTransitioning() const { return m_next != nullptr; }
    // The landscape to fade in; its opacity is set by the caller (0 for a fade).
    void setNext(std::unique_ptr<Background> next) { m_next = std::move(next); }
    const Background* current() const { return m_current.get(); }
    const Background* next() const { return m_next.get(); }

    amb::Color skyColor(float dayFraction) const { return m_ramps.sky().color(dayFraction); }
    amb::Color backgroundTint(float dayFraction) const { return m_ramps.tint().color(dayFraction); }
    amb::Color nightColor(float dayFraction) const { return m_ramps.night().color(dayFraction); }
    SkyColorRamps& ramps() { return m_ramps; }
    const NightSky& nightSky() const { return m_nightSky; }

    // Where the sun's top-left corner is drawn.
    static void sunPosition(const amb::View& view, float dayFraction, int sunWidth, int sunHeight, float& x, float& y);

private:
    void drawGradient(const amb::View& view, amb::Color c) const;

    amb::Texture m_sun;
    NightSky m_nightSky;
    std::unique_ptr<Background> m_current;
    std::unique_ptr<Background> m_next;
    SkyColorRamps m_ramps;
};
