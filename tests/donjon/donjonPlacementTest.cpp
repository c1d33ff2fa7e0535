// Stamping a layout into the world (blocks, walls, shapes, hit points, grounds
// and ores taken off), the decorations a room asks for, and the three dungeons
// of a new world with their biomes, including the data they cannot be built from.
#include "donjonFixture.h"

#include "../assets_loader/definitionFixture.h"
#include "collision/collisionGrid.h"
#include "core/random.h"
#include "game/game.h"
#include "common/objectType.h"
#include "living/decoration.h"
#include "living/worldEditing.h"
#include "scene/instanceContext.h"
#include "terra/regionGrid.h"
#include "terra/world.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

using donjon_gen::RoomPtr;
using namespace donjonTest;

namespace {

// Each colour is registered as a key in the tile table in SetUp; unnamed is mapped to an empty
// AssetId, so it has a key but names no block.
constexpr std::uint32_t stone = word(100, 100, 100), planks = word(140, 120, 100), unnamed = word(1, 2, 3);
// Every tile the rooms may cover starts as this value, so a test can tell a tile that was written
// from one that was left alone.
const terra::Tile untouched{9, 9, 12, 13, 7, 0};

// Fixture that builds block, ore and tile definitions, a two-room layout (an entrance cut from a
// picture plus an exit), and a world region of untouched tiles with ground and ore in the grid;
// each test stamps or queries that layout at column 50, row 60.
struct Stamping : ::testing::Test {
    void SetUp() override
    {
        // Definitions live in static containers, so they are cleared here and in TearDown to keep
        // other tests' entries out of the indexes used below.
        testdefs::resetDefinitions();
        auto& blocks = StaticContainer<BlockDefinition>::_elements;
        // Padding to five entries makes the next two emplace_back calls land at indexes 5 and 6,
        // the block ids the tile table names.
        blocks.resize(5);
        blocks.emplace_back().hitPoints = 300; // 5: low 8 bits 44
        blocks.emplace_back().hitPoints = 20;  // 6
        // A single ore definition makes index 0 valid for the grid.addOre call below.
        StaticContainer<OreDefinition>::_elements.emplace_back(40);
        TemplateTilesDefinition tiles;
        tiles.tiles[colorKey(100, 100, 100)] = AssetId(AssetCategory::Block, 5);
        tiles.tiles[colorKey(140, 120, 100)] = AssetId(AssetCategory::Block, 6);
        tiles.tiles[colorKey(1, 2, 3)] = AssetId(); // a name that did not resolve
        StaticContainer<TemplateTilesDefinition>::_elements.push_back(tiles);

        // Entrance 4 x 3: shapes in row 0, tile colours in rows 0 and 1.
        PictureSet set(8, 7);
        // The frame's interior starts two pixels in from its origin, so pixel (2, 2) is room cell
        // (0, 0) and the loops below write room row 0.
        set.frame(0, 0, 4, 3);
        // A bottom door at position 1, length 2, which the exit room's top door has to match for
        // tryGenerate to join the two rooms.
        set.door(0, 0, 4, 3, DonjonDoor::bottom, 1, 2, doorColour, doorColour);
        // Room row 0 from left to right: a full block, a wall only, a colour whose red and blue
        // become the shapes, and a full block. The test expects red 5 as the front shape and blue
        // 7 as the back shape.
        const std::uint32_t shapes[] = {
            donjon_colors::fullBlock, donjon_colors::wallOnly, word(5, 0, 7), donjon_colors::fullBlock};
        // The fourth colour, (7, 7, 7), has no key in the tile table, so tile (53, 60) keeps its
        // old back wall.
        const std::uint32_t colours[] = {stone, stone, stone, word(7, 7, 7)};
        for (int j = 0; j < 4; ++j) {
            set.layout.setpixel(2 + j, 2, shapes[j]);
            set.tiles.setpixel(2 + j, 2, colours[j]);
        }
        set.tiles.setpixel(2, 3, planks & 0x00ffffffu); // alpha plays no part
        // This pixel is room cell (1, 1), world tile (51, 61); its colour resolves to an empty
        // AssetId, so the tile is left as it was.
        set.tiles.setpixel(3, 3, unnamed);
        // Pixel (2, 2) is room cell (0, 0) and pixel (3, 4) is cell (1, 2), which becomes world
        // tile (51, 62). The second colour differs from the first by one in red and green, and the
        // tests expect it to give the same decoration flipped on both axes.
        set.objects.setpixel(2, 2, word(200, 150, 0));
        set.objects.setpixel(3, 4, word(201, 151, 0));
        set.objects.setpixel(4, 4, word(60, 40, 200)); // not in the table
        set.objects.setpixel(5, 4, word(40, 200, 40)); // names a decoration past the table
        ASSERT_TRUE(layout.addRoomTemplates(set.pictures(), DonjonRoomTemplate::entrance, 0));
        // The "T" string follows the side letters used by room() further down, giving the exit a
        // top door of the entrance's size.
        addRoom(layout, DonjonRoomTemplate::exit, 0, 4, 3, "T");
        layout.setBounds(0, 10, 20, 40);
        // Building a layout has to succeed here, because every test stamps or reads the rooms it
        // produces.
        ASSERT_TRUE(layout.tryGenerate(1));

        world.resize(1, 1);
        grid.resize(1, 1);
        // The filled block, columns 45 to 59 and rows 55 to 69, covers the entrance at (50, 60),
        // the exit below it from row 63, and column 47, which lies outside both.
        for (int row = 55; row < 70; ++row)
            for (int column = 45; column < 60; ++column)
                world.tileAt(column, row) = untouched;
        // Ground with sides and an ore under a stamped tile, and ground under the tile whose
        // colour is unknown, so the test can check that only stamped tiles lose them.
        grid.addGroundTile(50, 60, 0, terra::GroundTile::sideTop);
        grid.addOre(50, 60, 0);
        grid.addGroundTile(53, 60, 0, terra::GroundTile::sideTop);
    }
    void TearDown() override { testdefs::resetDefinitions(); }

