// Rain over the view: slanted drops that fall a few pixels a frame, stop on solid blocks and
// are not born under a back wall; it swells when it starts and tapers off once told to stop.
#pragma once

#include "graphics/vertexArray.h"

#include <cstdint>
#include <vector>

namespace amb {
class View;
}
namespace terra {
class World;
}

struct RainDrop {
    float x, y; // world pixels
    float life; // frame units
    int length; // 10 to 39; 0: an empty slot
};

class Rain {
public:
    static constexpr float fullIntensity = 10.f;
    static constexpr float dropLife = 1000.f;
    // Drops are born over the view widened by this much on each side.
    static constexpr int margin = 320;

    void update(const terra::World& world, const amb::View& view, float dt);
    // The rain tapers off from full intensity; a second call changes nothing.
    void stop();
    bool finished() const { return !m_raining && m_live == 0; }
    // The drops crossing the view, as lines from a grey head to a clear blue tail.
    void draw(const amb::View& view) const;
    // A new drop at the view's top, offset pixels right of its left edge, unless under a back wall.
    void spawnDrop(const terra::World& world, const amb::View& view, float offset);

    const std::vector<RainDrop>& drops() const { return m_drops; }
    std::vector<RainDrop>& drops() { return m_drops; }
    float budget() const { return m_budget; }
    float intensity() const { return m_intensity; }
    bool raining() const { return m_raining; }
    int live() const { return m_live; }

    // A solid front block (id 5 and above) at a point inside the world; platforms and
    // decoration markers let drops through, and outside the world nothing stops them.
    static bool stopsDrop(const terra::World& world, float x, float y);

private:
    // Refills an ended slot at the view's top, paid from the budget.
    void rebirth(RainDrop& drop, const terra::World& world, const amb::View& view, int spread);

    std::vector<RainDrop> m_drops;
    float m_budget = 0.f;
    float m_slant = 0.1f;
    bool m_raining = true;
    float m_intensity = 0.f;
    std::int32_t m_live = 0;
    // Refilled each draw, memory kept.
    mutable amb::VertexArray m_lines{amb::VertexFields::Colour};
};
