// Where the ground sprites go around a block of each slope shape, one table per side: the
// terrain renderer's data, apart from its drawing.
#pragma once

namespace terra::groundSides {

// How a ground sprite is drawn.
enum class Look { Plain, Mirrored, UpsideDown, UpsideDownMirrored, Scaled, Turned };

struct Placement {
    float dx, dy;
    Look look;
    float a = 0, b = 0; // x and y scale, or the angle
};

// One row of a side's table: two shapes (-1: none) with their placements.
struct GroundRow {
    int shapeA, shapeB;
    int variant; // 0: 1x0, 1: 1x1, 2: 2x1, 3: 3x1
    Placement first, second;
};

inline constexpr int v1x1 = 1, v2x1 = 2, v3x1 = 3;

inline const GroundRow topRows[] = {
    {36, 37, v1x1, {0, -11, Look::Plain}, {0, -11, Look::Mirrored}},
    {20, 23, v2x1, {0, 1, Look::Plain}, {0, 1, Look::Mirrored}},
    {21, 22, v2x1, {0, -7, Look::Plain}, {0, -7, Look::Mirrored}},
    {2, 7, v3x1, {0, 3, Look::Plain}, {0, 3, Look::Mirrored}},
    {3, 6, v3x1, {0, -2, Look::Plain}, {0, -2, Look::Mirrored}},
    {4, 5, v3x1, {0, -7, Look::Plain}, {0, -7, Look::Mirrored}},
};
inline const GroundRow bottomRows[] = {
    {44, 45, v1x1, {0, -5, Look::UpsideDown}, {0, -5, Look::UpsideDownMirrored}},
    {29, 30, v2x1, {0, 7, Look::UpsideDown}, {0, 7, Look::UpsideDownMirrored}},
    {28, 31, v2x1, {0, -1, Look::UpsideDown}, {0, -1, Look::UpsideDownMirrored}},
    {12, 13, v3x1, {0, 7, Look::UpsideDown}, {0, 7, Look::UpsideDownMirrored}},
    {11, 14, v3x1, {0, 2, Look::UpsideDown}, {0, 2, Look::UpsideDownMirrored}},
    {10, 15, v3x1, {0, -3, Look::UpsideDown}, {0, -3, Look::UpsideDownMirrored}},
};
inline const GroundRow leftRows[] = {
    {36, -1, v1x1, {0, -11, Look::Plain}, {}},
    {44, -1, v1x1, {0, -5, Look::UpsideDown}, {}},
    {18, 42, v2x1, {1, 0, Look::Scaled, 1, -1}, {1, 16, Look::Scaled, -1, -1}},
    {26, 34, v2x1, {-7, 0, Look::Scaled, 1, -1}, {-7, 16, Look::Scaled, -1, -1}},
    {0, 40, v3x1, {2, 0, Look::Scaled, 1, -1}, {2, 16, Look::Scaled, -1, -1}},
    {8, 32, v3x1, {-3, 0, Look::Scaled, 1, -1}, {-3, 16, Look::Scaled, -1, -1}},
    {16, 24, v3x1, {-8, 0, Look::Scaled, 1, -1}, {-8, 16, Look::Scaled, -1, -1}},
};
inline const GroundRow rightRows[] = {
    {37, -1, v1x1, {0, -11, Look::Mirrored}, {}},
    {45, -1, v1x1, {0, -5, Look::UpsideDownMirrored}, {}},
    {19, 43, v2x1, {15, 0, Look::Scaled, 1, 1}, {15, 16, Look::Scaled, -1, 1}},
    {27, 35, v2x1, {23, 0, Look::Scaled, 1, 1}, {23, 16, Look::Scaled, -1, 1}},
    {1, 41, v3x1, {14, 0, Look::Scaled, 1, 1}, {14, 16, Look::Scaled, -1, 1}},
    {9, 33, v3x1, {19, 0, Look::Scaled, 1, 1}, {19, 16, Look::Scaled, -1, 1}},
    {17, 25, v3x1, {24, 0, Look::Scaled, 1, 1}, {24, 16, Look::Scaled, -1, 1}},
};

} // namespace terra::groundSides
