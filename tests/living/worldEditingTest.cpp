// World editing on a one-chunk world: the placement letters with their flips, platforms, block
// placement over weak and solid decorations, digging against health, walls, ores, chests and
// roots, the decorations that fall with their block, and round digging.
#include "worldObjectsFixture.h"

#include "living/chest.h"
#include "living/door.h"
#include "living/worldEditing.h"

#include <gtest/gtest.h>

namespace {

// Pixel coordinate of a tile's top-left corner, at 16 pixels a tile.
constexpr float px(int tile) { return static_cast<float>(tile * 16); }

} // namespace

TEST_F(WorldObjects, PlacementLettersAskForTheirSupportWithFlipsOnlyWhereAllowed)
{
    // One placement case: letters and footprint, the flips asked for, the ground built around tile
    // (20, 20), whether placement succeeds, and the flips the decoration then reports.
    struct Case {
        const char* what;
        const char* letters;
        int w, h;
        bool flipX, flipY;
        std::function<void(WorldObjects&)> ground; // around the footprint at (20, 20)
        bool placed;
        bool flippedX = false, flippedY = false;
    };
    // below lays full blocks on row 21 under columns 20 and 21; above does the same on row 19.
    const auto below = [](WorldObjects& t) { t.floor(21, 20, 21); };
    const auto above = [](WorldObjects& t) { t.floor(19, 20, 21); };
    // D needs full support below, U full blocks above, L a wall on the left and R one on the
    // right; a y flip moves U's support below only with V, an x flip moves L's to the right only
    // with H, and without those letters the flip is dropped.
    const Case cases[] = {
        {"standing on full blocks", "D", 2, 1, false, false, below, true},
        {"one of the two blocks below is a slope", "D", 2, 1, false, false,
            [](WorldObjects& t) {
                t.floor(21, 20, 21);
                t.put(21, 21, 5);
            },
            false},
        {"standing on a platform", "D", 1, 1, false, false, [](WorldObjects& t) { t.put(20, 21, 38, 4); }, true},
        {"nothing below", "D", 1, 1, false, false, above, false},
        {"hanging under blocks", "U", 2, 1, false, false, above, true},
        {"a platform above does not hold", "U", 1, 1, false, false, [](WorldObjects& t) { t.put(20, 19, 38, 4); },
            false},
        {"U flipped with V needs the row below", "UV", 1, 1, false, true, below, true, false, true},
        {"U flipped with V finds nothing above", "UV", 1, 1, false, true, above, false},
        {"a flip without V is ignored", "U", 1, 1, false, true, above, true},
        {"L flipped without H still needs the left wall", "L", 1, 2, true, false,
            [](WorldObjects& t) {
                t.put(19, 20);
                t.put(19, 21);
            },
            true},
        {"L flipped without H: a right wall is not enough", "L", 1, 2, true, false,
            [](WorldObjects& t) {
                t.put(21, 20);
                t.put(21, 21);
            },
            false},
        {"L flipped with H needs the right wall", "LH", 1, 2, true, false,
            [](WorldObjects& t) {
                t.put(21, 20);
                t.put(21, 21);
            },
            true, true},
        {"R with half a wall", "R", 1, 2, false, false, [](WorldObjects& t) { t.put(21, 20); }, false},
        {"both D and U", "DU", 1, 1, false, false,
            [](WorldObjects& t) {
                t.put(20, 19);
                t.put(20, 21);
            },
            true},
        {"both D and U, one missing", "DU", 1, 1, false, false, below, false},
        {"no letters, a marker in the footprint", "", 1, 1, false, false,
            [](WorldObjects& t) { t.at(20, 20).frontId = 1; }, false},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty context and a fresh one-chunk world, so ground and
        // markers from earlier cases don't leak into it.
        context->clear();
        world->resize(1, 1);
        const unsigned d = define(c.letters, c.w, c.h);
        c.ground(*this);
        // The point lies 7 and 3 pixels into tile (20, 20), and the decoration must snap to that
        // tile's corner.
        Decoration* placed = placeDecoration(*world, px(20) + 7, px(20) + 3, d, c.flipX, c.flipY);
        ASSERT_EQ(placed != nullptr, c.placed) << c.what;
        if (!placed)
            continue;
        EXPECT_EQ(placed->position.x, px(20)) << c.what;
        EXPECT_EQ(placed->position.y, px(20)) << c.what;
        EXPECT_EQ(placed->flippedX(), c.flippedX) << c.what;
        EXPECT_EQ(placed->flippedY(), c.flippedY) << c.what;
        // Every footprint tile takes the decoration marker 2.
        for (int j = 0; j < c.h; ++j)
            for (int i = 0; i < c.w; ++i)
                EXPECT_EQ(at(20 + i, 20 + j).frontId, 2) << c.what;
        // px(20) + 20 falls in tile 21, inside the footprint only when it is at least two tiles
        // wide.
        EXPECT_EQ(decorationAt(*world, px(20) + 20, px(20) + 5), c.w > 1 ? placed : nullptr) << c.what;
    }
}

