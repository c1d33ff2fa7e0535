// The chunk hand-over between the map's thread and a reader: each chunk is claimed once, by the
// reader (read from the map) or by the map (copied aside before a write), whichever comes first.
#include "terra/chunkSnapshot.h"

#include "terra/chunkMap.h"

#include <algorithm>
#include <cstring>
#include <thread>

namespace terra {

ChunkSnapshot::ChunkSnapshot(const ChunkMap& map)
    : m_chunksX(map.chunksX()), m_chunksY(map.chunksY()), m_live(std::size_t{m_chunksX} * m_chunksY),
      m_state(std::make_unique<std::atomic<std::uint8_t>[]>(m_live.size())), m_kept(m_live.size())
{
    for (std::uint32_t cy = 0; cy < m_chunksY; ++cy)
        for (std::uint32_t cx = 0; cx < m_chunksX; ++cx) {
            const Chunk* c = map.chunkAt(static_cast<int>(cx), static_cast<int>(cy));
            m_live[indexOf(cx, cy)] = c && c->tiles.size() == Chunk::tileCount ? c->tiles.data() : nullptr;
        }
    for (std::size_t i = 0; i < m_live.size(); ++i)
        m_state[i].store(Untaken, std::memory_order_relaxed);
}

void ChunkSnapshot::read(std::uint32_t cx, std::uint32_t cy, void* out)
{
    const std::size_t i = indexOf(cx, cy);
    std::uint8_t state = Untaken;
    if (m_state[i].compare_exchange_strong(state, Reading, std::memory_order_acquire)) {
        // The map waits for this chunk until it is read, so the tiles cannot change under the copy.
        if (m_live[i])
            std::memcpy(out, m_live[i], chunkBytes);
        else
            std::fill_n(static_cast<Tile*>(out), Chunk::tileCount, Tile());
        m_state[i].store(Read, std::memory_order_release);
        return;
    }
    while (state == Keeping) {
        std::this_thread::yield();
        state = m_state[i].load(std::memory_order_acquire);
    }
    std::memcpy(out, m_kept[i].get(), chunkBytes);
    // The map never looks at a kept copy again.
    m_kept[i].reset();
}

void ChunkSnapshot::keep(std::uint32_t cx, std::uint32_t cy)
{
    if (cx < m_chunksX && cy < m_chunksY)
        keep(indexOf(cx, cy));
}

void ChunkSnapshot::keep(std::size_t i)
{
    std::uint8_t state = m_state[i].load(std::memory_order_acquire);
    if (state == Untaken && m_live[i] &&
        m_state[i].compare_exchange_strong(state, Keeping, std::memory_order_acquire)) {
        m_kept[i] = std::make_unique_for_overwrite<Tile[]>(Chunk::tileCount);
        std::memcpy(m_kept[i].get(), m_live[i], chunkBytes);
        m_state[i].store(Kept, std::memory_order_release);
        return;
    }
    // The reader copies one chunk: a short wait.
    while (state == Reading) {
        std::this_thread::yield();
        state = m_state[i].load(std::memory_order_acquire);
    }
}

void ChunkSnapshot::keepAll()
{
    for (std::size_t i = 0; i < m_live.size(); ++i)
        keep(i);
}

} // namespace terra
