// The frames around a Ctrl+S of the whole game with a full-size generated world (22 x 16 chunks):
// the frame that takes the save in memory, the frames drawn while the worker writes and flushes
// the set, and the longest of them, each also as a ratio to a same-run reference (a 46 MB copy
// into fresh memory), so that figures from a busy machine compare. Needs a display; runs in a
// play directory of its own (assets/ and bgm/ linked), so no save of the project is touched.
#include "common/messageLog.h"
#include "game/game.h"
#include "game/gameApp.h"
#include "platform/platform.h"
#include "window/input.h"
#include "window/window.h"
#include "window/windowImpl.h"

#include "../inProcessGame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::unique_ptr<GameApp> app;
fs::path playDirectory;

double nowMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void post(unsigned message, int vk)
{
    amb::platform::postMessage(
        app->window().platformRecord()->window, message, static_cast<amb::platform::WParam>(vk), 0);
}

bool startGame(benchmark::State& state)
{
    playDirectory = fs::temp_directory_path() / ("hv_bench_save_" + std::to_string(::getpid()));
    fs::create_directories(playDirectory / "userdata");
    fs::create_directory_symlink(fs::path(AMB_SOURCE_DIR) / "assets", playDirectory / "assets");
    fs::create_directory_symlink(fs::path(AMB_SOURCE_DIR) / "bgm", playDirectory / "bgm");
    if (chdir(playDirectory.c_str()) != 0) {
        state.SkipWithError("the play directory cannot be entered");
        return false;
    }
    if (!launchGame(state, app, GameApp::Options{false, 1u, 1u, {}}))
        return false;
    app->window().setSynchronization(false);
    // Past the welcome picture.
    while (app->frameCounter() < 10)
        app->frame();
    post(amb::platform::WM_KEYDOWN, amb::vk_escape);
    app->frame();
    post(amb::platform::WM_KEYUP, amb::vk_escape);
    for (int i = 0; i < 60; ++i)
        app->frame();
    return true;
}

// A 46 MB copy into memory just allocated: what a save's frame would cost if it copied the world's
// tiles with nothing else to do. The reference of the ratios.
double freshCopyMs()
{
    static std::vector<char> source(46u << 20, 1);
    const double start = nowMs();
    std::unique_ptr<char[]> copy = std::make_unique_for_overwrite<char[]>(source.size());
    std::memcpy(copy.get(), source.data(), source.size());
    benchmark::DoNotOptimize(copy.get());
    benchmark::ClobberMemory();
    return nowMs() - start;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// One Ctrl+S: the frame that takes it, then frames until the result is told, then as many again
// as before it. The iteration's time is the Ctrl+S frame's, which takes the world's tiles as a
// snapshot without copying them.
void BM_FramesAroundCtrlS(benchmark::State& state)
{
    if (!app && !startGame(state))
        return;
    Game& game = app->game();
    std::vector<double> references, plain, plainCpu, ctrlS, ctrlSCpu;
    double longest = 0;
    long whileWriting = 0;
    for (auto _ : state) {
        references.push_back(freshCopyMs());
        std::vector<double> before, beforeCpu;
        for (int i = 0; i < 30; ++i) {
            const double cpu = 1e3 * clockSeconds(CLOCK_THREAD_CPUTIME_ID), start = nowMs();
            app->frame();
            before.push_back(nowMs() - start);
            beforeCpu.push_back(1e3 * clockSeconds(CLOCK_THREAD_CPUTIME_ID) - cpu);
        }
        plain.push_back(median(before));
        plainCpu.push_back(median(beforeCpu));
        post(amb::platform::WM_KEYDOWN, amb::vk_control);
        post(amb::platform::WM_KEYDOWN, 'S');
        const double cpu = 1e3 * clockSeconds(CLOCK_THREAD_CPUTIME_ID), start = nowMs();
        app->frame();
        const double taken = nowMs() - start;
        ctrlSCpu.push_back(1e3 * clockSeconds(CLOCK_THREAD_CPUTIME_ID) - cpu);
        ctrlS.push_back(taken);
        state.SetIterationTime(taken / 1e3);
        longest = std::max(longest, taken);
        post(amb::platform::WM_KEYUP, 'S');
        post(amb::platform::WM_KEYUP, amb::vk_control);
        if (!game.saving())
            state.SkipWithError("Ctrl+S started no save");
        long frames = 0;
        while (game.saving()) {
            const double at = nowMs();
            app->frame();
            longest = std::max(longest, nowMs() - at);
            ++frames;
        }
        whileWriting = std::max(whileWriting, frames);
        if (MessageLog::instance().lines().empty() || MessageLog::instance().lines().back() != "Game saved.")
            state.SkipWithError("the save was not written");
        for (int i = 0; i < 30; ++i) {
            const double at = nowMs();
            app->frame();
            longest = std::max(longest, nowMs() - at);
        }
    }
    if (ctrlS.size() < 2)
        return;
    const double reference = median(references);
    const double later = median(std::vector<double>(ctrlS.begin() + 1, ctrlS.end()));
    const double laterCpu = median(std::vector<double>(ctrlSCpu.begin() + 1, ctrlSCpu.end()));
    state.counters["copy_46MB_ms"] = reference;
    state.counters["plain_frame_ms"] = median(plain);
    state.counters["plain_cpu_ms"] = median(plainCpu);
    state.counters["first_ctrlS_frame_ms"] = ctrlS.front();
    state.counters["first_ctrlS_cpu_ms"] = ctrlSCpu.front();
    state.counters["later_ctrlS_frame_ms"] = later;
    state.counters["later_ctrlS_cpu_ms"] = laterCpu;
    state.counters["longest_frame_ms"] = longest;
    state.counters["frames_while_writing"] = static_cast<double>(whileWriting);
    state.counters["plain_per_copy"] = median(plain) / reference;
    state.counters["first_ctrlS_per_copy"] = ctrlS.front() / reference;
    state.counters["later_ctrlS_per_copy"] = later / reference;
    state.counters["longest_per_copy"] = longest / reference;
}
BENCHMARK(BM_FramesAroundCtrlS)->Iterations(6)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const int status = runGameBenchmarks(argc, argv, app);
    if (!playDirectory.empty())
        fs::remove_all(playDirectory);
    return status;
}