    DonjonLayout layout;
    terra::World world;
    terra::RegionGrid grid{0, 0};
};

} // namespace

TEST_F(Stamping, RoomsWriteTheirBlocksWallsShapesAndHitPoints)
{
    // The entrance lands on (50, 60), its exit below it.
    ASSERT_TRUE(layout.place(world, grid, 50, 60));
    struct Case {
        int column, row;
        terra::Tile tile; // back id, front id, back shape, front shape, health
    };
    // Stone's health is 44, which is 300 minus 256. Planks keep their 20. The wall-only tile gets
    // back id 5 and front id 0.
    const Case stamped[] = {
        {50, 60, {5, 5, 38, 38, 44, 0}}, // full block and wall
        {51, 60, {5, 0, 38, 38, 44, 0}}, // wall only
        {52, 60, {5, 5, 7, 5, 44, 0}},   // shapes from red and blue
        {50, 61, {6, 0, 38, 38, 20, 0}}, // transparent pixel of a known colour
    };
    for (const Case& c : stamped)
        EXPECT_EQ(world.tileAt(c.column, c.row), c.tile) << c.column << "," << c.row;
    // A colour not in the table, one whose name did not resolve, and the exit
    // whose tile picture holds no colour of the table: their walls stay.
    for (const auto& [column, row] : {std::pair{53, 60}, {51, 61}, {50, 63}}) {
        EXPECT_EQ(world.tileAt(column, row).backId, untouched.backId) << column << "," << row;
        EXPECT_EQ(world.tileAt(column, row).backShape, untouched.backShape) << column << "," << row;
    }
    // The ground's sides and the ore are cleared at the stamped tile (50, 60). At (53, 60) the
    // colour resolved to nothing, so its ground keeps its sides.
    EXPECT_FALSE(grid.groundAt(50, 60).hasSides());
    EXPECT_EQ(grid.oreAt(50, 60).oreIndex, -1);
    EXPECT_TRUE(grid.groundAt(53, 60).hasSides());
}

TEST_F(Stamping, NothingIsWrittenWithoutATileTable)
{
    // With no tile table, place has nothing to resolve colours against. It has to fail, print its
    // message, and leave every tile as it was.
    StaticContainer<TemplateTilesDefinition>::_elements.clear();
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(layout.place(world, grid, 50, 60));
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("No TemplateTiles"), std::string::npos);
    EXPECT_EQ(world.tileAt(50, 60), untouched);
}

