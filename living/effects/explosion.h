// A blast: one circular damage zone that hits every team at its creation, and a 14-frame
// animation over 32 frame units.
#pragma once

#include "scene/object.h"

#include <cstdint>

class Explosion : public amb::Object {
public:
    static constexpr float lifetime = 32.f;
    static constexpr int frameCount = 14;

    // Draws the explosive damage (150 + rand() % 70) and creates the zone in this context.
    Explosion(float x, float y, float radius);

    void step(float dt) override;
    void draw() const override;

    // The animation frame for the time left.
    static unsigned frameAt(float timer);
    float timer() const { return m_timer; }
    float radius() const { return m_radius; }
    // The zone's instance id: the zone lives in the context and ends on its own.
    std::uint32_t zoneId() const { return m_zoneId; }

private:
    float m_timer = lifetime;
    float m_radius;
    std::uint32_t m_zoneId = 0;
};
