// A busy effects frame on the CPU: digging debris (a 10-particle burst every frame into a list
// kept thousands strong) and fire shed by 200 flying bullets, each stepped as the game steps them.
// Run from anywhere: it reads the fire pictures from the project's root.
#include "core/random.h"
#include "living/effects/fireEffects.h"
#include "living/effects/simpleParticles.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

// Debris only: bursts as fast digging makes them, with the list at its steady size.
void BM_DebrisFrame(benchmark::State& state)
{
    const int burstsPerFrame = static_cast<int>(state.range(0));
    SimpleParticles particles;
    amb::srand(1);
    auto frame = [&] {
        for (int b = 0; b < burstsPerFrame; ++b)
            for (int i = 0; i < 10; ++i)
                particles.add(100.f + b, 200.f, 0.5f - amb::rand() / 32767.f, -1.5f, 0x336699);
        particles.update(1.f);
    };
    for (int i = 0; i < 100; ++i)
        frame(); // the list reaches its steady size (100 frames of life)
    for (auto _ : state)
        frame();
    state.counters["alive"] = particles.aliveCount();
}
BENCHMARK(BM_DebrisFrame)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

// Fire only: every bullet sheds one burst per frame, half of them big.
void BM_FireFrame(benchmark::State& state)
{
    if (chdir(AMB_SOURCE_DIR) != 0) {
        state.SkipWithError("project root not found");
        return;
    }
    const int bullets = static_cast<int>(state.range(0));
    FireEffects fire;
    amb::srand(1);
    auto frame = [&] {
        for (int b = 0; b < bullets; ++b)
            fire.emit(10.f * b, 300.f, b % 2 ? 1.f : 2.f);
        fire.update(1.f);
    };
    for (int i = 0; i < 40; ++i)
        frame();
    for (auto _ : state)
        frame();
    int alive = 0;
    for (const amb::Particle& p : fire.system().particles().particles())
        alive += p.alive();
    state.counters["alive"] = alive;
}
BENCHMARK(BM_FireFrame)->Arg(200)->Unit(benchmark::kMicrosecond);

// Both, as one game frame of digging while 200 bullets fly.
void BM_BusyEffectsFrame(benchmark::State& state)
{
    if (chdir(AMB_SOURCE_DIR) != 0) {
        state.SkipWithError("project root not found");
        return;
    }
    SimpleParticles debris;
    FireEffects fire;
    amb::srand(1);
    auto frame = [&] {
        for (int i = 0; i < 10; ++i)
            debris.add(100.f, 200.f, 0.5f - amb::rand() / 32767.f, -1.5f, 0x336699);
        for (int b = 0; b < 200; ++b)
            fire.emit(10.f * b, 300.f, b % 2 ? 1.f : 2.f);
        fire.update(1.f);
        debris.update(1.f);
    };
    for (int i = 0; i < 100; ++i)
        frame();
    for (auto _ : state)
        frame();
}
BENCHMARK(BM_BusyEffectsFrame)->Unit(benchmark::kMicrosecond);

} // namespace