TEST_F(Stamping, RoomObjectsCarryTheirFlipsAndAnchorOffsets)
{
    // A 3 by 2 decoration standing on the floor, so its anchor is offset from the pixel it was
    // drawn at.
    DecorationDefinition standing;
    standing.width = 3;
    standing.height = 2;
    standing.placement = DecorationDefinition::Down | DecorationDefinition::FlipV;
    StaticContainer<DecorationDefinition>::_elements.push_back(standing);
    TemplateObjectsDefinition objects;
    objects.objects[colorKey(200, 150, 0)] = AssetId(AssetCategory::Decoration, 0);
    objects.objects[colorKey(40, 200, 40)] = AssetId(AssetCategory::Decoration, 1);
    StaticContainer<TemplateObjectsDefinition>::_elements.push_back(objects);

    // Room 0 is the entrance, placed at (50, 60).
    const auto placed = layout.roomObjects(*layout.rooms()[0], 50, 60);
    // Two of the four object pixels resolve. (60, 40, 200) has no key in the table, and (40, 200,
    // 40) names decoration 1, while only decoration 0 exists here.
    ASSERT_EQ(placed.size(), 2u);
    // Standing on the floor: one tile left of centre, its bottom row on the pixel's row.
    EXPECT_EQ(placed[0].x, 49.0f * 16);
    EXPECT_EQ(placed[0].y, 59.0f * 16);
    EXPECT_FALSE(placed[0].flipHorizontally);
    EXPECT_FALSE(placed[0].flipVertically);
    EXPECT_EQ(placed[0].decoration, 0u);
    // The flipped copy comes from cell (1, 2), world tile (51, 62). The test expects column 50,
    // still one tile left, and row 62 itself, with no upward offset.
    EXPECT_EQ(placed[1].x, 50.0f * 16);
    EXPECT_EQ(placed[1].y, 62.0f * 16);
    EXPECT_TRUE(placed[1].flipHorizontally);
    EXPECT_TRUE(placed[1].flipVertically);

    // Without an objects table, roomObjects resolves nothing and returns an empty list.
    StaticContainer<TemplateObjectsDefinition>::_elements.clear();
    EXPECT_TRUE(layout.roomObjects(*layout.rooms()[0], 50, 60).empty());
}

TEST_F(Stamping, RoomsAreClearedOfTheirBlocksThenGetTheirDecorations)
{
    // Placing decorations registers instances in the global context, which needs a collision grid
    // for decorations before placeDecoration is called.
    amb::InstanceContext context;
    amb::InstanceContext::setGlobal(context);
    context.setSpacePartitioning(
        static_cast<unsigned>(ObjectType::Decoration), std::make_unique<amb::CollisionGrid>(2048, 2048, 2, 2));
    DecorationDefinition lamp;
    lamp.width = lamp.height = 1;
    lamp.placement = DecorationDefinition::FlipH;
    // The lamp has a drop, so a DroppedItem count of 0 later shows that the fallen lamp gave no
    // loot.
    lamp.drops = {{1.f, AssetId(AssetCategory::Block, 6), 1, 1}};
    StaticContainer<DecorationDefinition>::_elements.push_back(lamp);
    TemplateObjectsDefinition objects;
    objects.objects[colorKey(200, 150, 0)] = AssetId(AssetCategory::Decoration, 0);
    StaticContainer<TemplateObjectsDefinition>::_elements.push_back(objects);
    // A lamp hanging under the wall-only tile's block, which the clearing takes away.
    world.tileAt(51, 61).frontId = 0;
    world.tileAt(51, 60).frontShape = terra::fullSquareShape;
    DecorationDefinition hanging = lamp;
    hanging.placement = DecorationDefinition::Up;
    StaticContainer<DecorationDefinition>::_elements.push_back(hanging);
    // The hanging lamp is decoration index 1, and the objects table never names it, so no room
    // pixel places it again.
    ASSERT_NE(placeDecoration(world, 51 * 16, 61 * 16, 1, false, false), nullptr);

    ASSERT_TRUE(layout.place(world, grid, 50, 60));
    // Tile (53, 61) has no tile colour in the picture but lies inside the room, so its front block
    // is removed while its back wall stays.
    EXPECT_EQ(world.tileAt(53, 61).frontId, 0) << "a tile of the room the tile picture leaves alone";
    EXPECT_EQ(world.tileAt(53, 61).backId, untouched.backId);
    EXPECT_EQ(world.tileAt(47, 61).frontId, untouched.frontId) << "outside every room";
    // The object on the full block at (50, 60) is refused; the flipped one at (51, 62) is placed
    // after the room was cleared, the hanging lamp fell without loot.
    ASSERT_EQ(context.instanceNumber(ObjectType::Decoration), 1);
    const auto* placed = dynamic_cast<const Decoration*>(context.instances(ObjectType::Decoration)[0]);
    EXPECT_EQ(placed->column(), 51);
    EXPECT_EQ(placed->row(), 62);
    EXPECT_TRUE(placed->flippedX());
    EXPECT_EQ(context.instanceNumber(ObjectType::DroppedItem), 0);
    // Destroy effects are expected to be back on once place has finished.
    EXPECT_FALSE(destroyEffectsSuppressed());
    // The context is a local that was made global, so its instances are purged before it goes out
    // of scope.
    context.purge();
}

