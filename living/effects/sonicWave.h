// An expanding ring of 360 rays, one per degree, each slowing down on its own and faster still
// where it crosses ore; it fades and ends after 100 frame units.
#pragma once

#include "scene/object.h"

#include <array>

class SonicWave : public amb::Object {
public:
    static constexpr int rays = 360;

    SonicWave(float x, float y);

    void step(float dt) override;
    void draw() const override;

    float rayLength(int degree) const { return m_lengths[static_cast<std::size_t>(degree)]; }
    float raySpeed(int degree) const { return m_speeds[static_cast<std::size_t>(degree)]; }
    float timer() const { return m_timer; }
    float alpha() const { return m_alpha; }

private:
    std::array<float, rays> m_lengths{};
    std::array<float, rays> m_speeds;
    float m_timer = 100.f;
    float m_alpha = 2.f;
};
