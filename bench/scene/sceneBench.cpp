// Speed of the instance step over 100 000 instances and of the collision
// grid's insert, move and queries with 10 000 entities.
#include "collision/collisionGrid.h"
#include "collision/rect.h"
#include "core/random.h"
#include "scene/instanceContext.h"
#include "scene/instanceCreate.h"
#include "scene/object.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Every mover, entity and the query probe share this 16 x 16 box.
const amb::Rect kBox(0, 0, 16, 16);

class Mover : public amb::Object {
public:
    Mover(float x, float y, int index) : Object(x, y, index, &kBox) {}
    // The step does as little as a step can, so the measure is mostly the context's own walk over
    // its instances.
    void step(float dt) override { position.x += dt; }
};

void BM_InstanceContextStep(benchmark::State& state)
{
    amb::InstanceContext ctx;
    // instanceCreate places the movers in the global context, so this local one is made global
    // first; the default is set back before ctx goes out of scope.
    amb::InstanceContext::setGlobal(ctx);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        amb::instanceCreate<Mover>(float(i), 0.0f, i % 40); // the game's 41 object indices
    for (auto _ : state)
        ctx.step(1.0f, true);
    state.SetItemsProcessed(state.iterations() * n);
    amb::InstanceContext::setGlobal(*amb::InstanceContext::getDefault());
}
BENCHMARK(BM_InstanceContextStep)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The game's world: 45056 x 32768 pixels; cell size from the argument.
constexpr int kWorldW = 45056, kWorldH = 32768, kEntities = 10000;

// Scales amb::rand() by 1/32767 and by extent - 64, so a draw of 32767 gives 44992 for the width
// of 45056, which keeps a 16-pixel box inside the world.
float randomIn(int extent) { return float(amb::rand()) / 32767.0f * float(extent - 64); }

std::vector<std::unique_ptr<amb::Entity2d>> makeEntities()
{
    // A fixed seed gives every benchmark the same layout.
    amb::srand(7);
    std::vector<std::unique_ptr<amb::Entity2d>> v;
    for (int i = 0; i < kEntities; ++i)
        v.push_back(std::make_unique<amb::Entity2d>(randomIn(kWorldW), randomIn(kWorldH), &kBox));
    return v;
}

std::unique_ptr<amb::CollisionGrid> makeGrid(int cell)
{
    // Rounds the cell counts up so a partial last cell still exists; both arguments divide the
    // world exactly (256 gives 176 x 128 cells, 2048 gives 22 x 16).
    return std::make_unique<amb::CollisionGrid>(cell, cell, (kWorldW + cell - 1) / cell, (kWorldH + cell - 1) / cell);
}

void BM_CollisionGridInsert(benchmark::State& state)
{
    // The grid holds raw pointers to these entities, and it is declared after them, so it is
    // destroyed first.
    const auto entities = makeEntities();
    auto grid = makeGrid(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (const auto& e : entities)
            grid->insert(e.get());
        // Clearing is left out of the timing, so each iteration inserts into an empty grid.
        state.PauseTiming();
        grid->clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_CollisionGridInsert)->Arg(256)->Arg(2048)->Unit(benchmark::kMicrosecond);

void BM_CollisionGridMove(benchmark::State& state)
{
    const auto entities = makeEntities();
    auto grid = makeGrid(static_cast<int>(state.range(0)));
    for (const auto& e : entities)
        grid->insert(e.get());
    float step = 3.0f;
    for (auto _ : state) {
        // Every entity moves: remove, change position, insert again.
        for (const auto& e : entities) {
            grid->remove(e.get());
            e->position.x += step;
            grid->insert(e.get());
        }
        // The sign flips each iteration, so entities swing between two positions instead of
        // drifting off the world.
        step = -step;
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_CollisionGridMove)->Arg(256)->Arg(2048)->Unit(benchmark::kMicrosecond);

void BM_CollisionGridQuery(benchmark::State& state)
{
    const auto entities = makeEntities();
    auto grid = makeGrid(static_cast<int>(state.range(0)));
    for (const auto& e : entities)
        grid->insert(e.get());
    // The probe is never inserted; only its box is tested at each point.
    const amb::Entity2d probe(0, 0, &kBox);
    std::vector<std::pair<float, float>> points;
    for (int i = 0; i < kEntities; ++i)
        points.emplace_back(randomIn(kWorldW), randomIn(kWorldH));
    for (auto _ : state) {
        int hits = 0;
        for (const auto& p : points)
            hits += grid->collision(&probe, p.first, p.second);
        // The summed results keep the queries from being optimized away.
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_CollisionGridQuery)->Arg(256)->Arg(2048)->Unit(benchmark::kMicrosecond);

// One screen (960 x 540) of entities, as a draw or light pass asks for.
void BM_CollisionGridRetrieveView(benchmark::State& state)
{
    const auto entities = makeEntities();
    auto grid = makeGrid(static_cast<int>(state.range(0)));
    for (const auto& e : entities)
        grid->insert(e.get());
    for (auto _ : state) {
        // The rectangle is 960 x 540 pixels, one screen, placed well inside the world.
        const auto v = grid->retrieve(20000, 15000, 20960, 15540, 1);
        benchmark::DoNotOptimize(v.data());
    }
}
BENCHMARK(BM_CollisionGridRetrieveView)->Arg(256)->Arg(2048)->Unit(benchmark::kMicrosecond);

} // namespace
