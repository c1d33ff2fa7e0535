// The game's lighting: the per-frame fill of the light grid from the world,
// decorations and emitters, and the render into the light-map target.
#include "terra/render/lighting.h"

#include "assets_api/blockDefinition.h"
#include "assets_api/staticContainer.h"
#include "collision/entity2d.h"
#include "collision/spacePartitioning.h"
#include "color/color.h"
#include "core/truncation.h"
#include "graphics/glExtensions.h"
#include "graphics/texture.h"
#include "scene/instanceContext.h"
#include "terra/render/lightEmitter.h"
#include "terra/world.h"
#include "window/input.h"
#include "window/view.h"

#include <GL/gl.h>

#include <algorithm>

namespace terra::engine {

namespace {

// Each open-air cell takes 16 off every channel of the carried light, so a full 255 channel
// reaches 0 sixteen open cells away (255 - 16 x 16 < 0). Cells outside the world use it too, so
// light fades past the map's edge as it does in air.
constexpr int openAirAbsorption = 16;

// Unpacks an amb::Color integer with red in the low byte, so 0x00FF8040 gives red 0x40, green 0x80
// and blue 0xFF. Alpha is set to 255 whatever the colour holds.
void setLight(LightCell& cell, std::uint32_t color)
{
    cell.light[0] = static_cast<std::uint8_t>(color);
    cell.light[1] = static_cast<std::uint8_t>(color >> 8);
    cell.light[2] = static_cast<std::uint8_t>(color >> 16);
    cell.light[3] = 255;
}

// Alpha is written 255, as in setLight, although the sweeps and passes never read it.
void setAbsorption(LightCell& cell, int r, int g, int b)
{
    cell.absorption[0] = static_cast<std::uint8_t>(r);
    cell.absorption[1] = static_cast<std::uint8_t>(g);
    cell.absorption[2] = static_cast<std::uint8_t>(b);
    cell.absorption[3] = 255;
}

// A front id above 4 counts as a block, and a non-zero back id as a wall. Only a cell with neither
// gets the sky colour; the other cells start dark and are lit only by the sweeps, decorations or
// emitters.
void fillTile(LightCell& cell, const Tile& tile, std::uint32_t skyColor)
{
    setLight(cell, tile.frontId > 4 || tile.backId != 0 ? 0u : skyColor);
    if (tile.frontId > 4) {
        // The block's absorption is scaled by its front fill, so a fill of 0.5 with a red
        // absorption of 40 gives 20.
        const amb::Color& a = StaticContainer<BlockDefinition>::at(tile.frontId).lightAbsorption;
        const float fill = tile.frontFill();
        setAbsorption(cell, static_cast<int>(fill * a.r), static_cast<int>(fill * a.g), static_cast<int>(fill * a.b));
    } else if (tile.backId != 0) {
        // Walls let more light through than blocks, whatever their shape.
        const amb::Color& a = StaticContainer<BlockDefinition>::at(tile.backId).lightAbsorption;
        // A wall absorption of 70 gives int(70 / 3.5) = 20.
        setAbsorption(cell, static_cast<int>(a.r / 3.5f), static_cast<int>(a.g / 3.5f), static_cast<int>(a.b / 3.5f));
    } else {
        setAbsorption(cell, openAirAbsorption, openAirAbsorption, openAirAbsorption);
    }
}

} // namespace

// Grid cell (0, 0) is world tile (int(view x) / 16 - 22, int(view y) / 16 - 24). With view x 100
// the first column is 6 - 22 = -16, so the first 16 columns lie outside the world.
void fillLightGrid(LightGrid& grid, const World& world, const amb::View& view, std::uint32_t skyColor)
{
    const float viewX = view.x(), viewY = view.y();
    const int firstColumn = amb::truncToInt(viewX) / 16 - LightGrid::borderX;
    const int firstRow = amb::truncToInt(viewY) / 16 - LightGrid::borderY;
    const int columns = world.columns(), rows = world.rows();

    for (int j = 0; j < grid.height; ++j) {
        const int row = firstRow + j;
        LightCell* cells = &grid.at(0, j);
        for (int i = 0; i < grid.width; ++i) {
            const int column = firstColumn + i;
            // Outside the world a cell has no light but the open-air absorption.
            if (column < 0 || row < 0 || column >= columns || row >= rows) {
                setLight(cells[i], 0u);
                setAbsorption(cells[i], openAirAbsorption, openAirAbsorption, openAirAbsorption);
            } else {
                fillTile(cells[i], world.tileAt(column, row), skyColor);
            }
        }
    }

    // Light points overwrite the cell they fall in.
    const amb::InstanceContext* context = amb::InstanceContext::getGlobal();
    // Without a global context, a decoration grid or the callback, decorations give no light.
    const amb::SpacePartitioning* decorations =
        context ? context->getSpacePartitioning(decorationObjectIndex) : nullptr;
    if (decorations && decorationLightPoints) {
        // The query area is widened by the grid's border in pixels: 22 x 16 = 352 across and 24 x
        // 16 = 384 down.
        const float bx = static_cast<float>(LightGrid::borderX * 16), by = static_cast<float>(LightGrid::borderY * 16);
        const int originColumn = amb::truncToInt(viewX / 16), originRow = amb::truncToInt(viewY / 16);
        for (const amb::Entity2d* e :
            decorations->retrieve(viewX - bx, viewY - by, view.right() + bx, view.bottom() + by, 1)) {
            const auto* points = decorationLightPoints(*e);
            if (!points)
                continue;
            for (const DecorationDefinition::LightPoint& p : *points) {
                // With view x 100 the origin column is 6, so a point at world x 200 gives int(12.5
                // - 6 + 22) = 28, which is the first column -16 plus 28, tile 12.
                const int i =
                    amb::truncToInt((e->position.x + p.x) / 16 - static_cast<float>(originColumn) + LightGrid::borderX);
                const int j =
                    amb::truncToInt((e->position.y + p.y) / 16 - static_cast<float>(originRow) + LightGrid::borderY);
                // Points outside the grid are dropped. A point replaces the cell's light, the
                // sky's included, so a later point in the same cell wins over an earlier one.
                if (grid.inside(i, j))
                    setLight(grid.at(i, j), p.color);
            }
        }
    }

    // Emitters brighten their cell channel by channel.
    const float offsetX = static_cast<float>(amb::truncToInt(viewX) % 16) - viewX;
    // The offset is minus the view's whole tiles in pixels: view x 100 gives 4 - 100 = -96. An
    // emitter at x 200 then falls in int(104 / 16 + 22) = 28, the same cell a decoration point
    // there gets.
    const float offsetY = static_cast<float>(amb::truncToInt(viewY) % 16) - viewY;
    for (const LightEmitter* emitter : LightEmitter::emitters) {
        const int i = amb::truncToInt((offsetX + emitter->lightX()) / 16 + LightGrid::borderX);
        const int j = amb::truncToInt((offsetY + emitter->lightY()) / 16 + LightGrid::borderY);
        if (!grid.inside(i, j))
            continue;
        LightCell& cell = grid.at(i, j);
        const std::uint32_t color = emitter->lightColor();
        // Taking the maximum per channel means an emitter never darkens a cell, and the order of
        // the emitters does not matter.
        for (int k = 0; k < 3; ++k)
            cell.light[k] = std::max(cell.light[k], static_cast<std::uint8_t>(color >> (8 * k)));
        cell.light[3] = 255;
    }
}

} // namespace terra::engine

