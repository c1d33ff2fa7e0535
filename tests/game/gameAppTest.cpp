// The game program run in-process: loading, the frame loop, the welcome and help pictures, the
// fullscreen switch and closing, with input posted to the window as messages.
#include "gameHarness.h"

#include "assets_api/assetRegistry.h"
#include "assets_api/biomeDefinition.h"
#include "assets_api/staticContainer.h"
#include "game/game.h"
#include "common/objectType.h"
#include "living/aliveObject.h"
#include "living/character.h"
#include "scene/instanceContext.h"
#include "scene/instanceCreate.h"
#include "sprite/sprites.h"
#include "graphics/glExtensions.h"
#include "terra/generation/worldGenerator.h"
#include "terra/regionGrid.h"
#include "sprite/draw.h"
#include "platform/platform.h"
#include "window/windowImpl.h"
#include "window/display.h"
#include "window/input.h"
#include "window/view.h"
#include "window/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

using hvtest::GameHarness;
using Picture = GameApp::Picture;

TEST(GameApp, LoadsTheWorldThenShowsTheWelcomePictureOnTheTenthFrame)
{
    GameHarness h;
    EXPECT_TRUE(h.app().game().worldLoaded());
    ASSERT_TRUE(h.frames(9));
    EXPECT_EQ(h.app().picture(), Picture::None);
    EXPECT_EQ(h.app().framesRun(), 9);
    ASSERT_TRUE(h.frames(1));
    EXPECT_EQ(h.app().picture(), Picture::Welcome);
    // The picture holds the tenth frame open: the game is not stepped while it shows.
    ASSERT_TRUE(h.frames(5));
    EXPECT_EQ(h.app().picture(), Picture::Welcome);
    EXPECT_EQ(h.app().framesRun(), 9);

    // Escape closes it for good: no welcome picture follows.
    ASSERT_TRUE(h.tap(amb::vk_escape));
    EXPECT_EQ(h.app().picture(), Picture::None);
    EXPECT_EQ(h.app().frameCounter(), 100);
    EXPECT_EQ(h.app().framesRun(), 11);
    ASSERT_TRUE(h.frames(30));
    EXPECT_EQ(h.app().picture(), Picture::None);
    EXPECT_EQ(h.app().framesRun(), 41);
}

TEST(GameApp, F1OnTheWelcomePictureLeadsToTheHelpPictureAndF1ClosesIt)
{
    GameHarness h;
    ASSERT_TRUE(h.frames(10));
    ASSERT_EQ(h.app().picture(), Picture::Welcome);
    ASSERT_TRUE(h.tap(amb::vk_f1));
    EXPECT_EQ(h.app().picture(), Picture::Help);
    ASSERT_TRUE(h.frames(3));
    EXPECT_EQ(h.app().picture(), Picture::Help);
    ASSERT_TRUE(h.tap(amb::vk_f1));
    EXPECT_EQ(h.app().picture(), Picture::None);
    EXPECT_EQ(h.app().frameCounter(), 100);

    // F1 in the main loop opens the help picture; Escape closes it.
    ASSERT_TRUE(h.tap(amb::vk_f1));
    EXPECT_EQ(h.app().picture(), Picture::Help);
    ASSERT_TRUE(h.tap(amb::vk_escape));
    EXPECT_EQ(h.app().picture(), Picture::None);
    ASSERT_TRUE(h.frames(20));
    EXPECT_EQ(h.app().picture(), Picture::None);
}

