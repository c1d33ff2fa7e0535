// Slope shape codes (0-47): the fixed outline of a block or wall inside its
// 16 x 16 tile, with fill ratio, full edges, quarter turns and collision masks.
#pragma once

#include <cstdint>

namespace amb {
class Image;
class Mask;
} // namespace amb

namespace terra {

using SlopeShape = std::uint8_t;

constexpr int slopeShapeCount = 48;
constexpr SlopeShape fullSquareShape = 38;
// Side of a slope mask cell in pixels, also the tile size.
constexpr int slopeCellSize = 16;

// Solid fraction of the tile for each code.
extern const float slopeFill[slopeShapeCount];
// Entry code * 4 + k: the code turned k quarter turns clockwise on screen.
extern const std::uint8_t slopeRotation[slopeShapeCount * 4];

// Codes outside the tables (only a damaged save can hold them) read as the
// full square everywhere below, so such tiles stay solid and never index past
// the tables.
float shapeFill(int code);
// slopeRotation at code * 4 + quarter turns.
int rotatedShape(int index);
bool shapeFullTop(int code);
bool shapeFullBottom(int code);
bool shapeFullLeft(int code);
bool shapeFullRight(int code);

// Cuts the 48 masks from "assets/slopesMask.png" (8 x 6 cells of 16 x 16,
// code s at cell (s % 8, s / 8)) unless they exist already. A missing or small
// picture gives masks that are empty where it has no pixels.
void buildSlopeMasks();
// The same from a picture already in memory.
void buildSlopeMasks(const amb::Image& picture);
// Mask of a code 0-47, or null before the masks are built or for another code.
const amb::Mask* slopeMask(int code);

} // namespace terra
