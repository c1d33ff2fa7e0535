// Chunk grid allocation and look-up.
#include "terra/chunkMap.h"

namespace terra {

// Every slot starts null, so chunkAt returns null until resize allocates the chunks.
ChunkMap::ChunkMap(std::uint32_t chunksWide, std::uint32_t chunksHigh)
    : m_chunks(static_cast<std::size_t>(chunksWide) * chunksHigh), m_chunksX(chunksWide), m_chunksY(chunksHigh)
{
}

// Releasing first makes a snapshot that is still held take copies before the chunks are freed.
ChunkMap::~ChunkMap() { releaseSnapshot(); }

void ChunkMap::resize(std::uint32_t chunksWide, std::uint32_t chunksHigh)
{
    // A reader still holding a snapshot gets its copies before m_chunks frees the old chunks.
    releaseSnapshot();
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
    // The chunk is kept for the snapshot before the caller gets a pointer it can write through.
    if (m_snapshotOut) [[unlikely]]
        keepChunkForSnapshot(cx, cy);
    return const_cast<Chunk*>(static_cast<const ChunkMap*>(this)->chunkAt(cx, cy));
}

const Chunk* ChunkMap::chunkAt(int cx, int cy) const
{
    if (cx < 0 || cy < 0 || static_cast<std::uint32_t>(cx) >= m_chunksX || static_cast<std::uint32_t>(cy) >= m_chunksY)
        return nullptr;
    return m_chunks[static_cast<std::size_t>(cx) + static_cast<std::size_t>(cy) * m_chunksX].get();
}

std::shared_ptr<ChunkSnapshot> ChunkMap::snapshot()
{
    // The earlier snapshot receives copies of everything before this one replaces it.
    releaseSnapshot();
    auto taken = std::make_shared<ChunkSnapshot>(*this);
    m_snapshot = taken;
    m_snapshotOut = true;
    return taken;
}

void ChunkMap::keepForSnapshot(int column, int row)
{
    if (column >= 0 && row >= 0)
        keepChunkForSnapshot(column / Chunk::size, row / Chunk::size);
}

void ChunkMap::keepChunkForSnapshot(int cx, int cy)
{
    const std::shared_ptr<ChunkSnapshot> taken = m_snapshot.lock();
    // The lock fails once the reader has let the snapshot go. Releasing then clears m_snapshotOut,
    // so later writes skip the check.
    if (!taken)
        releaseSnapshot();
    else if (cx >= 0 && cy >= 0)
        taken->keep(static_cast<std::uint32_t>(cx), static_cast<std::uint32_t>(cy));
}

void ChunkMap::releaseSnapshot()
{
    // A reader still at work gets copies of what it has not read before the chunks go.
    if (const std::shared_ptr<ChunkSnapshot> taken = m_snapshot.lock())
        taken->keepAll();
    m_snapshot.reset();
    m_snapshotOut = false;
}

Tile& ChunkMap::outsideTile()
{
    // One per thread: the loading thread and the main thread may both ask.
    thread_local Tile tile;
    tile = Tile();
    return tile;
}

} // namespace terra
