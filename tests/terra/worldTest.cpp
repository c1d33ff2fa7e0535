// World storage, stored chunks, visible ranges and the collision tile map as
// the engine's objects see it.
#include "collision/mask.h"
#include "collision/rect.h"
#include "scene/instanceCreate.h"
#include "stream/streamData.h"
#include "terra/chunkRange.h"
#include "terra/world.h"

#include "terraFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace terra;

namespace {

const Tile defaultTile{0, 0, 38, 38, 10, 0};

class Box : public amb::Object {
public:
    Box(float x, float y, const amb::Shape* mask) : Object(x, y, 1, mask) {}
};

} // namespace

TEST(Tile, RecordBytesAndDefault)
{
    Tile t;
    EXPECT_EQ(t, defaultTile);
    t = Tile{0x0102, 0x0304, 5, 6, 7, 8};
    unsigned char bytes[8];
    std::memcpy(bytes, &t, 8);
    const unsigned char expected[8] = {0x02, 0x01, 0x04, 0x03, 5, 6, 7, 8};
    EXPECT_EQ(0, std::memcmp(bytes, expected, 8));
}

TEST_F(WorldTest, ResizeAllocatesEveryChunkWithDefaultTiles)
{
    world->resize(22, 16);
    EXPECT_EQ(world->columns(), 2816);
    EXPECT_EQ(world->rows(), 2048);
    EXPECT_EQ(world->tileWidth(), 16);
    EXPECT_EQ(world->tileHeight(), 16);
    for (int cx : {0, 5, 21})
        for (int cy : {0, 9, 15}) {
            const Chunk* c = world->chunkAt(cx, cy);
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->cx, cx);
            EXPECT_EQ(c->cy, cy);
            EXPECT_EQ(c->flag, 0);
            ASSERT_EQ(c->tiles.size(), 16384u);
            EXPECT_EQ(c->tiles[16383], defaultTile);
        }
    EXPECT_EQ(world->chunkAt(22, 0), nullptr);
    EXPECT_EQ(world->chunkAt(0, -1), nullptr);

    // World tile (column, row) is chunk-local (column % 128, row % 128).
    world->tileAt(300, 1000).health = 77;
    EXPECT_EQ(world->chunkAt(2, 7)->tileAt(300 - 256, 1000 - 896).health, 77);
    EXPECT_EQ(world->chunkAt(2, 7)->tiles[44 + 128 * 104].health, 77);

    // Resizing again starts from fresh chunks.
    world->resize(1, 1);
    EXPECT_EQ(world->columns(), 128);
    EXPECT_EQ(world->tileAt(0, 0), defaultTile);
}

TEST_F(WorldTest, OutsideTheWorldTheDefaultTileTakesNoWrites)
{
    world->resize(22, 16);
    for (auto [c, r] : {std::pair{-1, 0}, {2816, 0}, {0, 2048}, {0, -1}, {-5, -5}, {100000, 100000}}) {
        Tile& t = world->tileAt(c, r);
        EXPECT_EQ(t, defaultTile) << c << "," << r;
        t.health = 0;
        t.frontId = 9;
    }
    EXPECT_EQ(world->tileAt(-5, -5), defaultTile);
    const World& constWorld = *world;
    EXPECT_EQ(constWorld.tileAt(2816, 2047), defaultTile);
    // Inside the world nothing was touched by those writes.
    EXPECT_EQ(world->tileAt(0, 0), defaultTile);
    EXPECT_EQ(world->tileAt(2815, 2047), defaultTile);

    // A map with chunk slots but no chunks.
    ChunkMap empty(2, 2);
    EXPECT_EQ(empty.chunkAt(0, 0), nullptr);
    empty.tileAt(3, 3).frontId = 6;
    EXPECT_EQ(empty.tileAt(3, 3), defaultTile);
}