TEST(GameApp, F2TwiceReturnsTheWindowAndViewTo960By540)
{
    GameHarness h;
    ASSERT_TRUE(h.frames(10));
    ASSERT_TRUE(h.tap(amb::vk_escape));
    ASSERT_TRUE(h.tap(amb::vk_f2));
    EXPECT_TRUE(h.app().fullscreen());
    int dw = amb::displayGetWidth(), dh = amb::displayGetHeight();
    EXPECT_EQ(h.app().window().width(), dw);
    EXPECT_EQ(h.app().window().height(), dh);
    EXPECT_FLOAT_EQ(h.app().view().width(), dw * 0.5f);
    EXPECT_FLOAT_EQ(h.app().view().height(), dh * 0.5f);
    EXPECT_EQ(h.app().view().widthPort(), dw);
    ASSERT_TRUE(h.frames(2));
    ASSERT_TRUE(h.tap(amb::vk_f2));
    EXPECT_FALSE(h.app().fullscreen());
    EXPECT_EQ(h.app().window().width(), 960);
    EXPECT_EQ(h.app().window().height(), 540);
    EXPECT_FLOAT_EQ(h.app().view().width(), 960.f);
    EXPECT_FLOAT_EQ(h.app().view().height(), 540.f);
    EXPECT_EQ(h.app().view().widthPort(), 960);
    EXPECT_EQ(h.app().view().heightPort(), 540);
}

// The fullscreen switch on a display other than 1920 x 1080 changes the view's size: the light
// map (whole tiles, one more each way) and the world surface follow it on the next frame.
TEST(GameApp, AViewOfANewSizeTakesTheLightMapAndWorldSurfaceAlong)
{
    GameHarness h;
    ASSERT_TRUE(h.frames(10));
    ASSERT_TRUE(h.tap(amb::vk_escape));
    Game& game = h.app().game();
    EXPECT_EQ(game.lighting().target().width(), 976);
    h.app().view().setView(0.f, 0.f, 1280.f, 720.f);
    ASSERT_TRUE(h.frames(1));
    EXPECT_EQ(game.lighting().target().width(), 1296);
    EXPECT_EQ(game.lighting().target().height(), 736);
    EXPECT_EQ(game.worldSurface().width(), 1280);
    EXPECT_EQ(game.worldSurface().height(), 720);
}

TEST(GameApp, DisplaySwitchesFlipOnTheirKeys)
{
    GameHarness h;
    ASSERT_TRUE(h.frames(10));
    ASSERT_TRUE(h.tap(amb::vk_escape));
    Game& game = h.app().game();
    ASSERT_TRUE(game.slopeShadowsShown() && game.terrainDrawOption() && game.backgroundsShown());
    ASSERT_TRUE(h.tap(amb::vk_f5));
    EXPECT_FALSE(game.slopeShadowsShown());
    ASSERT_TRUE(h.tap(amb::vk_f6));
    EXPECT_FALSE(game.terrainDrawOption());
    ASSERT_TRUE(h.tap(amb::vk_f4));
    EXPECT_FALSE(game.backgroundsShown());
    // Held keys count once: a press, not a hold.
    h.keyDown(amb::vk_f5);
    ASSERT_TRUE(h.frames(5));
    h.keyUp(amb::vk_f5);
    ASSERT_TRUE(h.frames(1));
    EXPECT_TRUE(game.slopeShadowsShown());
}

TEST(GameApp, TheCloseBoxEndsTheLoopAndElapsedTimeCountsOnePerFrame)
{
    float before = elapsedTime();
    GameHarness h;
    ASSERT_TRUE(h.frames(10));
    ASSERT_TRUE(h.tap(amb::vk_escape));
    ASSERT_TRUE(h.frames(4));
    // Ten frames before the picture, none while it shows, one more after Escape's release, four.
    EXPECT_FLOAT_EQ(elapsedTime() - before, 15.f);
    h.closeWindow();
    // The frame that pumps the close still runs; the loop ends before the next one.
    EXPECT_TRUE(h.app().frame());
    EXPECT_FALSE(h.app().window().open());
    EXPECT_FALSE(h.app().frame());
    EXPECT_FALSE(h.app().frame());
    EXPECT_EQ(h.app().framesRun(), 16);
}

TEST(GameApp, TheCloseBoxOnTheWelcomePictureEndsTheRunThroughTheHelpPicture)
{
    GameHarness h;
    ASSERT_TRUE(h.frames(10));
    ASSERT_EQ(h.app().picture(), Picture::Welcome);
    h.closeWindow();
    EXPECT_TRUE(h.app().frame()); // the pass that pumps the close
    EXPECT_EQ(h.app().picture(), Picture::Welcome);
    // The next pass finds the window closed: the welcome and then the help picture end, and so
    // does the suspended frame; the loop stops before another.
    h.app().frame();
    EXPECT_EQ(h.app().picture(), Picture::None);
    EXPECT_EQ(h.app().frameCounter(), 100);
    EXPECT_EQ(h.app().framesRun(), 10);
    EXPECT_FALSE(h.app().frame());
}