TEST_F(WorldObjects, PlatformsHangOnAWallBehindOrSomethingBeside)
{
    const unsigned platform = define("", 1, 1, [](DecorationDefinition& d) { d.platform = true; });
    EXPECT_EQ(placeDecoration(*world, px(30), px(30), platform, false, false), nullptr) << "nothing holds it";
    at(30, 30).backId = 7;
    ASSERT_NE(placeDecoration(*world, px(30), px(30), platform, false, false), nullptr) << "a wall behind";
    // A platform's tile takes the marker 4, not 2.
    EXPECT_EQ(at(30, 30).frontId, 4);
    // The platform just placed at column 30 holds this one at column 31.
    EXPECT_NE(placeDecoration(*world, px(31), px(30), platform, false, false), nullptr) << "a platform beside";
    put(40, 30);
    EXPECT_NE(placeDecoration(*world, px(41), px(30), platform, false, false), nullptr) << "a block beside";
    // A back id of 5 or less is no real wall.
    at(50, 30).backId = 5;
    EXPECT_EQ(placeDecoration(*world, px(50), px(30), platform, false, false), nullptr);
}

TEST_F(WorldObjects, AFootprintOfNoTilesBeyondAChunkOrPastTheWorldsEdgeIsRefused)
{
    // Footprints of zero or negative size, wider than the chunk's 128 columns or taller than a
    // chunk are refused.
    for (auto [w, h] : {std::pair{0, 1}, {1, 0}, {-3, 2}, {129, 1}, {1, 100000}})
        EXPECT_EQ(placeDecoration(*world, px(5), px(5), define("", w, h), false, false), nullptr) << w << "x" << h;
    // A full 128-column footprint at the origin still fits.
    EXPECT_NE(placeDecoration(*world, px(0), px(0), define("", 128, 2), false, false), nullptr);
    // The saved world keeps only what lies inside it.
    const unsigned wide = define("", 2, 2);
    const int columns = world->columns(), rows = world->rows();
    // Each 2 x 2 try has a tile outside the world: a row or column of -1, or a start on the last
    // one.
    for (auto [c, r] : {std::pair{5, -1}, {-1, 5}, {columns - 1, 5}, {5, rows - 1}})
        EXPECT_EQ(placeDecoration(*world, px(c), px(r), wide, false, false), nullptr) << c << ", " << r;
    // Starting two tiles in from the far corner, it fits exactly.
    EXPECT_NE(placeDecoration(*world, px(columns - 2), px(rows - 2), wide, false, false), nullptr);
}

TEST_F(WorldObjects, DefinitionFlagsChooseTheClass)
{
    floor(21);
    // With both flags set, Door is chosen over Chest.
    const unsigned door = define("D", 1, 3, [](DecorationDefinition& d) { d.door = d.chest = true; });
    const unsigned chest = define("D", 2, 1, [](DecorationDefinition& d) { d.chest = true; });
    // Three tall, from row 18 down to row 20 on the floor.
    EXPECT_NE(dynamic_cast<Door*>(placeDecoration(*world, px(10), px(18), door, false, false)), nullptr);
    EXPECT_NE(dynamic_cast<Chest*>(placeDecoration(*world, px(12), px(20), chest, false, false)), nullptr);
}

