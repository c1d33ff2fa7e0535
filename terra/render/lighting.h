// The game's lighting: fills the light grid from the world's tiles, the light
// points of decorations and the registered light emitters, runs the engine
// and renders the light map into a target that the game multiplies over the world.
#pragma once

#include "assets_api/decorationDefinition.h"
#include "graphics/surface.h"
#include "terra/render/lightingEngine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace amb {
class Entity2d;
class View;
} // namespace amb

namespace terra {
class World;
}

// The object index of decorations, whose collision grid the fill queries.
constexpr int decorationObjectIndex = 3;

// The light points of a decoration found in the decoration grid, or null;
// the decorations' unit sets it. While it is null decorations give no light.
using DecorationLightPoints = const std::vector<DecorationDefinition::LightPoint>* (*)(const amb::Entity2d& decoration);
inline DecorationLightPoints decorationLightPoints = nullptr;

namespace terra::engine {

// The fill of one frame into the grid (the grid sized for the view): light
// and absorption from the world's tiles, then decoration light points, then
// emitters. skyColor is an amb::Color integer.
void fillLightGrid(LightGrid& grid, const World& world, const amb::View& view, std::uint32_t skyColor);

} // namespace terra::engine

class Lighting : public terra::engine::LightingEngine {
public:
    // The filter mode that F3 steps through (0, 1, 3); program-wide.
    static int filterMode;
    // What F3 makes of a mode: 0 to 1, 1 to 3, 3 to 0; others stay.
    static int nextFilterMode(int mode);

    // Keeps references to the world and the view. Needs a current OpenGL context.
    Lighting(const terra::World& world, const amb::View& view);

    // A target of whole tiles covering w x h pixels, one tile more each way.
    void resizeTarget(float w, float h);
    // Takes a new view and resizes the engine and the target to it.
    void setView(const amb::View& view);

    // The sky colour (amb::Color integer) for the open-air cells.
    void setSkyColor(std::uint32_t rgbaInt) { m_skyColor = rgbaInt; }
    std::uint32_t skyColor() const { return m_skyColor; }

    void fill();
    // Fill, compute and render: once a frame. When the fill, the counts and the filter are those
    // of the last update, the target already holds their light map and only the fill is done.
    void update(int iterations, int passes);
    void render();

    // Drawn by the game at 16 x int(view x / 16), 16 x int(view y / 16).
    amb::Surface& target() { return *m_target; }
    const amb::Surface& target() const { return *m_target; }

private:
    void leaveStateAsComputed() const;

    const terra::World* m_world;
    const amb::View* m_view;
    std::unique_ptr<amb::Surface> m_target;
    std::uint32_t m_skyColor = 0xFFFFFFFFu;
    // The last computed update: its fill, the grid after its sweeps, its counts and filter.
    std::vector<terra::engine::LightCell> m_lastFill;
    std::vector<terra::engine::LightCell> m_lastResult;
    int m_lastIterations = 0;
    int m_lastPasses = 0;
    int m_lastMode = 0;
    bool m_lastValid = false;
};
