// The sky on the real driver: the landscape each biome kind brings, tiled layers covering the
// view, the cross-fade between landscapes, the sun's circle and the kinds of stars.
#include "ambience/background.h"
#include "ambience/sky.h"
#include "ambience/snowFall.h"

#include "image/image.h"
#include "scene/instanceContext.h"
#include "terra/world.h"
#include "window/view.h"

#include "glTestWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct SkyGlTest : ::testing::Test {
    void SetUp() override { amb::test::resetWindowState(); }
    void TearDown() override { EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)); }
};

TEST_F(SkyGlTest, EachSurfaceKindBringsItsLandscapeAndTheOthersNone)
{
    struct Case {
        int kind;
        int zone;
        std::size_t layers;
    };
    // Caves (5 to 7), dungeons (8) and unknown kinds keep whatever is shown.
    const Case cases[] = {
        {0, 0, 0}, {1, 1, 1}, {2, 2, 3}, {3, 3, 3}, {4, 4, 3}, {5, 0, 0}, {6, 0, 0}, {7, 0, 0}, {8, 0, 0}, {9, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        std::unique_ptr<Background> landscape = landscapeForKind(c.kind);
        if (c.zone == 0) {
            EXPECT_EQ(landscape, nullptr);
            continue;
        }
        ASSERT_NE(landscape, nullptr);
        EXPECT_EQ(landscape->zone(), c.zone);
        EXPECT_FLOAT_EQ(landscape->alpha(), 1.f);
        const auto& layered = dynamic_cast<const LayeredBackground&>(*landscape);
        ASSERT_EQ(layered.textures().size(), c.layers);
        for (const amb::Texture& texture : layered.textures())
            EXPECT_GT(texture.width(), 0) << "every layer's picture loads";
    }
}

TEST_F(SkyGlTest, TiledLayersCoverTheViewAndScrollByTheirFactor)
{
    const amb::Texture layer(amb::Image(512, 4), false);
    struct Case {
        float viewX, factor;
        std::vector<float> xs;
    };
    const Case cases[] = {
        {0.f, 0.4f, {0.f, 512.f, 1024.f}},
        // int(1000 x 0.5) mod 512 = 500: the first copy starts 500 pixels left of the view.
        {1000.f, 0.5f, {500.f, 1012.f, 1524.f}},
        // A negative product gives a negative remainder: the copies start right of the view's x.
        {-100.f, 0.4f, {-60.f, 452.f, 964.f}},
    };
    for (const Case& c : cases) {
        const amb::View view(c.viewX, 0, 960, 540);
        std::vector<float> xs;
        Background::renderTiled(layer, view, c.factor, 70, [&](float x, float y) {
            xs.push_back(x);
            EXPECT_FLOAT_EQ(y, 70.f);
        });
        EXPECT_EQ(xs, c.xs) << "view x " << c.viewX;
        if (c.viewX >= 0.f) {
            EXPECT_LE(xs.front(), view.x());
        }
        EXPECT_GE(xs.back() + 512.f, view.right());
    }
    // A picture that did not load has nothing to tile.
    int placed = 0;
    Background::renderTiled(amb::Texture(), amb::View(0, 0, 960, 540), 0.4f, 0, [&](float, float) { ++placed; });
    EXPECT_EQ(placed, 0);
}

TEST_F(SkyGlTest, ANextLandscapeFadesInOverFiftyFrames)
{
    amb::InstanceContext context;
    amb::InstanceContext::setGlobal(context);
    const terra::World world;
    const amb::View view(0, 0, 960, 540);
    Sky sky(std::make_unique<BackgroundPlain>());
    EXPECT_EQ(sky.currentZone(), 1);
    EXPECT_FALSE(sky.isTransitioning());
    auto desert = landscapeForKind(4);
    desert->setAlpha(0.f);
    const Background* incoming = desert.get();
    sky.setNext(std::move(desert));
    ASSERT_TRUE(sky.isTransitioning());
    for (int frame = 0; frame < 25; ++frame)
        sky.update(world, view, 1.f);
    EXPECT_NEAR(sky.current()->alpha(), 0.5f, 1e-4);
    EXPECT_NEAR(sky.next()->alpha(), 0.5f, 1e-4);
    EXPECT_EQ(sky.currentZone(), 1) << "the plain stays current while it fades";
    for (int frame = 0; frame < 25 && sky.isTransitioning(); ++frame)
        sky.update(world, view, 1.f);
    // Float steps of 0.02 may need one more frame to reach 1.
    if (sky.isTransitioning())
        sky.update(world, view, 1.f);
    EXPECT_FALSE(sky.isTransitioning());
    EXPECT_EQ(sky.current(), incoming);
    EXPECT_EQ(sky.currentZone(), 4);
    EXPECT_FLOAT_EQ(sky.current()->alpha(), 1.f);
    // The stars were placed over the first view.
    ASSERT_EQ(sky.nightSky().stars().size(), static_cast<std::size_t>(NightSky::starCount));
    for (const NightStar& star : sky.nightSky().stars()) {
        EXPECT_GE(star.x, 0.f);
        EXPECT_LE(star.x, 960.f);
        EXPECT_LE(star.y, 540.f);
    }
}

TEST_F(SkyGlTest, TheSunCirclesOnceADay)
{
    const amb::View view(100, 50, 960, 540);
    // The anchor: the view's bottom centre less 64 pixels, for a 64-pixel sun.
    const float anchorX = 100 + (960 - 64) * 0.5f, anchorY = 540 + 50 - 64 - 32;
    struct Case {
        float t, dx, dy;
    };
    const Case cases[] = {{0.5f, 0, -460}, {0.f, 0, 460}, {0.75f, -460, 0}, {0.25f, 460, 0}};
    for (const Case& c : cases) {
        float x = 0, y = 0;
        Sky::sunPosition(view, c.t, 64, 64, x, y);
        EXPECT_NEAR(x - anchorX, c.dx, 0.01) << "t = " << c.t;
        EXPECT_NEAR(y - anchorY, c.dy, 0.01) << "t = " << c.t;
    }
}

TEST_F(SkyGlTest, StarKindsFollowTheirTwoDraws)
{
    struct Case {
        float d, e;
        int kind;
    };
    const Case cases[] = {{0, 0, 0}, {50, 49.9f, 0}, {97.9f, 50, 1}, {10, 80, 2}, {10, 95, 3}, {10, 97, 4},
        {98, 79.9f, 5}, {99.9f, 80, 6}};
    for (const Case& c : cases)
        EXPECT_EQ(NightSky::starKind(c.d, c.e), c.kind) << c.d << ", " << c.e;
}

} // namespace

