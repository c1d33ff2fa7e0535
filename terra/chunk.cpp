// Chunk storage and its raw stored form.
#include "terra/chunk.h"

#include "stream/streamData.h"

namespace terra {

Chunk::Chunk(int cx, int cy) : cx(cx), cy(cy), tiles(tileCount) {}

void Chunk::write(amb::StreamData& out) const
{
    out.write(tiles.data(), sizeof(Tile), static_cast<std::uint32_t>(tiles.size()));
}

std::uint32_t Chunk::read(amb::StreamReader& in)
{
    tiles.resize(tileCount);
    return in.read(tiles.data(), sizeof(Tile), tileCount);
}

} // namespace terra
