// Lighting and terrain costs over a 960 x 540 view of a synthetic world: the
// CPU fill and sweeps of one frame, the whole frame's lighting with its GPU
// passes, and one terrain draw. Needs a display (a window makes the context).
#include "assets_api/blockDefinition.h"
#include "assets_api/groundDefinition.h"
#include "assets_api/oreDefinition.h"
#include "assets_api/staticContainer.h"
#include "graphics/glExtensions.h"
#include "graphics/surface.h"
#include "image/image.h"
#include "sprite/metaTexture.h"
#include "sprite/sprites.h"
#include "sprite/texturePacker.h"
#include "terra/regionGrid.h"
#include "terra/render/terrainRenderer.h"
#include "scene/instanceContext.h"
#include "terra/render/lightEmitter.h"
#include "terra/render/lighting.h"
#include "terra/world.h"
#include "window/view.h"
#include "window/window.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// One sprite of `frames` frames of w x h in a plain colour per frame.
amb::MetaTexture* plainAtlas(const std::string& name, int frames, int w, int h)
{
    auto* atlas = new amb::MetaTexture();
    amb::Image picture(frames * w, h);
    amb::TexturePacker::TextureInfo info;
    info.name = name;
    info.frames = frames;
    info.frameWidth = w;
    info.frameHeight = h;
    for (int f = 0; f < frames; ++f) {
        info.bounds.push_back({0, 0, w, h});
        atlas->addFrame(f * w, 0, w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                picture.setpixel(f * w + x, y, 0xFF000000u | static_cast<std::uint32_t>(0x203040 * (f + 1)));
    }
    atlas->addAnimation(info);
    atlas->setSize(static_cast<float>(frames * w), static_cast<float>(h));
    atlas->setPicture(picture);
    return atlas;
}

struct Scene {
    Scene()
    {
        // Shaders and pictures are found from the source tree.
        if (chdir(AMB_SOURCE_DIR) != 0)
            std::abort();
        std::vector<BlockDefinition> blocks(16);
        for (int id = 0; id < 16; ++id) {
            blocks[id].name = "block" + std::to_string(id);
            const auto a = static_cast<unsigned char>(20 + 10 * id);
            blocks[id].lightAbsorption = amb::Color(a, a, a, 255);
            blocks[id].sprite = 1;
            blocks[id].drawPriority = id % 3;
        }
        StaticContainer<BlockDefinition>::_elements = std::move(blocks);

        amb::InstanceContext::setGlobal(*context);
        world = std::make_unique<terra::World>();
        world->resize(8, 4);
        // Hills around row 200, walls behind the ground, caves of open air
        // with walls, slopes along the surface.
        for (int c = 0; c < world->columns(); ++c) {
            const int surface = 200 + (c * 7 % 23) - (c / 5 % 9);
            for (int r = surface; r < world->rows(); ++r) {
                terra::Tile& t = world->tileAt(c, r);
                t.backId = 12;
                const bool cave = ((c / 6 + r / 4) % 5 == 0) && r > surface + 8;
                if (!cave) {
                    t.frontId = static_cast<std::uint16_t>(6 + (c + r) % 4);
                    t.frontShape = r == surface ? static_cast<terra::SlopeShape>((c % 3 == 0) ? 3 : 38) : 38;
                }
            }
        }
        for (int k = 0; k < 20; ++k)
            emitters.push_back(
                std::make_unique<LightEmitterInstance>(16.0f * (300 + 3 * k), 16.0f * (205 + k % 10), 0x80C0FFu));
    }

    amb::Window& window()
    {
        if (!m_window) {
            m_window = std::make_unique<amb::Window>(64, 64, "t");
            amb::glBlendFuncSeparate =
                reinterpret_cast<PFNGLBLENDFUNCSEPARATEPROC>(amb::glGetProcAddress("glBlendFuncSeparate"));
            amb::metatextureAdd("blocks", plainAtlas("block", 4, 32, 48));
            amb::metatextureAdd("grounds", plainAtlas("ground", 1, 16, 16));
            amb::metatextureAdd("ores", plainAtlas("ore", 3, 16, 16));
            StaticContainer<GroundDefinition>::_elements.assign(1, GroundDefinition{"g", 1, 1, 1, 1});
            StaticContainer<OreDefinition>::_elements.assign(1, OreDefinition(5));
            StaticContainer<OreDefinition>::_elements[0].sprite = 1;
            // Grass on the surface, ores in the rock.
            regions.resize(8, 4);
            for (int c = 0; c < world->columns(); ++c)
                for (int r = 150; r < 260; ++r) {
                    const terra::Tile& t = world->tileAt(c, r);
                    if (t.frontId > 5 && world->tileAt(c, r - 1).frontId == 0)
                        regions.addGroundTile(c, r, 0, terra::GroundTile::sideTop);
                    else if (t.frontId > 5 && (c * 13 + r * 7) % 17 == 0)
                        regions.addOre(c, r, 0);
                }
        }
        return *m_window;
    }

    std::unique_ptr<amb::InstanceContext> context = std::make_unique<amb::InstanceContext>();
    std::unique_ptr<terra::World> world;
    // A view on the surface: sky above, hills, rock and caves below.
    amb::View view{16.0f * 280 + 5, 16.0f * 190 + 3, 960, 540};
    std::vector<std::unique_ptr<LightEmitterInstance>> emitters;
    terra::RegionGrid regions{0, 0};

private:
    std::unique_ptr<amb::Window> m_window;
};

// Never destroyed: the window must not outlive the platform's own statics,
// which are made after it and would be destroyed before it at exit.
Scene& scene()
{
    static Scene* s = new Scene;
    return *s;
}

// What Lighting::update (2, 12) does on the CPU: the fill and two sweeps.
void BM_LightingCpuFrame(benchmark::State& state)
{
    Scene& s = scene();
    terra::engine::LightGrid grid(960, 540);
    for (auto _ : state) {
        terra::engine::fillLightGrid(grid, *s.world, s.view, 0xFFFFFFFFu);
        grid.propagate();
        grid.propagate();
        benchmark::DoNotOptimize(grid.cells.data());
    }
    state.counters["cells"] = static_cast<double>(grid.cells.size());
}
BENCHMARK(BM_LightingCpuFrame)->Unit(benchmark::kMicrosecond);

// The whole update with its upload, 12 passes and render, on the software driver.
void BM_LightingUpdate(benchmark::State& state)
{
    Scene& s = scene();
    s.window();
    Lighting lighting(*s.world, s.view);
    for (auto _ : state) {
        lighting.update(2, 12);
        glFinish();
    }
}
BENCHMARK(BM_LightingUpdate)->Unit(benchmark::kMicrosecond);

// The terrain part of the game's world draw: walls, shadows, blocks (with
// edge pieces), grounds and ores, into a surface of the view's size.
void BM_TerrainDraw(benchmark::State& state)
{
    Scene& s = scene();
    s.window();
    amb::Surface surface(960, 540, 0);
    const amb::View& v = s.view;
    for (auto _ : state) {
        surface.clear(1.0, 1.0, 1.0);
        surface.setTarget();
        glTranslatef(-static_cast<float>(static_cast<int>(v.x())), -static_cast<float>(static_cast<int>(v.y())), 0);
        terra::drawTerrain(*s.world, v, false, true);
        amb::glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        glColor4f(1, 1, 1, 0.25f);
        terra::drawSlopeShadows(*s.world, static_cast<int>(v.left() / 16), static_cast<int>(v.top() / 16),
            static_cast<int>(v.right() / 16), static_cast<int>(v.bottom() / 16));
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4f(1, 1, 1, 1);
        terra::drawTerrain(*s.world, v, true, true);
        terra::drawGroundTiles(*s.world, s.regions, v);
        terra::drawOreTiles(*s.world, s.regions, v);
        surface.resetTarget();
        glFinish();
    }
}
BENCHMARK(BM_TerrainDraw)->Unit(benchmark::kMicrosecond);

} // namespace
