// The 16 x 16 coverage of each tile outline code, from which the mask and
// shadow pictures are made; codes turn by the tile world's own table.
#pragma once

#include <array>

namespace assetgen {

constexpr int kSlopeCodes = 48;

using SlopeCell = std::array<bool, 256>; // [y * 16 + x]

// Pixel coverage of a code (empty for the codes without area).
SlopeCell slopeCell(int code);

} // namespace assetgen
