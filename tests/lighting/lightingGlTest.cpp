// The lighting on the real driver: shaders build, the upload and the
// ping-pong passes land in the right surfaces, and the light map the game
// multiplies over its world surface darkens what lies deep in rock.
#include "glTestWindow.h"
#include "lightingFixtures.h"

#include "core/random.h"
#include "graphics/glExtensions.h"
#include "graphics/surface.h"
#include "image/image.h"
#include "terra/render/lightEmitter.h"
#include "terra/render/lighting.h"
#include "window/view.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using amb::test::imagePixel;
using amb::test::Rgba;
using namespace lightingTest;

namespace {

// Reaches the engine's shaders.
struct LightingUnderTest : Lighting {
    using Lighting::Lighting;
    const amb::Shader& lightingShader() const { return m_lightingShader; }
    const amb::Shader& filter(int k) const { return m_filters[static_cast<std::size_t>(k)]; }
    using Lighting::smoothOnDriver;
    using Lighting::uploadPlanes;
};

// Open air above row 40, stone from row 40 down; a white light in the rock.
struct LightingGlTest : LightWorldTest {
    void SetUp() override
    {
        LightWorldTest::SetUp();
        amb::test::resetWindowState();
        for (int row = 40; row < 256; ++row)
            for (int column = 0; column < 256; ++column)
                put(column, row, stone);
        lighting = std::make_unique<LightingUnderTest>(*world, view);
    }
    void TearDown() override
    {
        lighting.reset();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        LightWorldTest::TearDown();
    }

    // The target's pixel at the middle of a tile: pixel (0, 0) is the
    // top-left corner of tile (40, 30).
    Rgba targetAt(int column, int row) const
    {
        const amb::Image image = lighting->target().pixels();
        return imagePixel(image.getpixel(16 * (column - 40) + 8, 16 * (row - 30) + 8));
    }

    amb::View view{16 * 40, 16 * 30, 320, 240};
    std::unique_ptr<LightingUnderTest> lighting;
};

} // namespace

TEST_F(LightingGlTest, ShadersBuildAndSurfacesHavePowerOfTwoSizes)
{
    EXPECT_TRUE(lighting->lightingShader().isLinked()) << lighting->lightingShader().log();
    for (int k = 0; k < 7; ++k)
        EXPECT_TRUE(lighting->filter(k).isLinked()) << k << ": " << lighting->filter(k).log();
    EXPECT_EQ(lighting->gridWidth(), 20 + 44);
    EXPECT_EQ(lighting->gridHeight(), 15 + 48);
    EXPECT_EQ(lighting->lightA().width(), 64);
    EXPECT_EQ(lighting->lightA().height(), 64);
    EXPECT_EQ(lighting->absorptionB().width(), 64);
    // Whole tiles covering the view, one more each way.
    EXPECT_EQ(lighting->target().width(), 21 * 16);
    EXPECT_EQ(lighting->target().height(), 16 * 16);
}

TEST_F(LightingGlTest, UploadFillsAAndBAndOnePassWritesOnlyC)
{
    LightEmitterInstance lamp(16 * 50 + 8, 16 * 45 + 8, 0x4080C0u);
    lighting->fill();
    lighting->compute(0, 0);
    const amb::Image a = lighting->lightA().pixels();
    const amb::Image b = lighting->absorptionB().pixels();
    for (auto [i, j] : {std::pair{30, 30}, {32, 36}, {32, 39}, {0, 0}, {63, 62}}) {
        const terra::engine::LightCell& c = lighting->grid().at(i, j);
        EXPECT_EQ(imagePixel(a.getpixel(i, j)), (Rgba{c.light[0], c.light[1], c.light[2], 255})) << i << ", " << j;
        EXPECT_EQ(imagePixel(b.getpixel(i, j)), (Rgba{c.absorption[0], c.absorption[1], c.absorption[2], 255}));
    }
    EXPECT_EQ(imagePixel(a.getpixel(32, 39)), (Rgba{0xC0, 0x80, 0x40, 255})); // the lamp's cell

    lighting->compute(0, 1);
    const amb::Image after = lighting->lightA().pixels();
    EXPECT_EQ(std::vector<std::uint32_t>(after.getpixels(), after.getpixels() + 64 * 64),
        std::vector<std::uint32_t>(a.getpixels(), a.getpixels() + 64 * 64));
    // C holds one smoothing step along rows: the lamp's cell keeps its light,
    // its rock neighbour gets it less the rock's absorption (64, 32, 16), read
    // from B.
    const amb::Image c = lighting->lightC().pixels();
    EXPECT_EQ(imagePixel(c.getpixel(32, 39)), (Rgba{0xC0, 0x80, 0x40, 255}));
    const Rgba next = imagePixel(c.getpixel(33, 39));
    EXPECT_NEAR(next.r, 0xC0 - 64, 1);
    EXPECT_NEAR(next.g, 0x80 - 32, 1);
    EXPECT_NEAR(next.b, 0x40 - 16, 1);
}

