// The whole game in-process from the project's root: start-up to the first frame (asset lists,
// definitions, world generation on the loading thread), then single frames of the loop over the
// surface of the world. Needs a display; run from anywhere (it changes to the project's root).
#include "game/game.h"
#include "game/gameApp.h"
#include "platform/platform.h"
#include "window/input.h"
#include "window/view.h"
#include "window/window.h"
#include "window/windowImpl.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <unistd.h>

namespace {

std::unique_ptr<GameApp> app;

void post(unsigned message, int vk)
{
    amb::platform::postMessage(
        app->window().platformRecord()->window, message, static_cast<amb::platform::WParam>(vk), 0);
}

// Measured once: what a player waits for from launch to the first frame of the loop.
void BM_StartUpToFirstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        if (chdir(AMB_SOURCE_DIR) != 0) {
            state.SkipWithError("project root not found");
            return;
        }
        app = std::make_unique<GameApp>(GameApp::Options{false, 1u, 1u, {}});
        app->startUp();
        while (app->loadingFrame()) {}
        app->finishLoading();
        app->frame();
    }
}
BENCHMARK(BM_StartUpToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// One frame of the loop (step, view, lighting, world and interface draw, swap) with the view on
// the surface at the middle of the world.
void BM_Frame(benchmark::State& state)
{
    if (!app) {
        state.SkipWithError("start-up did not run");
        return;
    }
    // Past the welcome picture.
    while (app->frameCounter() < 10)
        app->frame();
    post(amb::platform::WM_KEYDOWN, amb::vk_escape);
    app->frame();
    post(amb::platform::WM_KEYUP, amb::vk_escape);
    app->frame();
    terra::World& world = app->game().world();
    const int column = world.columns() / 2;
    int row = 0;
    while (row < world.rows() && !world.tileSolid(column, row))
        ++row;
    // Hold Right and Down until the camera target reaches the surface there.
    amb::View& view = app->view();
    post(amb::platform::WM_KEYDOWN, amb::vk_right);
    while (view.x() + view.width() / 2 < column * 16.f && app->frame()) {}
    post(amb::platform::WM_KEYUP, amb::vk_right);
    post(amb::platform::WM_KEYDOWN, amb::vk_down);
    while (view.y() + view.height() / 2 < row * 16.f && app->frame()) {}
    post(amb::platform::WM_KEYUP, amb::vk_down);
    for (auto _ : state)
        app->frame();
    app->shutDown();
    app.reset();
}
// A fixed count: the function runs once, and its end shuts the game down.
BENCHMARK(BM_Frame)->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace
