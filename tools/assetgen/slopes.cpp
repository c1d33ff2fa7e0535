// Outlines of the slope codes. Each orbit has one base outline (a slope rising
// or falling left to right with its solid part at the bottom); the other codes
// of the orbit are that outline turned by quarter turns, so masks, shadows and
// the turn table always agree.
#include "slopes.h"

#include <cmath>
#include <functional>

namespace assetgen {

const unsigned char kSlopeTurns[kSlopeCodes][4] = {
    {0, 7, 41, 10},   {1, 15, 40, 2},   {2, 1, 15, 40},   {3, 9, 14, 32},   {4, 17, 13, 24},  {5, 25, 12, 16},
    {6, 33, 11, 8},   {7, 41, 10, 0},   {8, 6, 33, 11},   {9, 14, 32, 3},   {10, 0, 7, 41},   {11, 8, 6, 33},
    {12, 16, 5, 25},  {13, 24, 4, 17},  {14, 32, 3, 9},   {15, 40, 2, 1},   {16, 5, 25, 12},  {17, 13, 24, 4},
    {18, 23, 43, 28}, {19, 31, 42, 20}, {20, 19, 31, 42}, {21, 27, 30, 34}, {22, 35, 29, 26}, {23, 43, 28, 18},
    {24, 4, 17, 13},  {25, 12, 16, 5},  {26, 22, 35, 29}, {27, 30, 34, 21}, {28, 18, 23, 43}, {29, 26, 22, 35},
    {30, 34, 21, 27}, {31, 42, 20, 19}, {32, 3, 9, 14},   {33, 11, 8, 6},   {34, 21, 27, 30}, {35, 29, 26, 22},
    {36, 37, 45, 44}, {37, 45, 44, 36}, {38, 38, 38, 38}, {39, 39, 39, 39}, {40, 2, 1, 15},   {41, 10, 0, 7},
    {42, 20, 19, 31}, {43, 28, 18, 23}, {44, 36, 37, 45}, {45, 44, 36, 37}, {46, 46, 46, 46}, {47, 47, 47, 47}};

const float kSlopeFill[kSlopeCodes] = {0.25f, 0.25f, 0.25f, 0.5f,  0.8f,  0.8f, 0.5f,  0.25f, 0.5f,  0.5f, 0.25f, 0.5f,
                                       0.8f,  0.8f,  0.5f,  0.25f, 0.8f,  0.8f, 0.33f, 0.33f, 0.33f, 0.75f, 0.75f, 0.33f,
                                       0.8f,  0.8f,  0.75f, 0.75f, 0.33f, 0.75f, 0.75f, 0.33f, 0.5f, 0.5f,  0.75f, 0.75f,
                                       0.5f,  0.5f,  1.0f,  0.0f,  0.25f, 0.25f, 0.33f, 0.33f, 0.5f, 0.5f,  0.0f,  0.0f};

namespace {
constexpr unsigned char T = 1, R = 2, B = 4, L = 8;
} // namespace

const unsigned char kSlopeEdges[kSlopeCodes] = {
    R,     L,     B,     B,     R | B, B | L, B,     B,     R,     L,     T,     T,     T | R, T | L, T,     T,
    R | B, B | L, R,     L,     B,     R | B, B | L, B,     T | R, T | L, R | B, B | L, T,     T | R, T | L, T,
    R,     L,     T | R, T | L, R | B, B | L, T | R | B | L, 0, R, L, R, L, T | R, T | L, 0, 0};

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
    case 2: out = fromHeight([=](float x) { return x / 3.0f; }); return true;
    case 3: out = fromHeight([=](float x) { return third + x / 3.0f; }); return true;
    case 4: out = fromHeight([=](float x) { return 2 * third + x / 3.0f; }); return true;
    case 7: out = fromHeight([=](float x) { return (16 - x) / 3.0f; }); return true;
    case 6: out = fromHeight([=](float x) { return third + (16 - x) / 3.0f; }); return true;
    case 5: out = fromHeight([=](float x) { return 2 * third + (16 - x) / 3.0f; }); return true;
    case 20: out = fromHeight([](float x) { return x / 2.0f; }); return true;
    case 21: out = fromHeight([](float x) { return 8.0f + x / 2.0f; }); return true;
    case 23: out = fromHeight([](float x) { return (16 - x) / 2.0f; }); return true;
    case 22: out = fromHeight([](float x) { return 8.0f + (16 - x) / 2.0f; }); return true;
    case 36: out = fromHeight([](float x) { return x; }); return true;
    case 38: out.fill(true); return true;
    case 39:
    case 46:
    case 47: out.fill(false); return true;
    default: return false;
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
            if (kSlopeTurns[base][k] == code) {
                for (int i = 0; i < k; ++i)
                    b = turned(b);
                return b;
            }
    }
    return c;
}

} // namespace assetgen