TEST_F(LightingGlTest, DrawShowsSurfaceAWhateverThePassCount)
{
    // Upload only, then one pass into C: the light map drawn is A's, the
    // unsmoothed lamp with black rock beside it.
    LightEmitterInstance lamp(16 * 50 + 8, 16 * 45 + 8, 0xFFFFFFu);
    lighting->fill();
    lighting->compute(0, 1);
    lighting->target().setTarget();
    lighting->draw(0, 0, 0);
    lighting->target().resetTarget();
    EXPECT_EQ(targetAt(50, 45), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(targetAt(51, 45), (Rgba{0, 0, 0, 255}));
}

// Random cells, so that many averages fall halfway between two bytes: the CPU passes leave A and
// C texel for texel as the shader passes do, with the grid filling the texture's width (the
// neighbours wrap onto the grid) and leaving room around it.
TEST_F(LightingGlTest, CpuPassesMatchTheShaderPasses)
{
    const auto texels = [](const amb::Surface& surface) {
        const amb::Image image = surface.pixels();
        return std::vector<std::uint32_t>(
            image.getpixels(), image.getpixels() + static_cast<std::size_t>(image.width() * image.height()));
    };
    amb::srand(7u);
    for (const amb::View& size : {view, amb::View(0, 0, 960, 540)}) {
        lighting->setView(size);
        for (const int passes : {1, 2, 3, 12}) {
            SCOPED_TRACE(std::to_string(lighting->gridWidth()) + " cells wide, passes " + std::to_string(passes));
            for (terra::engine::LightCell& cell : lighting->grid().cells) {
                // Dim absorptions most of the time, so that light spreads far.
                for (int k = 0; k < 3; ++k) {
                    cell.light[k] = static_cast<std::uint8_t>(amb::rand() % 256);
                    cell.absorption[k] =
                        static_cast<std::uint8_t>(amb::rand() % 4 == 0 ? amb::rand() % 256 : amb::rand() % 8);
                }
                cell.light[3] = cell.absorption[3] = 255;
            }
            lighting->uploadPlanes();
            lighting->smoothOnDriver(passes);
            const std::vector<std::uint32_t> shaderA = texels(lighting->lightA()), shaderC = texels(lighting->lightC());
            lighting->compute(0, passes);
            EXPECT_TRUE(texels(lighting->lightA()) == shaderA);
            EXPECT_TRUE(texels(lighting->lightC()) == shaderC);
        }
    }
}

TEST_F(LightingGlTest, SetViewResizesGridAndTarget)
{
    const amb::View wide(0, 0, 960, 540);
    lighting->setView(wide);
    EXPECT_EQ(lighting->gridWidth(), 60 + 44);
    EXPECT_EQ(lighting->gridHeight(), 33 + 48);
    EXPECT_EQ(lighting->lightA().width(), 128);
    EXPECT_EQ(lighting->lightC().height(), 128);
    EXPECT_EQ(lighting->target().width(), 61 * 16);
    EXPECT_EQ(lighting->target().height(), 35 * 16);
    EXPECT_EQ(lighting->grid().cells.size(), static_cast<std::size_t>(104 * 81));
    // The fill reads the new view: its top-left tile is open air.
    lighting->update(2, 12);
    EXPECT_EQ(lighting->grid().at(22, 24).light[0], 255);
}

TEST_F(LightingGlTest, UpdateLightsTheSkyAndLeavesDeepRockDark)
{
    LightEmitterInstance lamp(16 * 50 + 8, 16 * 45 + 8, 0xFFFFFFu);
    lighting->setSkyColor(0xFFFFFFFFu);
    lighting->update(2, 12);
    for (int mode : {3, 0, 1, 2, 4, 5, 6, 7}) {
        SCOPED_TRACE(mode);
        lighting->target().setTarget();
        lighting->draw(mode, 0, 0);
        lighting->target().resetTarget();
        EXPECT_GE(targetAt(45, 35).r, 240);
        EXPECT_GE(targetAt(45, 40).r, 200); // first rock row under the sky
        EXPECT_LE(targetAt(45, 45).r, 20);
        // The lamp is one tile: the smoothing filters lower its peak.
        EXPECT_GE(targetAt(50, 45).r, 150);
        EXPECT_LE(targetAt(57, 45).r, 20);
    }
}

TEST_F(LightingGlTest, SkyColourTintsOpenAir)
{
    lighting->setSkyColor(0xFF2040C0u); // red 0xC0, green 0x40, blue 0x20
    lighting->update(2, 12);
    const Rgba p = targetAt(45, 35);
    EXPECT_NEAR(p.r, 0xC0, 2);
    EXPECT_NEAR(p.g, 0x40, 2);
    EXPECT_NEAR(p.b, 0x20, 2);
}

TEST_F(LightingGlTest, LightMapMultipliesTheWorldSurface)
{
    amb::glBlendFuncSeparate =
        reinterpret_cast<PFNGLBLENDFUNCSEPARATEPROC>(amb::glGetProcAddress("glBlendFuncSeparate"));
    ASSERT_NE(amb::glBlendFuncSeparate, nullptr);
    lighting->setSkyColor(0xFFFFFFFFu);
    lighting->update(2, 12);

    // The game's world draw: a white world, then the light map multiplied in.
    amb::Surface worldSurface(320, 240, 0);
    worldSurface.clear(1.0, 1.0, 1.0);
    worldSurface.setTarget();
    glTranslatef(-view.x(), -view.y(), 0);
    glDisable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    glVertex2f(view.x(), view.y());
    glVertex2f(view.right(), view.y());
    glVertex2f(view.right(), view.bottom());
    glVertex2f(view.x(), view.bottom());
    glEnd();
    glEnable(GL_TEXTURE_2D);
    amb::glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_DST_ALPHA);
    lighting->target().draw(16 * static_cast<int>(view.x() / 16), 16 * static_cast<int>(view.y() / 16));
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    worldSurface.resetTarget();

    const amb::Image image = worldSurface.pixels();
    const Rgba lit = imagePixel(image.getpixel(16 * 5 + 8, 16 * 5 + 8));   // tile (45, 35)
    const Rgba dark = imagePixel(image.getpixel(16 * 5 + 8, 16 * 14 + 8)); // tile (45, 44)
    EXPECT_GE(lit.r, 240);
    EXPECT_LE(dark.r, 20);
    EXPECT_EQ(lit.a, 255);
    amb::test::resetWindowState();
}

