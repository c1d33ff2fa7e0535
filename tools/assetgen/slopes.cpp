// Outlines of the slope codes. Each orbit has one base outline (a slope rising
// or falling left to right with its solid part at the bottom); the other codes
// of the orbit are that outline turned by the tile world's turn table, so the
// pictures and the game's shape tables always agree.
#include "slopes.h"

#include "terra/slopeShape.h"

#include <cmath>
#include <functional>

namespace assetgen {

namespace {
// Solid below the surface height h(x) (0 at the tile's bottom, 16 at its top),
// rounded to whole pixels per column; the bottom row stays solid so that a slope
// foot still has its full edge.
SlopeCell fromHeight(const std::function<float(float)>& h)
{
    SlopeCell c{};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            c[y * 16 + x] = y == 15 || static_cast<float>(15 - y) < h(x + 0.5f) + 0.5f;
    return c;
}

// One quarter turn clockwise on screen: (x, y) goes to (15 - y, x).
SlopeCell turned(const SlopeCell& s)
{
    SlopeCell c{};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            c[x * 16 + (15 - y)] = s[y * 16 + x];
    return c;
}

// Base outline of each orbit, keyed by its base code; mirrored ones fall to the right.
bool baseCell(int code, SlopeCell& out)
{
    const float third = 16.0f / 3.0f;
    switch (code) {
    case 2:
        out = fromHeight([=](float x) { return x / 3.0f; });
        return true;
    case 3:
        out = fromHeight([=](float x) { return third + x / 3.0f; });
        return true;
    case 4:
        out = fromHeight([=](float x) { return 2 * third + x / 3.0f; });
        return true;
    case 7:
        out = fromHeight([=](float x) { return (16 - x) / 3.0f; });
        return true;
    case 6:
        out = fromHeight([=](float x) { return third + (16 - x) / 3.0f; });
        return true;
    case 5:
        out = fromHeight([=](float x) { return 2 * third + (16 - x) / 3.0f; });
        return true;
    case 20:
        out = fromHeight([](float x) { return x / 2.0f; });
        return true;
    case 21:
        out = fromHeight([](float x) { return 8.0f + x / 2.0f; });
        return true;
    case 23:
        out = fromHeight([](float x) { return (16 - x) / 2.0f; });
        return true;
    case 22:
        out = fromHeight([](float x) { return 8.0f + (16 - x) / 2.0f; });
        return true;
    case 36:
        out = fromHeight([](float x) { return x; });
        return true;
    case 38:
        out.fill(true);
        return true;
    case 39:
    case 46:
    case 47:
        out.fill(false);
        return true;
    default:
        return false;
    }
}
} // namespace

SlopeCell slopeCell(int code)
{
    SlopeCell c{};
    if (code < 0 || code >= kSlopeCodes)
        return c;
    if (baseCell(code, c))
        return c;
    // Find the base of the orbit: code = base turned k times.
    for (int base = 0; base < kSlopeCodes; ++base) {
        SlopeCell b;
        if (!baseCell(base, b))
            continue;
        for (int k = 1; k < 4; ++k)
            if (terra::rotatedShape(base * 4 + k) == code) {
                for (int i = 0; i < k; ++i)
                    b = turned(b);
                return b;
            }
    }
    return c;
}

} // namespace assetgen
