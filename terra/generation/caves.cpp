// Cave worms: a tapering diamond brush walked through a byte map or the world's tiles. Each
// worm draws its direction, brush jitter and turns from amb::rand in a fixed order.
#include "terra/generation/caves.h"

#include "core/random.h"
#include "terra/world.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <system_error>
#include <thread>

namespace terra {

namespace {

// Jitter of every worm, -10 to 11.
inline double jitter(int r) { return r * 21.0 / 32767.0 - 10.0; }

inline float clampUnit(double v) { return static_cast<float>(std::clamp(v, -1.0, 1.0)); }

struct GlobalDraws {
    int operator()() { return amb::rand(); }
};

// The worm walk shared by the map and the tile version, drawing from draw(); box(x0, x1, y0, y1,
// cx, cy, brush) gets each step's brush box, whose cells draw one value each.
template <class Draw, class Box>
void walkWorm(Draw& draw, int width, int height, int x, int y, float radius, int length, float dx, float dy,
    bool vertical, Box&& box)
{
    const int r1 = draw();
    const int r2 = draw();
    if (dx == 0.0f && dy == 0.0f) {
        dx = static_cast<float>(jitter(r1) / 10.0);
        dy = static_cast<float>(jitter(r2) / 10.0);
    }
    float cx = static_cast<float>(x);
    float cy = static_cast<float>(y);
    const int total = length;
    float rem = static_cast<float>(total);
    if (radius <= 0.0f || total <= 0)
        return;
    const double brush = static_cast<double>(radius) * 0.5;
    static constexpr float strides[] = {50, 100, 150, 200, 250, 300, 400, 500, 600, 700, 800, 900};
    float size;
    do {
        size = static_cast<float>(static_cast<double>(radius) * rem / total);
        rem = rem - 1.0f;
        const float half = size * 0.5f;
        const int x0 = std::max(0, static_cast<int>(static_cast<double>(cx) - half));
        const int x1 = std::min(width, static_cast<int>(static_cast<double>(cx) + half));
        const int y0 = std::max(0, static_cast<int>(static_cast<double>(cy) - half));
        const int y1 = std::min(height, static_cast<int>(static_cast<double>(cy) + half));
        box(x0, x1, y0, y1, cx, cy, brush);
        cx += dx;
        cy += dy;
        for (float threshold : strides) {
            if (!(size > threshold))
                break;
            cx += dx;
            cy += dy;
            rem -= 1.0f;
            dx = static_cast<float>(dx + jitter(draw()) * 0.05);
            dy = static_cast<float>(dy + jitter(draw()) * 0.05);
        }
        dx = clampUnit(dx + jitter(draw()) * 0.05);
        if (!vertical)
            dy = clampUnit(dy + jitter(draw()) * 0.05);
        else if (size < 3.0f)
            dy = clampUnit(dy);
    } while (size > 0.0f && rem > 0.0f);
}

// carve(i, j) for every cell of the box whose draw falls inside the brush.
template <class Draw, class Carve> auto carvingBox(Draw& draw, Carve& carve)
{
    return [&draw, &carve](int x0, int x1, int y0, int y1, float cx, float cy, double brush) {
        for (int i = x0; i < x1; ++i) {
            const double di = std::fabs(i - static_cast<double>(cx));
            for (int j = y0; j < y1; ++j) {
                const int r = draw();
                if ((jitter(r) * 0.015 + 1.0) * brush > std::fabs(j - static_cast<double>(cy)) + di)
                    carve(i, j);
            }
        }
    };
}

// The box's draws passed over: the walk keeps only its path.
auto skippingBox(amb::RandomSequence& draws)
{
    return [&draws](int x0, int x1, int y0, int y1, float, float, double) {
        if (x1 > x0 && y1 > y0)
            draws.skip(static_cast<std::uint32_t>(x1 - x0) * static_cast<std::uint32_t>(y1 - y0));
    };
}

// Worms from their drawn starts, as a loop of next() and a walk would carve them one after the
// other. With several workers the walks are first passed over in order, only to learn where
// each one's draws begin, then carved side by side; carve must then give the same cells
// whatever the order of the worms (it only ever sets them to one value) and write atomically.
template <class Carve>
void carveWorms(int width, int height, int count, const WormStarts& next, unsigned workers, Carve carve)
{
    if (workers < 2 || count < 2) {
        GlobalDraws draws;
        for (int i = 0; i < count; ++i) {
            const WormStart s = next();
            walkWorm(draws, width, height, s.x, s.y, s.radius, s.length, 0.0f, 0.0f, false, carvingBox(draws, carve));
        }
        return;
    }
    struct Planned {
        WormStart start;
        std::uint32_t firstDraw;
    };
    std::vector<Planned> plan;
    plan.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const WormStart s = next();
        amb::RandomSequence draws(amb::randState());
        plan.push_back({s, draws.state()});
        walkWorm(draws, width, height, s.x, s.y, s.radius, s.length, 0.0f, 0.0f, false, skippingBox(draws));
        amb::srand(draws.state());
    }
    std::atomic<std::size_t> taken{0};
    const auto work = [&] {
        for (std::size_t i = taken++; i < plan.size(); i = taken++) {
            const WormStart& s = plan[i].start;
            amb::RandomSequence draws(plan[i].firstDraw);
            walkWorm(draws, width, height, s.x, s.y, s.radius, s.length, 0.0f, 0.0f, false, carvingBox(draws, carve));
        }
    };
    std::vector<std::thread> helpers;
    for (unsigned w = 1; w < workers; ++w) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break; // fewer helpers: this thread takes what is left
        }
    }
    work();
    for (std::thread& helper : helpers)
        helper.join();
}

} // namespace