TEST_F(WorldTest, SolidityByFrontIdAndPlayerFeetRow)
{
    world->resize(1, 1);
    const struct {
        int id;
        bool solid;
    } ids[] = {{0, false}, {1, false}, {2, false}, {3, false}, {5, true}, {6, true}, {7, true}, {65535, true}};
    for (const auto& c : ids) {
        put(10, 10, 36, c.id);
        EXPECT_EQ(world->tileSolid(10, 10), c.solid) << c.id;
    }

    // A one-way platform at row 100 holds only feet at or above it.
    put(5, 100, 38, 4);
    const struct {
        int feet;
        bool solid;
    } feet[] = {{0, true}, {99, true}, {100, true}, {101, false}, {World::noFeetRow, false}};
    for (const auto& c : feet) {
        world->setPlayerBox(0, 0, 0, c.feet);
        EXPECT_EQ(world->tileSolid(5, 100), c.solid) << c.feet;
    }
    // Before the player's first step no platform holds.
    World fresh;
    fresh.resize(1, 1);
    fresh.tileAt(5, 100).frontId = 4;
    EXPECT_FALSE(fresh.tileSolid(5, 100));

    // Missing chunks and places outside are free.
    World none;
    EXPECT_FALSE(none.tileSolid(0, 0));
    EXPECT_EQ(none.tileMask(0, 0), nullptr);
    EXPECT_FALSE(world->tileSolid(-1, 0));
    EXPECT_FALSE(world->tileSolid(128, 0));
}

TEST_F(WorldTest, MaskOfTheFrontShape)
{
    world->resize(1, 1);
    for (int id : {0, 2, 5, 9}) {
        put(3, 3, 38, id);
        const auto* rect = dynamic_cast<const amb::Rect*>(world->tileMask(3, 3));
        ASSERT_NE(rect, nullptr) << id;
        EXPECT_EQ(rect->x1, 0);
        EXPECT_EQ(rect->y1, 0);
        EXPECT_EQ(rect->x2, 16);
        EXPECT_EQ(rect->y2, 16);
    }
    for (int shape : {0, 13, 36, 39, 47}) {
        put(3, 3, shape, 5);
        EXPECT_EQ(world->tileMask(3, 3), slopeMask(shape)) << shape;
        EXPECT_TRUE(world->tileSolid(3, 3));
    }
    // A shape code past the table (a damaged save) blocks as the full square.
    put(3, 3, 48, 6);
    EXPECT_NE(dynamic_cast<const amb::Rect*>(world->tileMask(3, 3)), nullptr);
    EXPECT_EQ(world->tileMask(128, 0), nullptr);
}

TEST_F(WorldTest, InstancePointerFollowsTheWorld)
{
    EXPECT_EQ(World::instance, world.get());
    EXPECT_EQ(context->room().tileMaps().size(), 1u);
    world.reset();
    EXPECT_EQ(World::instance, nullptr);
    EXPECT_TRUE(context->room().tileMaps().empty());
}

TEST_F(WorldTest, ObjectsCollideThroughTheEngineTileTest)
{
    world->resize(1, 1);
    put(10, 10);        // full block at pixels (160, 160) to (175, 175)
    put(12, 10, 36);    // 45-degree slope, solid where x + y >= 15 in the tile
    put(14, 10, 38, 2); // a decoration marker: free
    put(16, 10, 38, 4); // one-way platform
    const amb::Rect box(0, 0, 4, 4);
    Box* b = amb::instanceCreate<Box>(0.0f, 0.0f, &box);

    EXPECT_TRUE(b->tileFree(150, 150));
    EXPECT_FALSE(b->tileFree(157, 157)); // overlaps the block's corner
    EXPECT_TRUE(b->tileFree(156, 160));  // touches its left side only
    // The slope: a 4 x 4 box in the tile's top-left corner is free, in its
    // bottom-right corner it is not; along the diagonal it just fits.
    EXPECT_TRUE(b->tileFree(192, 160));
    EXPECT_FALSE(b->tileFree(204, 172));
    EXPECT_TRUE(b->tileFree(192 + 4, 160 + 4));
    EXPECT_FALSE(b->tileFree(192 + 5, 160 + 5));
    EXPECT_TRUE(b->tileFree(226, 166));
    // The platform holds only while the feet row is at or above it.
    world->setPlayerBox(0, 0, 0, 10);
    EXPECT_FALSE(b->tileFree(258, 162));
    world->setPlayerBox(0, 0, 0, World::noFeetRow);
    EXPECT_TRUE(b->tileFree(258, 162));
    // Outside the map the test clips to the edge tiles, which are empty.
    EXPECT_TRUE(b->tileFree(-100, -100));
}

