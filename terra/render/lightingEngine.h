// The generic lighting engine: the cell grid and its sweeps, the upload of the
// light and absorption planes to textures, the ping-pong smoothing passes and
// the 16-times upscale through a filter shader.
#pragma once

#include "graphics/shader.h"
#include "graphics/surface.h"
#include "terra/render/lightGrid.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace terra::engine {

class LightingEngine {
public:
    // View size in pixels. Needs a current OpenGL context.
    LightingEngine(int viewWidth, int viewHeight);
    virtual ~LightingEngine();
    LightingEngine(const LightingEngine&) = delete;
    LightingEngine& operator=(const LightingEngine&) = delete;

    void allocate(int w, int h);
    void resize(int w, int h);
    void propagate() { m_grid.propagate(); }
    // Sweeps that many times, uploads the light (A) and absorption (B), then smooths.
    void compute(int iterations, int passes);
    // The light map, 16 pixels a cell, into the current target; modes 0-7.
    void draw(int mode, float x, float y);

    LightGrid& grid() { return m_grid; }
    const LightGrid& grid() const { return m_grid; }
    int gridWidth() const { return m_grid.width; }
    int gridHeight() const { return m_grid.height; }
    int textureWidth() const { return m_textureWidth; }
    int textureHeight() const { return m_textureHeight; }
    // A: the uploaded light, and the result after an even number of passes;
    // B: the absorption; C: the other ping-pong target.
    const amb::Surface& lightA() const { return *m_lightA; }
    const amb::Surface& absorptionB() const { return *m_absorptionB; }
    const amb::Surface& lightC() const { return *m_lightC; }

protected:
    int m_viewTilesX = 0;
    int m_viewTilesY = 0;
    std::int32_t m_cellCount = 0;
    std::int32_t m_borderX = LightGrid::borderX;
    std::int32_t m_borderY = LightGrid::borderY;
    LightGrid m_grid;
    // The planes as uploaded, and the other buffer of the ping-pong.
    LightPlanes m_planes;
    std::vector<std::uint32_t> m_smoothed;
    std::int32_t m_textureWidth = 0;
    std::int32_t m_textureHeight = 0;
    std::unique_ptr<amb::Surface> m_lightA;
    std::unique_ptr<amb::Surface> m_absorptionB;
    std::unique_ptr<amb::Surface> m_lightC;
    amb::Shader m_lightingShader;
    // veryPixelated, pixelated, bilinear, bicubicTri, bicubicBell, bspline, catMullRom.
    std::array<amb::Shader, 7> m_filters;
    int m_collisionLocation = -1;
    int m_modeLocation = -1;

    // The passes as shader draws between A and C, on what A and B hold: what the CPU passes
    // must match.
    void smoothOnDriver(int passes);
    void uploadPlanes();

private:
    void upload(const amb::Surface& target, const std::vector<std::uint32_t>& texels) const;
};

} // namespace terra::engine