TEST_F(WorldObjects, BlocksGoWhereSomethingHoldsThemAndOnlyWeakDecorationsGiveWay)
{
    floor(21);
    const unsigned grass = define("D", 1, 1, [](DecorationDefinition& d) { d.weak = 1; });
    const unsigned chest = define("D", 1, 1, [](DecorationDefinition& d) { d.chest = true; });
    ASSERT_NE(placeDecoration(*world, px(10), px(20), grass, false, false), nullptr);
    auto* box = dynamic_cast<Chest*>(placeDecoration(*world, px(12), px(20), chest, false, false));
    ASSERT_NE(box, nullptr);
    box->use(2);

    // The block takes health 10 for id 6, and the decoration count falls to the chest alone.
    EXPECT_TRUE(placeBlock(*world, px(10), px(20), 6, 38, true)) << "the grass gives way";
    EXPECT_EQ(at(10, 20).frontId, 6);
    EXPECT_EQ(at(10, 20).health, 10);
    EXPECT_EQ(decorations(), 1);
    EXPECT_FALSE(placeBlock(*world, px(12), px(20), 6, 38, true)) << "a closed chest stays";
    at(12, 20).frontId = 2; // an open chest is no weak decoration either
    EXPECT_FALSE(placeBlock(*world, px(12), px(20), 6, 38, true));
    EXPECT_EQ(decorations(), 1);

    // A block needs something to hold it; here there is nothing.
    EXPECT_FALSE(placeBlock(*world, px(60), px(5), 6, 38, true)) << "in the air";
    at(60, 5).backId = 7;
    // A wall behind is enough, and the shape given, 12, is kept.
    EXPECT_TRUE(placeBlock(*world, px(60), px(5), 6, 12, true)) << "on a wall";
    EXPECT_EQ(at(60, 5).frontShape, 12);

    // Walls need a wall or a block beside them; under a block the tile keeps its health.
    EXPECT_FALSE(placeBlock(*world, px(70), px(5), 7, 38, false));
    // At column 60 the tile already has wall 7.
    EXPECT_FALSE(placeBlock(*world, px(60), px(5), 7, 38, false)) << "a wall is there already";
    // The wall at column 60 holds a new one beside it, which takes health 12.
    EXPECT_TRUE(placeBlock(*world, px(61), px(5), 7, 38, false));
    EXPECT_EQ(at(61, 5).health, 12);
    // Under the floor block the wall goes in behind it.
    EXPECT_TRUE(placeBlock(*world, px(30), px(21), 7, 38, false));
    EXPECT_EQ(at(30, 21).health, 10) << "the block's health stays";
}

TEST_F(WorldObjects, DiggingABlockTakesHitsUntilItsHealthRunsOut)
{
    floor(21);
    // Each case sets a floor tile's health, digs it with a power and checks the front id, the
    // health and the dirt dropped.
    struct Case {
        int health, power;
        int frontAfter, healthAfter, dirtDropped;
    } cases[] = {
        {10, 10, 0, 255, 1},                                         // removed with its loot; no wall behind
        {10, 9, 6, 1, 0}, {10, 0, 6, 10, 0}, {255, 1000, 6, 255, 0}, // unbreakable
    };
    // The cases use every other column of the floor.
    int column = 0;
    for (const Case& c : cases) {
        // Health 255 also marks an emptied tile, as the first case's healthAfter shows.
        at(column, 21).health = static_cast<std::uint8_t>(c.health);
        const int before = dropped(dirtItem);
        // The dig point is the tile's last pixel, still inside it; the block's id 6 comes back in
        // every case, removed or not.
        EXPECT_EQ(digTile(*world, px(column) + 15, px(21) + 15, c.power), 6);
        EXPECT_EQ(at(column, 21).frontId, c.frontAfter) << c.health << " " << c.power;
        EXPECT_EQ(at(column, 21).health, c.healthAfter) << c.health << " " << c.power;
        EXPECT_EQ(dropped(dirtItem) - before, c.dirtDropped);
        column += 2;
    }
    // With a wall behind, the emptied tile takes the wall's health.
    at(20, 21).backId = 7;
    // Power 50 empties the tile, and wall 7 behind it sets the health to 12.
    digTile(*world, px(20), px(21), 50);
    EXPECT_EQ(at(20, 21).frontId, 0);
    EXPECT_EQ(at(20, 21).health, 12);
}

