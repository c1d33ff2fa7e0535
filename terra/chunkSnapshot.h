// Every chunk of a map as it was at one moment, for a reader on another thread (the save writer)
// while the map's own thread goes on changing tiles. Nothing is copied up front: the map copies a
// chunk aside just before its first write, unless the reader has taken it already.
#pragma once

#include "terra/chunk.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace terra {

class ChunkMap;

class ChunkSnapshot {
public:
    static constexpr std::size_t chunkBytes = sizeof(Tile) * Chunk::tileCount;

    explicit ChunkSnapshot(const ChunkMap& map);
    ChunkSnapshot(const ChunkSnapshot&) = delete;
    ChunkSnapshot& operator=(const ChunkSnapshot&) = delete;

    std::uint32_t chunksX() const { return m_chunksX; }
    std::uint32_t chunksY() const { return m_chunksY; }
    std::uint64_t bytes() const { return std::uint64_t{chunkBytes} * m_chunksX * m_chunksY; }

    // Reader: chunk (cx, cy)'s records as they were, into out (chunkBytes); default tiles for a
    // missing chunk. Each chunk is read once. The map stops copying once the reader lets the
    // snapshot go.
    void read(std::uint32_t cx, std::uint32_t cy, void* out);

    // Map: chunk (cx, cy) is about to be written.
    void keep(std::uint32_t cx, std::uint32_t cy);
    // Map: every chunk not read yet, before the map lets its chunks go.
    void keepAll();

private:
    enum State : std::uint8_t { Untaken, Reading, Read, Keeping, Kept };

    std::size_t indexOf(std::uint32_t cx, std::uint32_t cy) const { return cx + std::size_t{cy} * m_chunksX; }
    void keep(std::size_t index);

    std::uint32_t m_chunksX;
    std::uint32_t m_chunksY;
    // The chunks' tiles at the moment; null for a missing chunk.
    std::vector<const Tile*> m_live;
    std::unique_ptr<std::atomic<std::uint8_t>[]> m_state;
    // Copies the map made before writing; each handed over by its Kept state.
    std::vector<std::unique_ptr<Tile[]>> m_kept;
};

} // namespace terra