namespace {

// The colour tables a new world's dungeons need, the shipped rooms unless a
// test lists its own.
struct NewWorldDungeons : ::testing::Test {
    // Empty tile and object tables and a spawn table with one key are enough for the generator's
    // check that all four definitions exist. A Donjon definition is added by each test.
    void SetUp() override
    {
        testdefs::resetDefinitions();
        StaticContainer<TemplateTilesDefinition>::_elements.emplace_back();
        StaticContainer<TemplateObjectsDefinition>::_elements.emplace_back();
        TemplateSpawnsDefinition spawns;
        spawns.spawns[colorKey(0, 0, 200)] = SpawnEntry{1, 0, {}};
        StaticContainer<TemplateSpawnsDefinition>::_elements.push_back(spawns);
    }
    void TearDown() override { testdefs::resetDefinitions(); }

    // Runs the generator and answers (dungeons placed, what it printed).
    std::pair<int, std::string> run()
    {
        ::testing::internal::CaptureStdout();
        // Returns how many dungeons were placed, and prints a line to stdout for each dungeon or
        // data set it gives up on.
        const int placed = generateDungeons(world, grid);
        return {placed, ::testing::internal::GetCapturedStdout()};
    }

    // One entry of four pictures written to the scratch directory.
    DonjonRoomFiles entry(const std::string& name, const PictureSet& set, int level = 0)
    {
        // The four PNGs share a prefix. The returned entry lists them as spawns, objects, tiles,
        // layout, then level, which is not the order they are saved in.
        const std::string base = dir.path() + "/" + name;
        EXPECT_TRUE(set.layout.save(base + "_layout.png", "png"));
        EXPECT_TRUE(set.tiles.save(base + "_tiles.png", "png"));
        EXPECT_TRUE(set.objects.save(base + "_objects.png", "png"));
        EXPECT_TRUE(set.spawns.save(base + "_spawns.png", "png"));
        return {base + "_spawns.png", base + "_objects.png", base + "_tiles.png", base + "_layout.png", level};
    }

    // A 6 by 5 room with a door of length 2 at position 2 for each letter. 'T' and 'B' give top
    // and bottom doors, and any other letter gives a left door.
    static PictureSet room(const std::string& sides)
    {
        PictureSet set(10, 9);
        set.frame(0, 0, 6, 5);
        for (char c : sides)
            set.door(0, 0, 6, 5,
                c == 'T'       ? DonjonDoor::top
                    : c == 'B' ? DonjonDoor::bottom
                               : DonjonDoor::left,
                2, 2, doorColour, doorColour);
        return set;
    }

    testdefs::ScratchDir dir;
    terra::World world;
    terra::RegionGrid grid{0, 0};
};

} // namespace