void generateCaves(
    CaveMap& map, int width, int height, int x, int y, float radius, int length, float dx, float dy, bool vertical)
{
    std::uint8_t* cells = map.data();
    auto carve = [cells, width](
                     int i, int j) { cells[static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * width] = 0; };
    GlobalDraws draws;
    walkWorm(draws, width, height, x, y, radius, length, dx, dy, vertical, carvingBox(draws, carve));
}

void carveCaveWorms(CaveMap& map, int width, int height, int count, const WormStarts& next, unsigned workers)
{
    std::uint8_t* cells = map.data();
    carveWorms(width, height, count, next, workers, [cells, width](int i, int j) {
        std::atomic_ref<std::uint8_t>(cells[static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * width])
            .store(0, std::memory_order_relaxed);
    });
}

namespace {

// A tile with a front block gets front and back id = block, one with only a back id gets back
// id = block. Worms that meet on a tile leave it the same in any order.
void paintTile(Tile& tile, std::uint16_t block)
{
    std::atomic_ref<std::uint16_t> front(tile.frontId);
    std::atomic_ref<std::uint16_t> back(tile.backId);
    if (front.load(std::memory_order_relaxed) != 0) {
        front.store(block, std::memory_order_relaxed);
        back.store(block, std::memory_order_relaxed);
    } else if (back.load(std::memory_order_relaxed) != 0) {
        back.store(block, std::memory_order_relaxed);
    }
}

} // namespace

void carveTileWorm(
    World& world, int x, int y, float radius, int length, std::uint16_t block, int, float dx, float dy, bool vertical)
{
    auto carve = [&world, block](int i, int j) { paintTile(world.tileAt(i, j), block); };
    GlobalDraws draws;
    walkWorm(draws, world.columns(), world.rows(), x, y, radius, length, dx, dy, vertical, carvingBox(draws, carve));
}

void carveTileWorms(World& world, int count, const WormStarts& next, std::uint16_t block, unsigned workers)
{
    carveWorms(world.columns(), world.rows(), count, next, workers,
        [&world, block](int i, int j) { paintTile(world.tileAt(i, j), block); });
}

} // namespace terra
