// The world's tiles: a grid of chunks, each owned here and addressed by
// (cx, cy) at cx + cy * chunksX; tiles are addressed by world column and row.
#pragma once

#include "terra/chunk.h"
#include "terra/chunkSnapshot.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace terra {

class ChunkMap {
public:
    // That many empty chunk slots.
    ChunkMap(std::uint32_t chunksWide, std::uint32_t chunksHigh);
    ChunkMap(const ChunkMap&) = delete;
    ChunkMap& operator=(const ChunkMap&) = delete;
    virtual ~ChunkMap();

    // Frees every chunk, then allocates every chunk of the new size with
    // default tiles (cx outer, cy inner).
    void resize(std::uint32_t chunksWide, std::uint32_t chunksHigh);

    // The chunk, or null for an empty slot or a place outside the grid.
    // The non-const forms are for writing: they keep the chunk for a snapshot.
    Chunk* chunkAt(int cx, int cy);
    const Chunk* chunkAt(int cx, int cy) const;

    // The tile at a world column and row. Outside the world or in a missing
    // chunk: a default tile, reset on every such call, so writes to it are lost.
    Tile& tileAt(int column, int row)
    {
        if (m_snapshotOut) [[unlikely]]
            keepForSnapshot(column, row);
        return const_cast<Tile&>(static_cast<const ChunkMap*>(this)->tileAt(column, row));
    }
    const Tile& tileAt(int column, int row) const
    {
        if (column >= 0 && row >= 0) {
            const std::uint32_t cx = static_cast<std::uint32_t>(column) / Chunk::size;
            const std::uint32_t cy = static_cast<std::uint32_t>(row) / Chunk::size;
            if (cx < m_chunksX && cy < m_chunksY)
                if (const Chunk* c = m_chunks[cx + cy * m_chunksX].get())
                    return c->tiles[(column % Chunk::size) + Chunk::size * (row % Chunk::size)];
        }
        return outsideTile();
    }

    std::uint32_t chunksX() const { return m_chunksX; }
    std::uint32_t chunksY() const { return m_chunksY; }

    // Every tile as it is now, for a reader on another thread while this one goes on writing
    // (through the non-const accessors only). The reader owns it; the map keeps chunks for it
    // until the reader lets it go. It replaces any earlier one.
    std::shared_ptr<ChunkSnapshot> snapshot();

private:
    static Tile& outsideTile();
    void keepForSnapshot(int column, int row);
    void keepChunkForSnapshot(int cx, int cy);
    void releaseSnapshot();

    std::weak_ptr<ChunkSnapshot> m_snapshot;
    // A snapshot was handed out and may still be read: writes check it.
    bool m_snapshotOut = false;

    std::vector<std::unique_ptr<Chunk>> m_chunks;
    std::uint32_t m_chunksX;
    std::uint32_t m_chunksY;
};

} // namespace terra