TEST_F(WorldObjects, OresGroundsAndWhatStandsOnTheBlockComeFirst)
{
    floor(21);
    // An ore definition of 5 hit points whose drops give the 2 wood items counted below.
    StaticContainer<OreDefinition>::_elements.emplace_back(5).drops = {{1.f, woodItem, 2, 2}};
    grid.addOre(10, 21, 0);
    ASSERT_EQ(grid.oreAt(10, 21).hitPoints, 5);
    // Power 3 goes to the ore first: 5 - 3 leaves 2, and the block's health is untouched.
    EXPECT_EQ(digTile(*world, px(10), px(21), 3), 6);
    EXPECT_EQ(grid.oreAt(10, 21).hitPoints, 2);
    // Three more is past the ore's last 2 points.
    digTile(*world, px(10), px(21), 3);
    EXPECT_EQ(grid.oreAt(10, 21).oreIndex, -1) << "the ore is broken out";
    EXPECT_EQ(dropped(woodItem), 2);
    EXPECT_EQ(at(10, 21).frontId, 6) << "the block itself is untouched";
    EXPECT_EQ(at(10, 21).health, 10);

    // A closed chest (or a tree root) holds the block under it.
    at(12, 20).frontId = 3;
    // Even power 100 leaves the block under a front id 3.
    digTile(*world, px(12), px(21), 100);
    EXPECT_EQ(at(12, 21).frontId, 6);

    grid.addGroundTile(14, 21, 0, terra::GroundTile::sideTop);
    // A dig of 1 strips the ground tile's sides and still takes 1 from the block, 10 to 9.
    digTile(*world, px(14), px(21), 1);
    EXPECT_FALSE(grid.groundAt(14, 21).hasSides());
    EXPECT_EQ(at(14, 21).health, 9);
}

TEST_F(WorldObjects, AWallIsDugFromAnOpenSideOnly)
{
    // A 3 x 3 patch of wall 7, every tile at health 12.
    for (int r = 9; r <= 11; ++r)
        for (int c = 9; c <= 11; ++c)
            at(c, r).backId = 7;
    for (int r = 9; r <= 11; ++r)
        for (int c = 9; c <= 11; ++c)
            at(c, r).health = 12;
    // The centre has walls on all four sides, so nothing is dug.
    EXPECT_EQ(digTile(*world, px(10), px(10), 100), 0) << "walled in: the front id comes back";
    EXPECT_EQ(at(10, 10).backId, 7);

    // The top edge is open above: 5 of 12 leaves 7, and 7 more removes the wall, sets health 255
    // and drops one wood item.
    EXPECT_EQ(digTile(*world, px(10), px(9), 5), 7);
    EXPECT_EQ(at(10, 9).health, 7);
    EXPECT_EQ(digTile(*world, px(10), px(9), 7), 7);
    EXPECT_EQ(at(10, 9).backId, 0);
    EXPECT_EQ(at(10, 9).health, 255);
    EXPECT_EQ(dropped(woodItem), 1);
    EXPECT_EQ(digTile(*world, px(10), px(10), 100), 7) << "open above now";
    EXPECT_EQ(at(10, 10).backId, 0);
    // A tile with no wall gives back its front id 0 too.
    EXPECT_EQ(digTile(*world, px(50), px(50), 100), 0) << "no wall: nothing";
}

TEST_F(WorldObjects, DecorationsLeaningOnARemovedBlockFallWithIt)
{
    put(20, 20);
    const unsigned plant = define("D");
    const unsigned lamp = define("U");
    const unsigned torchLeft = define("L");
    const unsigned torchRight = define("R");
    const unsigned picture = define("");
    // Plant above the block, lamp under it, left torch on its right side, right torch on its left:
    // each leans on the block at (20, 20).
    ASSERT_NE(placeDecoration(*world, px(20), px(19), plant, false, false), nullptr);
    ASSERT_NE(placeDecoration(*world, px(20), px(21), lamp, false, false), nullptr);
    ASSERT_NE(placeDecoration(*world, px(21), px(20), torchLeft, false, false), nullptr);
    ASSERT_NE(placeDecoration(*world, px(19), px(20), torchRight, false, false), nullptr);
    // Leans on nothing: a neighbour that stays.
    ASSERT_NE(placeDecoration(*world, px(21), px(21), picture, false, false), nullptr);
    ASSERT_EQ(decorations(), 5);

    // Tile (21, 21) holds a decoration footprint, not a block, so there is nothing to remove.
    EXPECT_FALSE(removeBlock(*world, px(21), px(21), true)) << "a footprint is no block";
    // Removing the block takes the four decorations leaning on it; the picture stays.
    EXPECT_TRUE(removeBlock(*world, px(20), px(20), false));
    EXPECT_EQ(decorations(), 1);
    for (auto [c, r] : {std::pair{20, 19}, {20, 21}, {21, 20}, {19, 20}, {20, 20}})
        EXPECT_EQ(at(c, r).frontId, 0) << c << "," << r;
    EXPECT_EQ(at(21, 21).frontId, 2);
    EXPECT_EQ(dropped(dirtItem), 0) << "removed without loot";

    // Digging a block under a plant takes the plant too; under a closed chest nothing happens.
    floor(31, 30, 31);
    const unsigned chest = define("D", 1, 1, [](DecorationDefinition& d) { d.chest = true; });
    ASSERT_NE(placeDecoration(*world, px(30), px(30), plant, false, false), nullptr);
    static_cast<Chest*>(placeDecoration(*world, px(31), px(30), chest, false, false))->use(2);
    // Both blocks at health 1, so a dig of 5 removes each unless something holds it.
    at(30, 31).health = at(31, 31).health = 1;
    digTile(*world, px(30), px(31), 5);
    digTile(*world, px(31), px(31), 5);
    EXPECT_EQ(at(30, 31).frontId, 0);
    EXPECT_EQ(at(30, 30).frontId, 0) << "the plant went with its block";
    EXPECT_EQ(at(31, 31).frontId, 6);
    // The picture and the chest are what remain.
    EXPECT_EQ(decorations(), 2);
}

