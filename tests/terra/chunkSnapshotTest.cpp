// A snapshot of the chunk map read on another thread while tiles change: the reader always gets
// the tiles of the moment it was taken, whatever the map's thread writes and whenever.
#include "terra/chunkMap.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

using namespace terra;

namespace {

// Every tile of every chunk numbered by its place, so that any mix-up shows.
void number(ChunkMap& map, std::uint16_t round)
{
    const int columns = static_cast<int>(map.chunksX()) * Chunk::size;
    const int rows = static_cast<int>(map.chunksY()) * Chunk::size;
    for (int x = 0; x < columns; ++x)
        for (int y = 0; y < rows; ++y) {
            Tile& t = map.tileAt(x, y);
            t.frontId = static_cast<std::uint16_t>(x + round);
            t.backId = static_cast<std::uint16_t>(y);
        }
}

std::vector<Tile> readChunk(ChunkSnapshot& s, std::uint32_t cx, std::uint32_t cy)
{
    std::vector<Tile> out(Chunk::tileCount);
    s.read(cx, cy, out.data());
    return out;
}

std::vector<Tile> tilesOf(const ChunkMap& map, int cx, int cy) { return map.chunkAt(cx, cy)->tiles; }

} // namespace

TEST(ChunkSnapshot, TheReaderGetsTheMomentOfTheSnapshotWhateverIsWrittenBeforeOrAfterItReads)
{
    ChunkMap map(3, 2);
    map.resize(3, 2);
    number(map, 0);
    const std::vector<Tile> before00 = tilesOf(map, 0, 0), before21 = tilesOf(map, 2, 1), before10 = tilesOf(map, 1, 0);
    const std::shared_ptr<ChunkSnapshot> s = map.snapshot();
    // Read first, written after.
    EXPECT_EQ(readChunk(*s, 0, 0), before00);
    map.tileAt(5, 5).frontId = 999;
    // Written first (through both writing accessors), read after.
    map.tileAt(2 * Chunk::size + 1, Chunk::size + 1).health = 3;
    map.chunkAt(1, 0)->tileAt(0, 0).spare = 7;
    EXPECT_EQ(readChunk(*s, 2, 1), before21);
    EXPECT_EQ(readChunk(*s, 1, 0), before10);
    EXPECT_EQ(map.tileAt(5, 5).frontId, 999);
    EXPECT_EQ(map.tileAt(2 * Chunk::size + 1, Chunk::size + 1).health, 3);
    EXPECT_EQ(map.chunkAt(1, 0)->tileAt(0, 0).spare, 7);
}

TEST(ChunkSnapshot, ChunksThatGoOrNeverWereReadAsTheyWere)
{
    ChunkMap map(2, 1);
    map.resize(2, 1);
    number(map, 0);
    const std::vector<Tile> before = tilesOf(map, 1, 0);
    const std::shared_ptr<ChunkSnapshot> s = map.snapshot();
    // The map lets its chunks go while the reader has not read them.
    map.resize(1, 1);
    map.tileAt(0, 0).frontId = 1;
    EXPECT_EQ(readChunk(*s, 1, 0), before);

    ChunkMap slots(1, 1);
    const std::shared_ptr<ChunkSnapshot> blank = slots.snapshot();
    EXPECT_EQ(readChunk(*blank, 0, 0), std::vector<Tile>(Chunk::tileCount));
}

TEST(ChunkSnapshot, AReaderOnAnotherThreadGetsTheMomentWhileEveryTileIsRewritten)
{
    ChunkMap map(4, 4);
    map.resize(4, 4);
    number(map, 0);
    std::vector<std::vector<Tile>> before;
    for (std::uint32_t cx = 0; cx < 4; ++cx)
        for (std::uint32_t cy = 0; cy < 4; ++cy)
            before.push_back(tilesOf(map, static_cast<int>(cx), static_cast<int>(cy)));
    std::shared_ptr<ChunkSnapshot> s = map.snapshot();
    std::vector<std::vector<Tile>> read;
    std::atomic<bool> done{false};
    std::thread reader([&, s = std::move(s)] {
        for (std::uint32_t cx = 0; cx < 4; ++cx)
            for (std::uint32_t cy = 0; cy < 4; ++cy)
                read.push_back(readChunk(*s, cx, cy));
        done = true;
    });
    // Rewrite until the reader is done, and a few times more once it let the snapshot go.
    std::uint16_t round = 1;
    for (int after = 0; after < 3; after += done ? 1 : 0)
        number(map, round++);
    reader.join();
    EXPECT_TRUE(read == before);
}
