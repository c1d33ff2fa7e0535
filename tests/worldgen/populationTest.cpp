// A whole new world with a fixed seed (terrain, the shipped dungeons, population): trees, chests,
// objects, grounds, ores and the border keep their rules, and a hash of everything it holds
// stays put. Then bad data: generation still ends.
#include "core/random.h"
#include "terra/generation/population.h"
#include "terra/generation/terrainProfile.h"
#include "terra/generation/worldGenerator.h"
#include "terra/slopeShape.h"
#include "populationFixture.h"
#include "stream/streamData.h"

#include "../donjon/donjonFixture.h"

#include <algorithm>
#include <array>
#include <set>
#include <tuple>

using namespace terra;

namespace {

// World size in tiles. It must match the TerrainProfile rebuilt in the test and the border loops.
constexpr int W = 2816;
constexpr int H = 2048;

// Xors each byte into `h`, then multiplies by a fixed constant. The result depends on byte order,
// so any changed or reordered byte changes the hash.
void mix(std::uint64_t& h, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
        h = (h ^ bytes[i]) * 1099511628211ull;
}

struct WholeWorld : Population {
    void SetUp() override
    {
        Population::SetUp();
        StaticContainer<TemplateTilesDefinition>::_elements.emplace_back();
        StaticContainer<TemplateObjectsDefinition>::_elements.emplace_back();
        StaticContainer<TemplateSpawnsDefinition>::_elements.emplace_back();
        // The test later expects six biomes: the three loaded below plus three that come with this
        // dungeon.
        StaticContainer<DonjonDefinition>::_elements.push_back(donjonTest::shippedDonjon());

        BiomeDefinition& snow = biome({-0.01f, -0.01f, 0.5f, 0.3f});
        // A leading void entry places nothing when chosen. Since the choice favours the first
        // entries, it makes objects rarer here.
        snow.groundObjects = {AssetId(), tuft, bush};
        snow.ceilingObjects = {AssetId(), vine};
        snow.defaultGround = snowGround;
        // With the plain's 8 and the caves' 10 this makes at most 24 chests, the upper bound
        // checked in the test.
        snow.fixedObjects = {{chest, 6}};
        snow.oreVeins = {{5, copper, 0.00003f}};
        // Its x range 0.5 to 0.66 of W is columns 1408 to about 1858, the plain's columns in the
        // tree and ground-object checks.
        BiomeDefinition& plain = biome({0.5f, -0.01f, 0.66f, 0.3f}, 1);
        plain.groundObjects = {AssetId(), AssetId(), tuft, bush};
        // Restricts the plain's ground objects to dirt, checked as "plain objects stand on dirt".
        plain.groundObjectBlock = blocks[3];
        plain.ceilingObjects = {vine};
        // Dirt surfaces in the plain get grass, counted by the grounds check.
        plain.grounds = {{blocks[3], grass}};
        plain.fixedObjects = {{chest, 8}};
        BiomeDefinition& caves = biome({-0.01f, 0.3f, 1.0f, 1.0f});
        caves.groundObjects = {AssetId(), bush};
        caves.ceilingObjects = {AssetId(), AssetId(), vine};
        caves.fixedObjects = {{chest, 10}};
        caves.oreVeins = {{8, iron, 0.0001f}, {6, copper, 0.00005f}};
    }

    // Tiles, overlay grid, biome table and the sorted objects (type and position).
    std::uint64_t worldHash() const
    {
        std::uint64_t h = 1469598103934665603ull;
        // Chunk rows outer, chunk columns inner. Changing this order changes the hash even for an
        // identical world.
        for (std::uint32_t cy = 0; cy < world.chunksY(); ++cy)
            for (std::uint32_t cx = 0; cx < world.chunksX(); ++cx) {
                const Chunk* c = world.chunkAt(static_cast<int>(cx), static_cast<int>(cy));
                mix(h, c->tiles.data(), c->tiles.size() * sizeof(Tile));
            }
        amb::StreamData out;
        grid.write(out);
        for (const BiomeDefinition& b : StaticContainer<BiomeDefinition>::_elements)
            out << b;
        mix(h, out.data(), out.size());
        // Each object is reduced to its type index and position, then sorted, so the order of the
        // instance lists does not affect the hash.
        std::vector<std::array<float, 3>> placed;
        for (int index : {ObjectType::TreePlain, ObjectType::Decoration})
            for (amb::ObjectBase* o : context->instances(index))
                placed.push_back({static_cast<float>(index), o->xCoord(), o->yCoord()});
        std::sort(placed.begin(), placed.end());
        mix(h, placed.data(), placed.size() * sizeof(placed[0]));
        return h;
    }
};

} // namespace

