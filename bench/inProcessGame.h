// Benchmark programs that run the game in-process: its launch, and their main.
#pragma once

#include "game/gameApp.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

// A clock's reading in seconds: CLOCK_THREAD_CPUTIME_ID for the main thread's CPU,
// CLOCK_PROCESS_CPUTIME_ID for the process's, CLOCK_MONOTONIC for the wall.
inline double clockSeconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Starts the game and loads its world as a launch does; false, with the benchmark skipped, when
// the start-up failed.
inline bool launchGame(benchmark::State& state, std::unique_ptr<GameApp>& app, const GameApp::Options& options)
{
    app = std::make_unique<GameApp>(options);
    if (!app->startUp()) {
        app.reset();
        state.SkipWithError("the game's start-up failed");
        return false;
    }
    while (app->loadingFrame()) {}
    app->finishLoading();
    return true;
}

// The benchmarks, then the game's end while the atlas registry and the window's context are
// still there (before the statics go).
inline int runGameBenchmarks(int argc, char** argv, std::unique_ptr<GameApp>& app)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (app)
        app->shutDown();
    app.reset();
    return 0;
}
