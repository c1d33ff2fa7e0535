// The 8-byte tile record: the same bytes in memory and in the world save.
#pragma once

#include "terra/slopeShape.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace terra {

// Front ids as the world treats them: 0 empty, 1-3 markers of world objects
// (free), 4 one-way platform, 5 solid and never drawn, 6 and above blocks.
struct Tile {
    std::uint16_t backId = 0;
    std::uint16_t frontId = 0;
    SlopeShape backShape = fullSquareShape;
    SlopeShape frontShape = fullSquareShape;
    // Hit points left; 255 never breaks.
    std::uint8_t health = 10;
    // Kept and stored as it is; nothing reads it.
    std::uint8_t spare = 0;

    float frontFill() const { return shapeFill(frontShape); }
    float backFill() const { return shapeFill(backShape); }

    bool operator==(const Tile&) const = default;
};

static_assert(sizeof(Tile) == 8, "a tile is stored as 8 bytes");
static_assert(std::is_trivially_copyable_v<Tile> && std::is_standard_layout_v<Tile>, "tiles are copied as raw bytes");
static_assert(offsetof(Tile, backId) == 0 && offsetof(Tile, frontId) == 2 && offsetof(Tile, backShape) == 4 &&
        offsetof(Tile, frontShape) == 5 && offsetof(Tile, health) == 6 && offsetof(Tile, spare) == 7,
    "stored field order");

} // namespace terra