TEST_F(WorldObjects, WeakDecorationsAreClearedForAPlacementAndOthersRefuseIt)
{
    floor(21);
    const unsigned grass = define("D", 1, 1, [](DecorationDefinition& d) { d.weak = 1; });
    const unsigned rock = define("D");
    const unsigned table = define("D", 3, 1);
    // Two grass tufts at columns 10 and 12, both inside the 3-wide table's footprint.
    placeDecoration(*world, px(10), px(20), grass, false, false);
    placeDecoration(*world, px(12), px(20), grass, false, false);
    EXPECT_EQ(placeDecoration(*world, px(10), px(20), table, false, false), nullptr);
    // The replacing call clears both tufts and places the table, which is then the only
    // decoration.
    Decoration* placed = placeDecorationReplacing(*world, px(10), px(20), table, false, false);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(decorations(), 1);

    placeDecoration(*world, px(20), px(20), grass, false, false);
    // The rock at column 21 is no weak decoration, so the table there is refused.
    placeDecoration(*world, px(21), px(20), rock, false, false);
    EXPECT_EQ(placeDecorationReplacing(*world, px(20), px(20), table, false, false), nullptr);
    EXPECT_EQ(decorations(), 3) << "a test that fails removes nothing";
    // A zero-width region has nothing to refuse and reports success.
    EXPECT_TRUE(clearWeakDecorations(*world, 0, 0, 0, 5));
    at(40, 20).frontId = 2; // a mark with no decoration behind it
    EXPECT_FALSE(clearWeakDecorations(*world, 40, 20, 1, 1));
}

TEST_F(WorldObjects, RoundDiggingHitsHarderNearTheCentre)
{
    // A 21 x 21 square of blocks from (10, 10) to (30, 30), all at health 100.
    for (int r = 10; r <= 30; ++r)
        floor(r, 10, 30);
    for (int r = 10; r <= 30; ++r)
        for (int c = 10; c <= 30; ++c)
            at(c, r).health = 100;
    // The messages below follow 10 + trunc(40 x (48 - d) / 48 + 0.5) for a tile d pixels from the
    // centre, with 40 being 50 - 10.
    digArea(*world, px(20), px(20), 0, 10, 50);
    EXPECT_EQ(at(20, 20).health, 100) << "radius 0 digs nothing";

    digArea(*world, px(20), px(20), 48, 10, 50);
    EXPECT_EQ(at(20, 20).health, 50) << "the centre: the full power";
    EXPECT_EQ(at(21, 20).health, 100 - (10 + 27)) << "16 of 48 out: 10 + trunc(40 x 32 / 48 + 0.5)";
    // At 32 out, 40 x 16 / 48 = 13.3, and adding 0.5 then truncating gives 13, so 23 in all.
    EXPECT_EQ(at(22, 20).health, 100 - (10 + 13));
    EXPECT_EQ(at(23, 20).health, 100) << "48 out: outside the circle";
    // Tile (22, 22) is about 45.25 out: 40 x 2.75 / 48 = 2.3, so 12 is taken.
    EXPECT_EQ(at(22, 22).health, 100 - (10 + 2)) << "about 45 out: near the edge";
}