// An update whose fill, counts and filter are those of the last one keeps the light map; after
// any change the target and the swept grid are those of a lighting that never kept anything.
TEST_F(LightingGlTest, AnUpdateRemakesTheMapExactlyWhenWhatMakesItChanged)
{
    LightEmitterInstance lamp(16 * 50 + 8, 16 * 45 + 8, 0xFFFFFFu);
    const auto pixels = [](const Lighting& l) {
        const amb::Image image = l.target().pixels();
        return std::vector<std::uint32_t>(
            image.getpixels(), image.getpixels() + static_cast<std::size_t>(image.width() * image.height()));
    };
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"nothing", [] {}},
        {"a rock under the sky dug out", [&] { put(45, 40, 0); }},
        {"the lamp moved a tile", [&] { lamp.x += 16; }},
        {"the sky darker", [&] { lighting->setSkyColor(0xFF404040u); }},
        {"another filter", [&] { Lighting::filterMode = 0; }},
    };
    lighting->setSkyColor(0xFFFFFFFFu);
    lighting->update(2, 12);
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const std::vector<std::uint32_t> before = pixels(*lighting);
        change.make();
        lighting->update(2, 12);
        LightingUnderTest fresh(*world, view);
        fresh.setSkyColor(lighting->skyColor());
        fresh.update(2, 12);
        EXPECT_TRUE(pixels(*lighting) == pixels(fresh));
        EXPECT_TRUE(lighting->grid().cells == fresh.grid().cells);
        EXPECT_EQ(pixels(*lighting) == before, std::string(change.what) == "nothing");
    }
    Lighting::filterMode = 3;
}