TEST_F(SkyGlTest, SnowFlakesAreBornAboveTheViewAndReplacedBelowIt)
{
    const amb::View view(1000, 500, 960, 540);
    SnowFall snow;
    snow.update(view, 1.f);
    // Three flakes owed: new ones are appended while more than one is owed.
    ASSERT_EQ(snow.flakes().size(), 2u);
    EXPECT_FLOAT_EQ(snow.budget(), 1.f);
    for (int frame = 0; frame < 100; ++frame)
        snow.update(view, 1.f);
    for (const SnowFlake& flake : snow.flakes()) {
        EXPECT_GE(flake.x, view.x() - view.width());
        EXPECT_LT(flake.x, view.x() + 2 * view.width());
        EXPECT_GE(flake.scale, 0.2f);
        EXPECT_LT(flake.scale, 0.4f);
        EXPECT_GE(flake.fallSpeed, 0.5f);
        EXPECT_LT(flake.fallSpeed, 2.5f);
        EXPECT_LT(flake.swayAmplitude, 5.f);
        EXPECT_LE(flake.y, view.bottom() + 16.f);
    }
    // Its own stream seeded with 1: a second snowfall is the same flake for flake.
    SnowFall again;
    for (int frame = 0; frame < 101; ++frame)
        again.update(view, 1.f);
    ASSERT_EQ(again.flakes().size(), snow.flakes().size());
    EXPECT_FLOAT_EQ(again.flakes().back().x, snow.flakes().back().x);
    // Flakes that fall past the view's bottom come back above it.
    for (int frame = 0; frame < 2000; ++frame)
        snow.update(view, 1.f);
    int above = 0;
    for (const SnowFlake& flake : snow.flakes())
        above += flake.alive && flake.y < view.y();
    EXPECT_GT(above, 0);
    snow.draw();
}