// Mode 3 draws the light map with linear magnification.
int Lighting::filterMode = 3;

// Modes 2 and 4 to 7 are reached only by setting filterMode directly, and F3 leaves them as they
// are.
int Lighting::nextFilterMode(int mode)
{
    switch (mode) {
    case 0:
        return 1;
    case 1:
        return 3;
    case 3:
        return 0;
    default:
        return mode;
    }
}

// The base constructor has already compiled the shaders and sized the grid for the view by the
// time the target is made.
Lighting::Lighting(const terra::World& world, const amb::View& view)
    : LightingEngine(static_cast<int>(view.width()), static_cast<int>(view.height())), m_world(&world), m_view(&view)
{
    resizeTarget(view.width(), view.height());
}

void Lighting::resizeTarget(float w, float h)
{
    // The size is rounded to the nearest whole tile, plus one tile: w 1000 gives int(62.5 + 0.5) +
    // 1 = 64 tiles, 1024 pixels, and h 600 gives 39 tiles, 624 pixels.
    const int width = (static_cast<int>(w / 16 + 0.5f) + 1) * 16;
    const int height = (static_cast<int>(h / 16 + 0.5f) + 1) * 16;
    // The new target holds no light map, so the next update must compute one.
    m_lastValid = false;
    m_target.reset();
    m_target = std::make_unique<amb::Surface>(width, height, 0);
}

void Lighting::setView(const amb::View& view)
{
    // The grid and the target are both rebuilt, so the cached light map no longer exists.
    m_lastValid = false;
    m_view = &view;
    resize(static_cast<int>(view.width()), static_cast<int>(view.height()));
    resizeTarget(view.width(), view.height());
}

void Lighting::fill() { terra::engine::fillLightGrid(m_grid, *m_world, *m_view, m_skyColor); }

void Lighting::update(int iterations, int passes)
{
    fill();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    // The same cells, sweeps, passes and filter make the same light map: the target still holds
    // it, and the sweeps' result is the one kept from then.
    if (m_lastValid && iterations == m_lastIterations && passes == m_lastPasses && filterMode == m_lastMode &&
        !amb::keyPressed(amb::vk_f3) && m_grid.cells == m_lastFill) {
        // The grid is put back as it was after the sweeps, so code that reads it sees what a
        // computed frame would leave.
        m_grid.cells = m_lastResult;
        leaveStateAsComputed();
        return;
    }
    // The fill is saved before compute, because the sweeps change the cells in place.
    m_lastFill = m_grid.cells;
    compute(iterations, passes);
    render();
    m_lastResult = m_grid.cells;
    m_lastIterations = iterations;
    m_lastPasses = passes;
    m_lastMode = filterMode;
    m_lastValid = true;
}

// Blending stays off when there are no cells, because compute returns before enabling it.
void Lighting::leaveStateAsComputed() const
{
    // What compute and render leave: blending on, no texture bound on units 0 and 1.
    if (m_cellCount > 0)
        glEnable(GL_BLEND);
    if (amb::Texture::useMultitexturing()) {
        amb::glActiveTextureARB(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, 0);
        amb::glActiveTextureARB(GL_TEXTURE0);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

// F3 is read before drawing, so the new filter mode already applies to this frame's light map.
void Lighting::render()
{
    m_target->setTarget();
    if (amb::keyPressed(amb::vk_f3))
        filterMode = nextFilterMode(filterMode);
    // draw subtracts the border in pixels, so the grid cell of the view's first tile lands at the
    // target's origin.
    draw(filterMode, 0, 0);
    m_target->resetTarget();
}
