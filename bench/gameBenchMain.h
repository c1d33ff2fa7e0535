// The main of a benchmark program that runs the game in-process: the benchmarks, then the game's
// end while the atlas registry and the window's context are still there (before the statics go).
#pragma once

#include "game/gameApp.h"

#include <benchmark/benchmark.h>

#include <memory>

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