TEST_F(NewWorldDungeons, ThreeDungeonsWithTheirBiomes)
{
    StaticContainer<DonjonDefinition>::_elements.push_back(shippedDonjon());
    // A fixed seed makes the run repeatable, so the exact counts and the empty output can be
    // asserted.
    amb::srand(11);
    const auto [placed, out] = run();
    EXPECT_EQ(placed, 3);
    EXPECT_EQ(out, "");
    const auto& biomes = StaticContainer<BiomeDefinition>::_elements;
    ASSERT_EQ(biomes.size(), 3u);
    for (int d = 0; d < 3; ++d) {
        const BiomeDefinition& b = biomes[d];
        EXPECT_EQ(b.kind, 8);
        // dungeonRooms is only a lower bound, because a biome may record more rooms than that.
        EXPECT_GE(b.rooms.size(), static_cast<std::size_t>(dungeonRooms));
        // The entrance's top-left tile is the dungeon's anchor.
        EXPECT_EQ(b.rooms[0].room.x1, static_cast<float>(dungeonColumns[d]));
        EXPECT_EQ(b.rooms[0].room.y1, static_cast<float>(dungeonRow));
        EXPECT_LE(b.areaRect.width(), 640.0f);
        EXPECT_FALSE(b.spawns.empty());
        // Every spawn point has to fall inside its biome's area rect, counting the left and top
        // edges as inside and the right and bottom edges as outside.
        for (const BiomeSpawn& s : b.spawns) {
            EXPECT_GE(s.x, b.areaRect.x1);
            EXPECT_LT(s.x, b.areaRect.x2);
            EXPECT_GE(s.y, b.areaRect.y1);
            EXPECT_LT(s.y, b.areaRect.y2);
        }
    }
    // Each dungeon is grown afresh: the rooms around the anchor differ.
    const auto shape = [&](int d) {
        std::vector<std::array<float, 4>> out;
        for (const BiomeRoom& r : biomes[d].rooms)
            out.push_back({r.room.x1 - dungeonColumns[d], r.room.y1, r.room.x2 - dungeonColumns[d], r.room.y2});
        return out;
    };
    EXPECT_NE(shape(0), shape(1));
    EXPECT_NE(shape(1), shape(2));
}

TEST_F(NewWorldDungeons, DataThatCannotMakeADungeonLeavesThemOutWithAMessage)
{
    struct Case {
        const char* what;
        std::function<void(NewWorldDungeons&)> data;
        const char* message;
    };
    const Case cases[] = {
        {"no Donjon definition", [](NewWorldDungeons&) {},
            "No dungeons: a Donjon, TemplateTiles, TemplateObjects and TemplateSpawns definition are all needed\n"},
        {"no TemplateSpawns definition",
            [](NewWorldDungeons&) {
                StaticContainer<DonjonDefinition>::_elements.push_back(shippedDonjon());
                StaticContainer<TemplateSpawnsDefinition>::_elements.clear();
            },
            "No dungeons: a Donjon, TemplateTiles, TemplateObjects and TemplateSpawns definition are all needed\n"},
        {"only an entrance entry",
            [](NewWorldDungeons& t) {
                StaticContainer<DonjonDefinition>::_elements.push_back({"crypt", {t.entry("entrance", room("B"))}});
            },
            "Donjon crypt needs an entrance entry and an exit entry\nNo dungeons: the rooms of Donjon crypt are "
            "unusable\n"},
        {"a middle room without its end marker",
            [](NewWorldDungeons& t) {
                PictureSet broken = room("TB");
                broken.layout.setpixel(9, 0, word(10, 10, 10));
                StaticContainer<DonjonDefinition>::_elements.push_back(
                    {"crypt", {t.entry("entrance", room("B")), t.entry("exit", room("T")), t.entry("hall", broken)}});
            },
            "/hall_layout.png: the room frame at (0, 0) has no end marker to its right\nNo dungeons: the rooms of "
            "Donjon crypt are unusable\n"},
        {"rooms that never take the entrance's door",
            [](NewWorldDungeons& t) {
                StaticContainer<DonjonDefinition>::_elements.push_back({"crypt",
                    {t.entry("entrance", room("B")), t.entry("exit", room("T")), t.entry("hall", room("L"))}});
            },
            "No dungeon at column 500: no layout of 20 rooms with an exit in 1000 attempts\n"
            "No dungeon at column 1250: no layout of 20 rooms with an exit in 1000 attempts\n"
            "No dungeon at column 2000: no layout of 20 rooms with an exit in 1000 attempts\n"},
    };
    for (const Case& c : cases) {
        // SetUp is called again for each case to reset the definitions and put the default tables
        // back. The scratch directory is shared, so files of the same name are overwritten.
        SetUp();
        c.data(*this);
        const auto [placed, out] = run();
        EXPECT_EQ(placed, 0) << c.what;
        EXPECT_TRUE(StaticContainer<BiomeDefinition>::_elements.empty()) << c.what;
        const std::string message = c.message;
        // A message that starts with '/' names a file in the scratch directory, so the directory
        // path is put in front of it before comparing.
        if (message.front() == '/')
            EXPECT_EQ(out, dir.path() + message) << c.what;
        else
            EXPECT_EQ(out, message) << c.what;
    }
}
