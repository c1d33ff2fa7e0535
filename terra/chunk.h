// One 128 x 128 block of the world's tiles, and its stored form in the world
// save: 16384 raw 8-byte tile records in index order.
#pragma once

#include "terra/tile.h"

#include <cstdint>
#include <vector>

namespace amb {
class StreamData;
class StreamReader;
} // namespace amb

namespace terra {

class Chunk {
public:
    static constexpr int size = 128;
    static constexpr int tileCount = size * size;

    Chunk(int cx, int cy);

    // Tile (x, y) of the chunk, both 0-127.
    Tile& tileAt(int x, int y) { return tiles[static_cast<std::size_t>(x + size * y)]; }
    const Tile& tileAt(int x, int y) const { return tiles[static_cast<std::size_t>(x + size * y)]; }

    // Appends the 16384 records.
    void write(amb::StreamData& out) const;
    // Reads up to 16384 whole records; tiles the stream holds no record for
    // keep their values. Returns the number of records read.
    std::uint32_t read(amb::StreamReader& in);

    std::uint8_t flag = 0;
    std::int32_t cx;
    std::int32_t cy;
    // Tile (x, y) at x + 128 * y.
    std::vector<Tile> tiles;
};

} // namespace terra
