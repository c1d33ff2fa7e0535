// Cave worms: a tapering diamond brush walked through a byte map or the world's tiles. Each
// worm draws its direction, brush jitter and turns from amb::rand in a fixed order.
#include "terra/generation/caves.h"

#include "core/random.h"
#include "terra/world.h"

#include <algorithm>
#include <cmath>

namespace terra {

namespace {

// Jitter of every worm, -10 to 11.
inline double jitter(int r) { return r * 21.0 / 32767.0 - 10.0; }

inline float clampUnit(double v) { return static_cast<float>(std::clamp(v, -1.0, 1.0)); }

// The worm walk shared by the map and the tile version; carve(i, j) is called
// for every cell whose draw falls inside the brush.
template <class Carve>
void walkWorm(
    int width, int height, int x, int y, float radius, int length, float dx, float dy, bool vertical, Carve&& carve)
{
    const int r1 = amb::rand();
    const int r2 = amb::rand();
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
        for (int i = x0; i < x1; ++i) {
            const double di = std::fabs(i - static_cast<double>(cx));
            for (int j = y0; j < y1; ++j) {
                const int r = amb::rand();
                if ((jitter(r) * 0.015 + 1.0) * brush > std::fabs(j - static_cast<double>(cy)) + di)
                    carve(i, j);
            }
        }
        cx += dx;
        cy += dy;
        for (float threshold : strides) {
            if (!(size > threshold))
                break;
            cx += dx;
            cy += dy;
            rem -= 1.0f;
            dx = static_cast<float>(dx + jitter(amb::rand()) * 0.05);
            dy = static_cast<float>(dy + jitter(amb::rand()) * 0.05);
        }
        dx = clampUnit(dx + jitter(amb::rand()) * 0.05);
        if (!vertical)
            dy = clampUnit(dy + jitter(amb::rand()) * 0.05);
        else if (size < 3.0f)
            dy = clampUnit(dy);
    } while (size > 0.0f && rem > 0.0f);
}

} // namespace

void generateCaves(
    CaveMap& map, int width, int height, int x, int y, float radius, int length, float dx, float dy, bool vertical)
{
    std::uint8_t* cells = map.data();
    walkWorm(width, height, x, y, radius, length, dx, dy, vertical,
        [cells, width](int i, int j) { cells[static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * width] = 0; });
}

void carveTileWorm(
    World& world, int x, int y, float radius, int length, std::uint16_t block, int, float dx, float dy, bool vertical)
{
    walkWorm(world.columns(), world.rows(), x, y, radius, length, dx, dy, vertical, [&world, block](int i, int j) {
        Tile& tile = world.tileAt(i, j);
        if (tile.frontId != 0) {
            tile.frontId = block;
            tile.backId = block;
        } else if (tile.backId != 0) {
            tile.backId = block;
        }
    });
}

} // namespace terra
