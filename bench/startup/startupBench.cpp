// Launch to the first frame of the loop, as a player waits for it: each launch is a process of its
// own (forked before any window or thread exists, so the definition tables and atlases start
// empty), run in a play directory with the project's assets. A new world (seed 1), and the same
// world from the files it saved. Each launch is given beside a 46 MB copy into fresh memory timed
// just before it, so that the figures of a noisy machine can be read as ratios. Needs a display.
#include "game/game.h"
#include "game/gameApp.h"
#include "window/window.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// What one launch measured, handed from the child through a pipe.
struct Launch {
    bool ok = false;
    double wallMs = 0;       // launch to the end of the first frame of the loop
    double cpuMs = 0;        // every thread of the process, over the same span
    double startUpMs = 0;    // window, asset lists, definitions and atlases, the Game
    double loadingMs = 0;    // the loading screen until the world is there, the player
    double firstFrameMs = 0; // the first frame of the loop
};

double cpuMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// A play directory: the project's assets linked, a user folder of its own.
struct PlayDirectory {
    fs::path path;
    explicit PlayDirectory(const char* name)
    {
        path = fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
        fs::remove_all(path);
        fs::create_directories(path / "userdata");
        fs::create_directory_symlink(fs::path(AMB_SOURCE_DIR) / "assets", path / "assets");
        fs::create_directory_symlink(fs::path(AMB_SOURCE_DIR) / "bgm", path / "bgm");
    }
    ~PlayDirectory()
    {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path log() const { return path / "launch.log"; }
};

// In the child: the launch as main runs it, then (when asked) Ctrl+S's save and the shut-down.
Launch launchInChild(bool save)
{
    Launch r;
    const Clock::time_point start = Clock::now();
    const double cpuStart = cpuMilliseconds();
    GameApp app(GameApp::Options{false, 1u, 1u, {}});
    if (!app.startUp())
        return r;
    r.startUpMs = millisecondsSince(start);
    while (app.loadingFrame()) {}
    app.finishLoading();
    r.loadingMs = millisecondsSince(start) - r.startUpMs;
    // Frames are measured, not held to the display's rate.
    app.window().setSynchronization(false);
    app.frame();
    r.wallMs = millisecondsSince(start);
    r.cpuMs = cpuMilliseconds() - cpuStart;
    r.firstFrameMs = r.wallMs - r.startUpMs - r.loadingMs;
    // Ctrl+S, waited for: the caller checks that the files are there.
    r.ok = !save || app.game().startSave();
    if (save && r.ok)
        app.game().finishSave();
    app.shutDown();
    return r;
}

// One launch in a fresh process in the play directory; its output goes to the directory's log,
// which is shown when the launch fails.
Launch launch(const PlayDirectory& play, bool save)
{
    Launch r;
    int fds[2];
    if (pipe(fds) != 0)
        return r;
    std::cout.flush();
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const int log = open(play.log().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (log < 0 || dup2(log, STDOUT_FILENO) < 0 || chdir(play.path.c_str()) != 0)
            _exit(2);
        const Launch child = launchInChild(save);
        std::fflush(nullptr);
        const bool written = write(fds[1], &child, sizeof child) == static_cast<ssize_t>(sizeof child);
        _exit(written && child.ok ? 0 : 1);
    }
    close(fds[1]);
    Launch child;
    const bool read = pid > 0 && ::read(fds[0], &child, sizeof child) == static_cast<ssize_t>(sizeof child);
    close(fds[0]);
    int status = 0;
    if (pid > 0)
        waitpid(pid, &status, 0);
    if (read && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return child;
    std::ifstream log(play.log());
    std::cerr << "the launch failed; its output:\n";
    if (log.peek() != std::ifstream::traits_type::eof())
        std::cerr << log.rdbuf() << '\n';
    return r;
}

constexpr std::size_t copyBytes = 46u << 20;

// The reference: 46 MB copied into memory never touched before.
double copyIntoFreshMemory()
{
    static const std::unique_ptr<char[]> source = [] {
        auto bytes = std::make_unique<char[]>(copyBytes);
        for (std::size_t i = 0; i < copyBytes; ++i)
            bytes[i] = static_cast<char>(i * 31u);
        return bytes;
    }();
    const Clock::time_point start = Clock::now();
    std::unique_ptr<char[]> target(new char[copyBytes]);
    std::memcpy(target.get(), source.get(), copyBytes);
    benchmark::DoNotOptimize(target.get());
    benchmark::ClobberMemory();
    return millisecondsSince(start);
}

void report(benchmark::State& state, const Launch& sum, double copySumMs, int launches)
{
    const double n = launches;
    state.counters["copy_ms"] = copySumMs / n;
    state.counters["ratio_to_copy"] = sum.wallMs / copySumMs;
    state.counters["cpu_ms"] = sum.cpuMs / n;
    state.counters["startup_ms"] = sum.startUpMs / n;
    state.counters["loading_ms"] = sum.loadingMs / n;
    state.counters["first_frame_ms"] = sum.firstFrameMs / n;
}

void measureLaunches(benchmark::State& state, const PlayDirectory& play, bool keepUserFiles)
{
    Launch sum;
    double copySumMs = 0;
    int launches = 0;
    for (auto _ : state) {
        if (!keepUserFiles) {
            fs::remove_all(play.path / "userdata");
            fs::create_directory(play.path / "userdata");
        }
        copySumMs += copyIntoFreshMemory();
        const Launch r = launch(play, false);
        if (!r.ok) {
            state.SkipWithError("the launch failed (its output is above)");
            return;
        }
        state.SetIterationTime(r.wallMs / 1e3);
        sum.wallMs += r.wallMs;
        sum.cpuMs += r.cpuMs;
        sum.startUpMs += r.startUpMs;
        sum.loadingMs += r.loadingMs;
        sum.firstFrameMs += r.firstFrameMs;
        ++launches;
    }
    report(state, sum, copySumMs, launches);
}

void BM_CopyIntoFreshMemory(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(copyIntoFreshMemory() / 1e3);
}
BENCHMARK(BM_CopyIntoFreshMemory)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_LaunchNewWorld(benchmark::State& state)
{
    const PlayDirectory play("halvane-launch-new");
    measureLaunches(state, play, false);
}
BENCHMARK(BM_LaunchNewWorld)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The saved files come from a launch of a new world that saves before it ends.
void BM_LaunchFromSave(benchmark::State& state)
{
    const PlayDirectory play("halvane-launch-saved");
    if (!launch(play, true).ok || !fs::exists(play.path / "userdata" / "world.bin")) {
        state.SkipWithError("the world could not be made and saved (its output is above)");
        return;
    }
    measureLaunches(state, play, true);
}
BENCHMARK(BM_LaunchFromSave)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
