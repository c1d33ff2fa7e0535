// Tile world costs: reading every tile of the game's world, writing and
// reading back every chunk's stored form, and one physics frame of 1000
// slope-walking objects.
#include "collision/rect.h"
#include "scene/instanceContext.h"
#include "scene/instanceCreate.h"
#include "stream/streamData.h"
#include "terra/dynamicForSlopes.h"
#include "terra/world.h"

#include "../../tests/terra/slopeFixture.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int chunksX = 22, chunksY = 16;

struct Scene {
    Scene()
    {
        terraTest::useTestSlopeMasks();
        amb::InstanceContext::setGlobal(*context);
        world = std::make_unique<terra::World>();
        world->resize(chunksX, chunksY);
        // Rolling ground: a floor at row 1000 with 45-degree bumps every 32 columns.
        for (int c = 0; c < world->columns(); ++c) {
            for (int r = 1000; r < 1010; ++r)
                world->tileAt(c, r).frontId = 6;
            if (c % 32 == 8) {
                terra::Tile& t = world->tileAt(c, 999);
                t.frontId = 6;
                t.frontShape = 36;
                world->tileAt(c + 1, 999) = terra::Tile{0, 6, 38, 37, 10, 0};
            }
        }
    }
    ~Scene()
    {
        world.reset();
        context.reset();
    }
    std::unique_ptr<amb::InstanceContext> context = std::make_unique<amb::InstanceContext>();
    std::unique_ptr<terra::World> world;
};

class Walker : public terra::DynamicForSlopes {
public:
    Walker(float x, float y, const amb::Shape* mask) : terra::DynamicObject(x, y, 1, mask) {}
    bool placeFree(float x, float y) const override { return tileFree(x, y); }
};

void BM_TileAtWholeWorld(benchmark::State& state)
{
    Scene scene;
    const terra::World& world = *scene.world;
    for (auto _ : state) {
        unsigned sum = 0;
        for (int r = 0; r < world.rows(); ++r)
            for (int c = 0; c < world.columns(); ++c)
                sum += world.tileAt(c, r).frontId;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * world.columns() * world.rows());
}
BENCHMARK(BM_TileAtWholeWorld)->Unit(benchmark::kMillisecond);

// Every chunk in save order into the stream, then read back into the world.
std::uint32_t writeAndRead(terra::World& world, amb::StreamData& out)
{
    for (int cx = 0; cx < chunksX; ++cx)
        for (int cy = 0; cy < chunksY; ++cy)
            world.chunkAt(cx, cy)->write(out);
    out.rewind();
    amb::StreamReader in(out);
    for (int cx = 0; cx < chunksX; ++cx)
        for (int cy = 0; cy < chunksY; ++cy)
            world.chunkAt(cx, cy)->read(in);
    return out.size();
}

// A new stream each round, as one save makes: includes the first touch of
// 46 MB of fresh memory.
void BM_WriteAndReadEveryChunk(benchmark::State& state)
{
    Scene scene;
    std::uint64_t bytes = 0;
    for (auto _ : state) {
        amb::StreamData out;
        bytes += writeAndRead(*scene.world, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_WriteAndReadEveryChunk)->Unit(benchmark::kMillisecond);

// A new stream sized for the whole world before writing: one allocation.
void BM_WriteAndReadEveryChunkPresized(benchmark::State& state)
{
    Scene scene;
    std::uint64_t bytes = 0;
    for (auto _ : state) {
        amb::StreamData out;
        out.resize(chunksX * chunksY * terra::Chunk::tileCount * static_cast<std::uint32_t>(sizeof(terra::Tile)));
        bytes += writeAndRead(*scene.world, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_WriteAndReadEveryChunkPresized)->Unit(benchmark::kMillisecond);

// The same stream each round, its buffer already grown: the copying alone.
void BM_WriteAndReadEveryChunkWarmStream(benchmark::State& state)
{
    Scene scene;
    amb::StreamData out;
    writeAndRead(*scene.world, out);
    std::uint64_t bytes = 0;
    for (auto _ : state) {
        out.rewind();
        bytes += writeAndRead(*scene.world, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_WriteAndReadEveryChunkWarmStream)->Unit(benchmark::kMillisecond);

void BM_PhysicsFrameOf1000Walkers(benchmark::State& state)
{
    Scene scene;
    static const amb::Rect box(0, 0, 10, 24);
    std::vector<Walker*> walkers;
    for (int i = 0; i < 1000; ++i)
        walkers.push_back(amb::instanceCreate<Walker>(static_cast<float>(100 + i * 43), 1000.0f * 16 - 24, &box));
    float drive = 1.5f;
    int frame = 0;
    for (auto _ : state) {
        // Walk back and forth so the objects stay on the same ground.
        if (++frame % 120 == 0)
            drive = -drive;
        for (Walker* w : walkers)
            w->stepPhysics(1, 0.27f, drive, 0, 0.1f, 0, 4, true);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_PhysicsFrameOf1000Walkers)->Unit(benchmark::kMicrosecond);

} // namespace
