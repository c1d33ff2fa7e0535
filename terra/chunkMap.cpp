// Chunk grid allocation and look-up.
#include "terra/chunkMap.h"

namespace terra {

ChunkMap::ChunkMap(std::uint32_t chunksWide, std::uint32_t chunksHigh)
    : m_chunks(static_cast<std::size_t>(chunksWide) * chunksHigh), m_chunksX(chunksWide), m_chunksY(chunksHigh)
{
}

void ChunkMap::resize(std::uint32_t chunksWide, std::uint32_t chunksHigh)
{
    m_chunks.clear();
    m_chunks.resize(static_cast<std::size_t>(chunksWide) * chunksHigh);
    m_chunksX = chunksWide;
    m_chunksY = chunksHigh;
    for (std::uint32_t cx = 0; cx < chunksWide; ++cx)
        for (std::uint32_t cy = 0; cy < chunksHigh; ++cy)
            m_chunks[cx + static_cast<std::size_t>(cy) * chunksWide] =
                std::make_unique<Chunk>(static_cast<int>(cx), static_cast<int>(cy));
}

Chunk* ChunkMap::chunkAt(int cx, int cy)
{
    return const_cast<Chunk*>(static_cast<const ChunkMap*>(this)->chunkAt(cx, cy));
}

const Chunk* ChunkMap::chunkAt(int cx, int cy) const
{
    if (cx < 0 || cy < 0 || static_cast<std::uint32_t>(cx) >= m_chunksX || static_cast<std::uint32_t>(cy) >= m_chunksY)
        return nullptr;
    return m_chunks[static_cast<std::size_t>(cx) + static_cast<std::size_t>(cy) * m_chunksX].get();
}

Tile& ChunkMap::outsideTile()
{
    // One per thread: the loading thread and the main thread may both ask.
    thread_local Tile tile;
    tile = Tile();
    return tile;
}

} // namespace terra
