// The whole game in-process from the project's root: start-up to the first frame (asset lists,
// definitions, world generation on the loading thread), then single frames of the loop over the
// surface of the world. Needs a display; run from anywhere (it changes to the project's root).
// Each benchmark starts the game when it is not running yet, so either runs alone.
#include "game/game.h"
#include "game/gameApp.h"
#include "platform/platform.h"
#include "window/input.h"
#include "window/view.h"
#include "window/window.h"
#include "window/windowImpl.h"

#include "../inProcessGame.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace {

// One game per process: the definition tables and the atlas registry are filled once. main ends
// it before the program's statics (the atlas registry among them) go.
std::unique_ptr<GameApp> app;
bool onTheSurface = false;

void post(unsigned message, int vk)
{
    amb::platform::postMessage(
        app->window().platformRecord()->window, message, static_cast<amb::platform::WParam>(vk), 0);
}

// Launch to the first frame of the loop, as a player waits for it; false when it failed.
bool startGame(benchmark::State& state)
{
    if (chdir(AMB_SOURCE_DIR) != 0) {
        state.SkipWithError("project root not found");
        return false;
    }
    if (!launchGame(state, app, GameApp::Options{false, 1u, 1u, {}}))
        return false;
    // Frames are measured, not held to the display's rate.
    app->window().setSynchronization(false);
    app->frame();
    return true;
}

// Past the welcome picture, then the camera target held Right and Down until the view's centre
// reaches the surface at the middle of the world.
void moveToTheSurface()
{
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
    amb::View& view = app->view();
    post(amb::platform::WM_KEYDOWN, amb::vk_right);
    while (view.x() + view.width() / 2 < column * 16.f && app->frame()) {}
    post(amb::platform::WM_KEYUP, amb::vk_right);
    post(amb::platform::WM_KEYDOWN, amb::vk_down);
    while (view.y() + view.height() / 2 < row * 16.f && app->frame()) {}
    post(amb::platform::WM_KEYUP, amb::vk_down);
    onTheSurface = true;
}

// Measured once: what a player waits for from launch to the first frame of the loop.
void BM_StartUpToFirstFrame(benchmark::State& state)
{
    if (app) {
        state.SkipWithError("the game already runs in this process: select this benchmark alone");
        return;
    }
    for (auto _ : state)
        if (!startGame(state))
            return;
}
BENCHMARK(BM_StartUpToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// One frame of the loop (step, view, lighting, world and interface draw, swap) with the view on
// the surface at the middle of the world; starts the game itself when it runs alone.
void BM_Frame(benchmark::State& state)
{
    if (!app && !startGame(state))
        return;
    if (!onTheSurface)
        moveToTheSurface();
    for (auto _ : state)
        app->frame();
}
// The frames measured: HV_BENCH_FRAMES, else 600 (the test tree's runs only check that the program
// runs, and measure a few).
benchmark::IterationCount measuredFrames()
{
    const char* frames = std::getenv("HV_BENCH_FRAMES");
    return frames && std::atoi(frames) > 0 ? std::atoi(frames) : 600;
}

BENCHMARK(BM_Frame)->Iterations(measuredFrames())->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return runGameBenchmarks(argc, argv, app); }