TEST(GameApp, ClosingDuringLoadingStillJoinsTheThreadAndShutsDown)
{
    hvtest::PlayDirectory play;
    play.enter();
    GameApp::Options options;
    options.fixedFrameFactor = true;
    options.seed = 7;
    GameApp app(options);
    ASSERT_TRUE(app.startUp());
    amb::platform::postMessage(app.window().platformRecord()->window, amb::platform::WM_CLOSE, 0, 0);
    while (app.loadingFrame()) {}
    app.finishLoading();
    EXPECT_TRUE(app.game().worldLoaded());
    EXPECT_FALSE(app.frame());
    app.shutDown();
}

namespace {

// Whether Mesa's GL thread runs in this process: its queue's thread is named after the program
// with ":gl0" ("glxgears:gl0"; a long program name is cut short).
bool mesasGlThreadRuns()
{
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name.size() >= 4 && name.compare(name.size() - 4, 4, ":gl0") == 0)
            return true;
    }
    return false;
}

// What a start-up of the game leaves: mesa_glthread once the window is open ("(none)" when unset)
// and whether Mesa's GL thread runs; `player` is the player's own setting (null: none).
struct GlThreadStart {
    std::string setting;
    bool threadRuns = false;
};

GlThreadStart startWithGlThreadSetting(const char* player)
{
    if (player)
        setenv("mesa_glthread", player, 1);
    else
        unsetenv("mesa_glthread");
    hvtest::PlayDirectory play;
    play.enter();
    GameApp::Options options;
    options.fixedFrameFactor = true;
    options.seed = 7;
    options.makeWorld = hvtest::smallWorld();
    GameApp app(options);
    GlThreadStart start;
    if (!app.startUp()) {
        ADD_FAILURE() << "the game's start-up failed";
        return start;
    }
    const char* setting = std::getenv("mesa_glthread");
    start.setting = setting ? setting : "(none)";
    start.threadRuns = mesasGlThreadRuns();
    amb::platform::postMessage(app.window().platformRecord()->window, amb::platform::WM_CLOSE, 0, 0);
    while (app.loadingFrame()) {}
    app.finishLoading();
    app.shutDown();
    return start;
}

} // namespace

// The game asks Mesa for its GL thread (the driver's vertex work and binning leave the game's
// thread) before its window opens, when the player has not set mesa_glthread.
TEST(GameApp, AsksForMesasGlThreadBeforeItsWindowOpens)
{
    const GlThreadStart start = startWithGlThreadSetting(nullptr);
    EXPECT_EQ(start.setting, "true");
    EXPECT_TRUE(start.threadRuns);
}

TEST(GameApp, KeepsThePlayersOwnGlThreadSetting)
{
    const GlThreadStart start = startWithGlThreadSetting("false");
    EXPECT_EQ(start.setting, "false");
    EXPECT_FALSE(start.threadRuns);
}

TEST(GameApp, TheFrameLoopDrawsTheLitWorld)
{
    GameHarness h;
    ASSERT_TRUE(h.frames(10));
    ASSERT_TRUE(h.tap(amb::vk_escape));
    // Look at the surface in the middle of the generated world: the first solid tile going down.
    terra::World& world = h.app().game().world();
    ASSERT_GT(world.columns(), 0);
    int column = world.columns() / 2;
    int row = 0;
    while (row < world.rows() && !world.tileSolid(column, row))
        ++row;
    ASSERT_LT(row, world.rows());
    amb::View& view = h.app().view();
    // The camera places the view each frame, so draw right after placing it by hand.
    view.setView(column * 16.f - view.width() / 2, row * 16.f - view.height() / 2, view.width(), view.height());
    std::vector<hvtest::Pixel> picture = h.drawPasses();
    std::set<hvtest::Pixel> colours(picture.begin(), picture.end());
    EXPECT_GT(colours.size(), 50u) << "terrain, not a blank or uniform picture";
    // Lit: the picture is neither all dark nor all white.
    long dark = 0, white = 0;
    for (const hvtest::Pixel& p : picture) {
        dark += p.r + p.g + p.b < 60;
        white += p.r + p.g + p.b > 740;
    }
    EXPECT_LT(dark, static_cast<long>(picture.size()) * 9 / 10);
    EXPECT_LT(white, static_cast<long>(picture.size()) * 9 / 10);
    // Upright: the lit sky above the surface, the unlit depths below it.
    const int w = h.app().window().width(), rows = h.app().window().height();
    auto bandBrightness = [&](int top, int bottom) {
        long sum = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < w; ++x) {
                const hvtest::Pixel& p = picture[static_cast<std::size_t>(y) * w + x];
                sum += p.r + p.g + p.b;
            }
        return sum / (static_cast<long>(bottom - top) * w);
    };
    EXPECT_GT(bandBrightness(0, rows / 8), bandBrightness(rows * 7 / 8, rows) + 100);
}

TEST(GameApp, AFixedWorldSeedGeneratesTheSameWorld)
{
    // Generation scales the biome table and appends the dungeons' records: the second run starts
    // from the table as the game's run found it.
    std::vector<BiomeDefinition> loaded;
    hvtest::HarnessSetup setup;
    setup.seed = 7;
    setup.makeWorld = [&](terra::World& world, terra::RegionGrid& grid) {
        loaded = StaticContainer<BiomeDefinition>::_elements;
        terra::generateWorld(world, grid, 7);
    };
    GameHarness h(setup);
    terra::World& world = h.app().game().world();
    std::vector<terra::Tile> first;
    for (int row = 0; row < world.rows(); ++row)
        for (int column = 0; column < world.columns(); ++column)
            first.push_back(world.tileAt(column, row));
    const std::size_t objects = amb::InstanceContext::getGlobal()->instances(ObjectType::Decoration).size();
    StaticContainer<BiomeDefinition>::_elements = loaded;
    terra::World again;
    terra::RegionGrid grid(0, 0);
    terra::generateWorld(again, grid, 7);
    ASSERT_EQ(again.columns(), world.columns());
    ASSERT_EQ(again.rows(), world.rows());
    long differing = 0;
    std::size_t i = 0;
    for (int row = 0; row < again.rows(); ++row)
        for (int column = 0; column < again.columns(); ++column)
            differing += !(first[i++] == again.tileAt(column, row));
    EXPECT_EQ(differing, 0);
    // The second world's objects joined the same context: twice as many decorations.
    EXPECT_EQ(amb::InstanceContext::getGlobal()->instances(ObjectType::Decoration).size(), 2 * objects);
}

TEST(GameApp, ArrowKeysSteerTheViewThroughTheCamera)
{
    hvtest::HarnessSetup setup;
    // With a player the camera follows it instead.
    setup.withoutPlayer = true;
    GameHarness h(setup);
    ASSERT_TRUE(h.frames(10));
    ASSERT_TRUE(h.tap(amb::vk_escape));
    ASSERT_TRUE(h.frames(40));
    amb::View& view = h.app().view();
    const float x0 = view.x();
    EXPECT_FLOAT_EQ(x0, 16.f) << "the start target keeps the view at the left bound";
    h.keyDown(amb::vk_right);
    ASSERT_TRUE(h.frames(20));
    h.keyUp(amb::vk_right);
    ASSERT_TRUE(h.frames(1));
    EXPECT_GT(view.x(), x0 + 16.f * 10) << "held right moves the target 16 pixels a frame";
    const float y0 = view.y();
    h.keyDown(amb::vk_down);
    ASSERT_TRUE(h.frames(10));
    h.keyUp(amb::vk_down);
    EXPECT_GT(view.y(), y0 + 16.f * 5);

    // Held past the world's edges, the target stays at them: the way back starts at once.
    for (const auto& [away, back] : {std::pair{amb::vk_left, amb::vk_right}, std::pair{amb::vk_up, amb::vk_down}}) {
        h.keyDown(away);
        ASSERT_TRUE(h.frames(60));
        h.keyUp(away);
        ASSERT_TRUE(h.frames(1));
        const float x = view.x(), y = view.y();
        h.keyDown(back);
        ASSERT_TRUE(h.frames(2));
        h.keyUp(back);
        EXPECT_GT(view.x() + view.y(), x + y + 16.f) << "key " << back;
    }
}

