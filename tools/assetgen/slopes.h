// The 48 tile outline codes: their turn table and full edges, and the 16 x 16
// coverage of each outline from which the mask pictures are made.
#pragma once

#include <array>

namespace assetgen {

constexpr int kSlopeCodes = 48;

// Code of the same outline after k quarter turns clockwise (y down), k = 0..3.
extern const unsigned char kSlopeTurns[kSlopeCodes][4];
// Solid fraction of each code.
extern const float kSlopeFill[kSlopeCodes];
// Full edges: bit 1 top, 2 right, 4 bottom, 8 left.
extern const unsigned char kSlopeEdges[kSlopeCodes];

using SlopeCell = std::array<bool, 256>; // [y * 16 + x]

// Pixel coverage of a code (empty for the codes without area).
SlopeCell slopeCell(int code);

} // namespace assetgen