TEST_F(WorldTest, ChunkStoredFormRoundTrip)
{
    world->resize(1, 1);
    Chunk& c = *world->chunkAt(0, 0);
    for (int i = 0; i < Chunk::tileCount; ++i)
        c.tiles[i] =
            Tile{static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(i * 7), static_cast<std::uint8_t>(i % 48),
                static_cast<std::uint8_t>(i % 39), static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 3)};
    amb::StreamData out;
    c.write(out);
    ASSERT_EQ(out.size(), 131072u);
    // Tile (x, y) at byte 8 * (x + 128 * y), ids little-endian.
    const int x = 5, y = 3, i = x + 128 * y;
    const auto* bytes = reinterpret_cast<const unsigned char*>(out.data()) + 8 * i;
    EXPECT_EQ(bytes[0] | bytes[1] << 8, i);
    EXPECT_EQ(bytes[2] | bytes[3] << 8, (i * 7) & 0xFFFF);
    EXPECT_EQ(bytes[4], i % 48);
    EXPECT_EQ(bytes[5], i % 39);
    EXPECT_EQ(bytes[7], (i >> 3) & 0xFF);

    Chunk back(0, 0);
    out.rewind();
    amb::StreamReader in(out);
    EXPECT_EQ(back.read(in), 16384u);
    amb::StreamData again;
    back.write(again);
    EXPECT_EQ(std::vector<char>(again.data(), again.data() + again.size()),
        std::vector<char>(out.data(), out.data() + out.size()));
}

TEST_F(WorldTest, ChunkReadOfAShortStreamKeepsTheRest)
{
    Chunk source(0, 0);
    for (auto& t : source.tiles)
        t.frontId = 9;
    amb::StreamData full;
    source.write(full);

    // 100 whole records and half of the next one.
    const std::vector<char> shortBytes(full.data(), full.data() + 100 * 8 + 4);
    Chunk c(0, 0);
    c.tiles[100].health = 3;
    c.tiles.resize(50); // a damaged vector is made whole again
    amb::StreamReader in(shortBytes);
    EXPECT_EQ(c.read(in), 100u);
    ASSERT_EQ(c.tiles.size(), 16384u);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(c.tiles[i].frontId, 9);
    EXPECT_EQ(c.tiles[100], defaultTile);
    EXPECT_EQ(c.tiles[16383], defaultTile);

    const std::vector<char> nothing;
    amb::StreamReader none(nothing);
    Chunk kept(0, 0);
    kept.tiles[7].frontId = 11;
    EXPECT_EQ(kept.read(none), 0u);
    EXPECT_EQ(kept.tiles[7].frontId, 11);
}

TEST_F(WorldTest, VisibleChunkAndTileRanges)
{
    world->resize(22, 16);
    struct Visit {
        int cx, cy, x1, x2, y1, y2;
    };
    auto visit = [&](float x, float y, float w, float h) {
        std::vector<Visit> v;
        for (ChunkTileRange r : ChunkRange(*world, amb::View(x, y, w, h)))
            v.push_back({r.chunk->cx, r.chunk->cy, r.x1, r.x2, r.y1, r.y2});
        return v;
    };
    auto same = [](const std::vector<Visit>& a, const std::vector<Visit>& b) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::memcmp(&a[i], &b[i], sizeof(Visit)) != 0)
                return false;
        return true;
    };
    EXPECT_TRUE(same(visit(0, 0, 960, 540), {{0, 0, 0, 61, 0, 34}}));
    // Straddling a chunk corner: columns left to right within rows top to bottom.
    EXPECT_TRUE(same(visit(2000, 4000, 100, 200),
        {{0, 1, 125, 128, 122, 128}, {1, 1, 0, 4, 122, 128}, {0, 2, 125, 128, 0, 7}, {1, 2, 0, 4, 0, 7}}));
    // Past the world's end: clipped to the last chunk.
    EXPECT_TRUE(same(visit(45000, 32700, 960, 540), {{21, 15, 124, 128, 123, 128}}));
    // Before its start: x and y truncate toward zero into the first chunk.
    EXPECT_TRUE(same(visit(-100, -50, 200, 100), {{0, 0, 0, 7, 0, 4}}));

    // Missing chunks are skipped; an empty map has nothing to visit.
    ChunkMap slots(2, 2);
    const ChunkRange all(slots, amb::View(0, 0, 5000, 5000));
    EXPECT_TRUE(all.begin() == all.end());
    ChunkMap none(0, 0);
    const ChunkRange nothing(none, amb::View(0, 0, 960, 540));
    EXPECT_TRUE(nothing.begin() == nothing.end());
}