namespace {

// A living object that draws nothing itself: only its life bar or target marker shows.
struct Marker : AliveObject {
    Marker(float x, float y) : terra::DynamicObject(x, y, ObjectType::Slime, &box) {}
    static const amb::Rect box;
};
const amb::Rect Marker::box(0, 0, 24, 24);

} // namespace

TEST(GameApp, TheClockRunsAndLivingObjectsShowTheirBarsAndMarker)
{
    // The first living object, the player, builds the palette shader from its data file.
    ::testing::internal::CaptureStdout();
    GameHarness h;
    ASSERT_TRUE(h.frames(10));
    ASSERT_TRUE(h.tap(amb::vk_escape));
    Game& game = h.app().game();
    const float before = game.time().dayFraction();
    ASSERT_TRUE(h.frames(100));
    EXPECT_NEAR(game.time().dayFraction() - before, 100 * GameTime::rate, 1e-5) << "one clock step per frame";

    amb::View& view = h.app().view();
    Marker* marker = amb::instanceCreate<Marker>(view.x() + view.width() / 2, view.y() + view.height() / 2);
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("Link alive shader\n"), std::string::npos);
    ASSERT_TRUE(AliveObject::paletteShaderLinked());
    amb::metatextureUse("slime_monster");
    AliveObject::usePaletteShader(2);
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_NE(program, 0);
    AliveObject::unusePaletteShader();
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(program, 0);

    // Draw passes by hand, read from the back buffer: without the object, with its life bar, and
    // with the target marker once the selector has taken it.
    auto draw = [&] { return h.drawPasses(); };
    // The bar and the marker sit on the middle of the box's top edge, 12 pixels above it.
    const int cx = static_cast<int>(view.width() / 2) + 12, cy = static_cast<int>(view.height() / 2) - 12;
    auto differs = [&](const std::vector<hvtest::Pixel>& a, const std::vector<hvtest::Pixel>& b) {
        int count = 0;
        const int w = h.app().window().width();
        for (int y = cy - 20; y < cy + 4; ++y)
            for (int x = cx - 20; x < cx + 20; ++x)
                count += a[static_cast<std::size_t>(y) * w + x] != b[static_cast<std::size_t>(y) * w + x];
        return count;
    };
    const std::vector<hvtest::Pixel> withBar = draw();
    ASSERT_NE(game.player(), nullptr);
    game.targetSelector().update(game.player());
    ASSERT_EQ(game.targetSelector().target(), marker);
    const std::vector<hvtest::Pixel> withMarker = draw();
    marker->instanceDestroy();
    const std::vector<hvtest::Pixel> without = draw();
    EXPECT_GT(differs(without, withBar), 20) << "a life bar above the object";
    EXPECT_GT(differs(without, withMarker), 5) << "the target marker instead";
    EXPECT_GT(differs(withBar, withMarker), 5);
}

TEST(GameApp, ANewGameHasTheStarterToolsOnTheBarAndTheTinArmourOn)
{
    GameHarness h;
    ASSERT_TRUE(h.frames(1));
    Game& game = h.app().game();
    EXPECT_EQ(game.itemsBar().slot(0).id(), assetIdFromName("hv_axe"));
    EXPECT_EQ(game.itemsBar().slot(1).id(), assetIdFromName("hv_pickaxe_tin"));
    EXPECT_EQ(game.itemsBar().size(), 12u);
    EXPECT_EQ(game.equipment().slot(8).id(), assetIdFromName("hv_armor_body_tin"));
    EXPECT_EQ(game.equipment().slot(12).id(), assetIdFromName("hv_armor_legs_tin"));
    EXPECT_EQ(game.equipment().size(), 20u);
    EXPECT_EQ(game.backpack().size(), 512u);
    EXPECT_TRUE(game.backpack().isEmpty());
    EXPECT_FALSE(game.itemsBar().slot(0).id().isVoid());
}