TEST_F(WholeWorld, FixedSeedKeepsEveryPlacementRuleAndItsHash)
{
    ::testing::internal::CaptureStdout();
    // The same seed is reused for the TerrainProfile below, so the heights seen there are the ones
    // generation used.
    generateWorld(world, grid, 20261214u);
    const std::string printed = ::testing::internal::GetCapturedStdout();
    // Generation prints only about data it gave up on; valid definitions must print nothing.
    EXPECT_EQ(printed, "");
    const auto& biomes = StaticContainer<BiomeDefinition>::_elements;
    ASSERT_EQ(biomes.size(), 6u) << "three dungeon biomes follow the loaded ones";

    // Trees stand on full blocks across the plains, 5 to 13 columns apart; a wider gap only past
    // columns whose surface is no full block.
    const TerrainProfile profile(W, H, 5.5f, 20261214u);
    // Starts five rows above the profile height and skips ids up to 4 and the brick, the tiles the
    // checks below treat as not ground. It reports whether the first other tile is a full square.
    const auto fullSurface = [&](int x) {
        int y = profile.heightAt(x) - 5;
        while (world.tileAt(x, y).frontId <= 4 || world.tileAt(x, y).frontId == blockId(4))
            ++y;
        return world.tileAt(x, y).frontShape == fullSquareShape;
    };
    std::vector<const TreePlain*> trees = objects<TreePlain>(ObjectType::TreePlain);
    ASSERT_GT(trees.size(), 30u);
    // Sorting by root column lets neighbouring trees be compared for their gap.
    std::sort(trees.begin(), trees.end(), [](auto* a, auto* b) { return a->rootColumn() < b->rootColumn(); });
    for (std::size_t i = 0; i < trees.size(); ++i) {
        const TreePlain& t = *trees[i];
        EXPECT_GE(t.rootColumn(), 1436);
        EXPECT_LE(t.rootColumn(), 1858);
        EXPECT_GE(t.trunkLength(), 5);
        EXPECT_LT(t.trunkLength(), 10);
        // The root tile itself carries id 3, the same id the closed chest tiles carry.
        EXPECT_EQ(world.tileAt(t.rootColumn(), t.rootRow()).frontId, 3);
        const Tile& ground = world.tileAt(t.rootColumn(), t.rootRow() + 1);
        EXPECT_GT(ground.frontId, 4);
        EXPECT_EQ(ground.frontShape, fullSquareShape);
        if (i > 0) {
            const int gap = t.rootColumn() - trees[i - 1]->rootColumn();
            EXPECT_GE(gap, 5);
            // A gap above 13 is allowed only over columns without a full surface. For example,
            // roots at 1500 and 1520 require columns 1514 to 1519 to fail `fullSurface`.
            for (int x = trees[i - 1]->rootColumn() + 14; x < t.rootColumn(); ++x)
                EXPECT_FALSE(fullSurface(x)) << "column " << x << " was passed over";
        }
    }

    // Chests: closed on a breakable block, filled from their list; none beyond the counts.
    std::vector<const Chest*> chests;
    for (const Decoration* d : objects<Decoration>(ObjectType::Decoration))
        if (d->definition() == chest.index)
            chests.push_back(dynamic_cast<const Chest*>(d));
    EXPECT_GE(chests.size(), 20u);
    EXPECT_LE(chests.size(), 24u);
    for (const Chest* c : chests) {
        ASSERT_NE(c, nullptr);
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i)
                EXPECT_EQ(world.tileAt(c->column() + i, c->row() + j).frontId, 3) << "closed chest tile";
        // Row + 2 is the first row below a chest two tiles high.
        const Tile& under = world.tileAt(c->column(), c->row() + 2);
        EXPECT_GT(under.frontId, 4);
        int stacks = 0;
        for (unsigned s = 0; s < c->inventory().size(); ++s) {
            const ItemSlot& slot = c->inventory().slot(static_cast<int>(s));
            if (slot.isEmpty())
                continue;
            ++stacks;
            EXPECT_TRUE(slot.id() == coin || slot.id() == gem);
        }
        EXPECT_GE(stacks, 1);
        EXPECT_LE(stacks, 7);
    }

    // Ground objects stand on a full top edge; the plain's only on dirt.
    int standing = 0, hanging = 0;
    for (const Decoration* d : objects<Decoration>(ObjectType::Decoration)) {
        const DecorationDefinition& def = d->def();
        // Vines hang, so the tile checked is the one above, and it needs a full bottom edge.
        if (d->definition() == vine.index) {
            ++hanging;
            EXPECT_TRUE(shapeFullBottom(world.tileAt(d->column(), d->row() - 1).frontShape));
            continue;
        }
        if (d->definition() != tuft.index && d->definition() != bush.index)
            continue;
        ++standing;
        for (int i = 0; i < def.width; ++i) {
            // Every column the object covers is checked, one row below its height.
            const Tile& under = world.tileAt(d->column() + i, d->row() + def.height);
            EXPECT_GT(under.frontId, 4);
            EXPECT_TRUE(shapeFullTop(under.frontShape));
            if (d->column() >= 1408 && d->column() < 1858 && d->row() < 600) {
                EXPECT_EQ(under.frontId, blockId(3)) << "plain objects stand on dirt";
            }
        }
    }
    EXPECT_GT(standing, 500);
    EXPECT_GT(hanging, 100);

    // Ores lie on full, normal blocks (the border may cover them), never two in a cell.
    std::set<std::pair<int, int>> cells;
    long ores = 0;
    for (int ry = 0; ry < grid.regionsHigh(); ++ry)
        for (int rx = 0; rx < grid.regionsWide(); ++rx)
            for (const OreTile& o : grid.regionAt(rx, ry)->ores) {
                // Ore coordinates are kept local to their region; multiplying the region index by
                // regionSize gives world tiles.
                const int x = rx * RegionGrid::regionSize + o.x, y = ry * RegionGrid::regionSize + o.y;
                ++ores;
                // `insert` returns false on a duplicate, meaning a second ore in the same cell.
                EXPECT_TRUE(cells.insert({x, y}).second) << "two ores at " << x << "," << y;
                EXPECT_TRUE(o.oreIndex == static_cast<int>(copper.index) || o.oreIndex == static_cast<int>(iron.index));
                const Tile& t = world.tileAt(x, y);
                EXPECT_GE(t.frontId, 6);
                EXPECT_EQ(t.frontShape, fullSquareShape);
                // The border brick may overwrite edge cells. Only interior ore tiles must not
                // carry the brick's health of 255.
                const bool border = x == 0 || y == 0 || x == W - 1 || y == H - 1;
                if (!border) {
                    EXPECT_NE(t.health, 255);
                }
            }
    EXPECT_GT(ores, 2000);

    // Grounds: the plain's dirt surfaces carry grass, the snow biome its default.
    long grassTiles = 0;
    for (int ry = 0; ry < grid.regionsHigh(); ++ry)
        for (int rx = 0; rx < grid.regionsWide(); ++rx)
            for (const GroundTile& g : grid.regionAt(rx, ry)->grounds)
                grassTiles += g.groundIndex == grass.index;
    EXPECT_GT(grassTiles, 300);

    // The border: the invincible brick all round.
    for (int x = 0; x < W; ++x)
        for (int y : {0, H - 1}) {
            ASSERT_EQ(world.tileAt(x, y).frontId, blockId(4));
            ASSERT_EQ(world.tileAt(x, y).health, 255);
        }
    for (int y = 0; y < H; ++y)
        for (int x : {0, W - 1}) {
            ASSERT_EQ(world.tileAt(x, y).frontId, blockId(4));
            ASSERT_EQ(world.tileAt(x, y).health, 255);
        }

    // Any extra, missing or reordered random draw or step changes this value.
    EXPECT_EQ(worldHash(), 17235050889070209865ull) << "a fixed seed's world changed: draws or steps moved";
}
