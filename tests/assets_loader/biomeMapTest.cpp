// The biome table as the world's biome map: definitions read in order, the
// point look-ups, scaling, dungeon biomes and the world save's stored form.
#include "definitionFixture.h"
#include "stream/streamData.h"
#include "stream/streamReader.h"
#include "sprite/texturePacker.h"

#include <gtest/gtest.h>

using testdefs::Definition;

namespace {

// Names are registered in SetUp in a fixed order, which fixes the second part of each AssetId.
// Dirt is 5 and sand 6, after the five reserved blocks. Bush is 0 and vine 1; grass 0, moss 1, dry
// 2; iron 0, gold 1.
class BiomeMap : public ::testing::Test {
protected:
    void SetUp() override
    {
        testdefs::resetDefinitions();
        prepareAssetCounters();
        registerReservedBlockNames();
        registerAssetName("hv_block_dirt", AssetCategory::Block);
        registerAssetName("hv_block_sand", AssetCategory::Block);
        registerAssetName("hv_ground_grass", AssetCategory::Ground);
        registerAssetName("hv_ground_moss", AssetCategory::Ground);
        registerAssetName("hv_ground_dry", AssetCategory::Ground);
        registerAssetName("hv_deco_bush", AssetCategory::Decoration);
        registerAssetName("hv_deco_vine", AssetCategory::Decoration);
        registerAssetName("hv_ore_iron", AssetCategory::Ore);
        registerAssetName("hv_ore_gold", AssetCategory::Ore);
        registerBuiltinMonsterNames();
    }

    // Loads one biome into the shared table, using local packers and dropping its output.
    void load(const std::string& name, const std::string& values)
    {
        amb::TexturePacker packer, icons;
        Definition d("Biome", name, values);
        ::testing::internal::CaptureStdout();
        loadBiomeDefinition(d.node(), packer, icons, "", true, 0);
        ::testing::internal::GetCapturedStdout();
    }

    static std::vector<BiomeDefinition>& table() { return StaticContainer<BiomeDefinition>::_elements; }
};

TEST_F(BiomeMap, DefinitionValuesInOrder)
{
    // Values in order: the area as x1 y1 x2 y2, the ground object block, ground objects, ceiling
    // objects, the default ground, block and ground pairs, objects with counts, then ore veins as
    // density, ore and vein size.
    load("hv_biome_desert",
        "0.5 -0.01 1 0.3 hv_block_sand { hv_deco_bush hv_deco_vine } { hv_deco_vine } "
        "hv_ground_dry { hv_block_dirt hv_ground_grass hv_block_dirt hv_ground_moss } "
        "{ hv_deco_bush 3 hv_deco_vine 1 hv_deco_bush 5 } "
        "{ 0.001 hv_ore_iron 6 0.5 hv_ore_gold 2 }");
    // void and empty lists give a record with no references, placed at index 1.
    load("somewhere", "0 0 1 1 void { } { } void { } { } { }");
    ASSERT_EQ(table().size(), 2u);
    const BiomeDefinition& b = table()[0];
    EXPECT_EQ(b.index, 0);
    EXPECT_EQ(b.kind, 4);
    EXPECT_EQ(b.area().x1, 0.5f);
    EXPECT_EQ(b.area().y1, -0.01f);
    EXPECT_EQ(b.area().x2, 1.0f);
    EXPECT_EQ(b.area().y2, 0.3f);
    // hv_block_sand is AssetId(5, 6), the block after dirt.
    EXPECT_EQ(b.groundObjectBlock, AssetId(5, 6));
    EXPECT_EQ(b.groundObjects, (std::vector<AssetId>{AssetId(2, 0), AssetId(2, 1)}));
    EXPECT_EQ(b.ceilingObjects, (std::vector<AssetId>{AssetId(2, 1)}));
    EXPECT_EQ(b.defaultGround, AssetId(9, 2));
    // A block given twice keeps the later ground, an object the later count.
    ASSERT_EQ(b.grounds.size(), 1u);
    // Dirt was paired with grass, then moss, so moss (9, 1) wins. Sand has no pair and gets the
    // default dry ground (9, 2).
    EXPECT_EQ(b.groundFor(5), AssetId(9, 1));
    EXPECT_EQ(b.groundFor(6), AssetId(9, 2));
    // Bush was given 3, then 5, so it keeps 5.
    EXPECT_EQ(b.fixedObjects.at(AssetId(2, 0)), 5);
    EXPECT_EQ(b.fixedObjects.at(AssetId(2, 1)), 1);
    ASSERT_EQ(b.oreVeins.size(), 2u);
    EXPECT_EQ(b.oreVeins[0].veinSize, 6);
    EXPECT_EQ(b.oreVeins[0].ore, AssetId(10, 0));
    EXPECT_EQ(b.oreVeins[0].density, 0.001f);
    EXPECT_EQ(b.oreVeins[1].ore, AssetId(10, 1));
    EXPECT_TRUE(b.rooms.empty());
    EXPECT_TRUE(b.spawns.empty());
    // With no rooms, zoneAt reads 0.
    EXPECT_EQ(b.zoneAt(10, 10), 0);

    const BiomeDefinition& other = table()[1];
    EXPECT_EQ(other.index, 1);
    EXPECT_EQ(other.kind, 0);
    // A void default ground gives the empty AssetId for a block with no pair.
    EXPECT_EQ(other.groundFor(5), AssetId());
}

TEST_F(BiomeMap, LookUpsPreferDungeonRoomsAndTruncateTowardZero)
{
    // With no biomes, every point gives -1.
    EXPECT_EQ(biomeIndexAt(0, 0), -1);
    load("hv_biome_plain", "-0.01 -0.01 0.5 1 void { } { } void { } { } { }");
    load("hv_biome_cave1", "0.5 -0.01 1 1 void { } { } void { } { } { }");
    // x values are multiplied by 100 and y values by 50. Cave1's x1 of 0.5 becomes 50 and its y2
    // of 1 becomes 50. Plain's x1 of -0.01 becomes -1, which is why pixel column 0 below is inside
    // it.
    scaleBiomeAreas(100, 50);
    EXPECT_EQ(table()[1].area().x1, 50.0f);
    EXPECT_EQ(table()[1].area().y2, 50.0f);

    // Pixel -8 lies in column 0, inside the first area (x1 < 0).
    EXPECT_EQ(biomeIndexAt(-8, 16), 0);
    // Pixel 960 is column 60, inside cave1's 50 to 100. Pixel 3200 is column 200, past both areas,
    // so the result is -1.
    EXPECT_EQ(biomeIndexAt(16 * 60, 16 * 10), 1);
    EXPECT_EQ(biomeIndexAt(16 * 200, 16 * 10), -1);

    // A dungeon over both: its room wins; the rest of its area goes to the
    // first biome holding the point.
    registerAssetName("spawns", AssetCategory::TemplateSpawns);
    TemplateSpawnsDefinition spawns;
    // The spawn table maps one colour key to the values 3 and 4 and to two of monster AssetId(13,
    // 16).
    spawns.spawns[colorKey(255, 0, 0)] = SpawnEntry{3, 4, {SpawnMonster{2, AssetId(13, 16)}}};
    StaticContainer<TemplateSpawnsDefinition>::_elements.push_back(spawns);
    // The 3 by 2 picture is the room's spawn map. Only the pixel at (2,1) is given a key the table
    // holds.
    amb::Image picture(3, 2);
    picture.setpixel(2, 1, 0x000000FFu); // red with alpha 0 still matches
    picture.setpixel(0, 0, 0xFF00FF00u);
    // The first rect is the dungeon's whole area, the second its one room.
    const std::vector<amb::Rect> rects = {amb::Rect(0, 0, 20, 10), amb::Rect(2, 2, 5, 4)};
    createDonjonBiome(rects, 2, 0, {&picture}, 40, 5);

    ASSERT_EQ(table().size(), 3u);
    const BiomeDefinition& d = table()[2];
    EXPECT_EQ(d.kind, 8);
    EXPECT_EQ(d.index, 2);
    // The checks below show every position shifted by the area's origin (38, 5). The room's x1 of
    // 2 becomes 40 and its y2 of 4 becomes 9.
    EXPECT_EQ(d.area().x1, 38.0f);
    EXPECT_EQ(d.area().y1, 5.0f);
    ASSERT_EQ(d.rooms.size(), 1u);
    EXPECT_EQ(d.rooms[0].room.x1, 40.0f);
    EXPECT_EQ(d.rooms[0].room.y2, 9.0f);
    ASSERT_EQ(d.spawns.size(), 1u);
    // The spawn at picture pixel (2, 1) adds the room's corner (2, 2) and the area's origin: 2 + 2
    // + 38 by 1 + 2 + 5.
    EXPECT_EQ(d.spawns[0].x, 2.0f + 2.0f + 38.0f);
    EXPECT_EQ(d.spawns[0].y, 1.0f + 2.0f + 5.0f);
    EXPECT_EQ(d.spawns[0].value1, 3);
    EXPECT_EQ(d.spawns[0].monsters[0].monster, AssetId(13, 16));

    // Tile (42, 8) is in the room, so it belongs to the dungeon. Tiles (55, 12) and (45, 12) are
    // in the dungeon's area but outside its room, so they go to cave1 and plain, whose x2 is 50.
    EXPECT_EQ(biomeIndexAt(16 * 42, 16 * 8), 2);  // in the room
    EXPECT_EQ(biomeIndexAt(16 * 55, 16 * 12), 1); // dungeon area, no room
    EXPECT_EQ(biomeIndexAt(16 * 45, 16 * 12), 0);
}

TEST_F(BiomeMap, ADungeonWithoutASpawnTableHasNoSpawns)
{
    // No spawn table was loaded, so the room is kept but the picture gives no spawns.
    amb::Image picture(3, 2);
    picture.setpixel(2, 1, 0xFF0000FFu);
    createDonjonBiome({amb::Rect(0, 0, 20, 10), amb::Rect(2, 2, 5, 4)}, 2, 0, {&picture}, 40, 5);
    ASSERT_EQ(table().size(), 1u);
    EXPECT_EQ(table()[0].rooms.size(), 1u);
    EXPECT_TRUE(table()[0].spawns.empty());
}

TEST_F(BiomeMap, StoredFormRoundTripsWithoutGenerationLists)
{
    load("hv_biome_snow_plain",
        "0 0 0.5 0.25 hv_block_dirt { hv_deco_bush } { hv_deco_vine hv_deco_bush } "
        "hv_ground_moss { hv_block_sand hv_ground_dry hv_block_dirt hv_ground_grass } "
        "{ hv_deco_bush 2 } { 0.5 hv_ore_gold 3 }");
    // A copy of the loaded record, given the rooms and spawns the loader left empty so that every
    // stored part is written.
    BiomeDefinition written = table()[0];
    written.index = 7;
    written.rooms.push_back({amb::Rect(1, 2, 3, 4), 9});
    written.spawns.push_back(BiomeSpawn{5, 6, 7, 8, {SpawnMonster{2, AssetId(13, 3)}, SpawnMonster{1, AssetId()}}});
    // A default spawn checks that an empty monster list still writes its count.
    written.spawns.push_back(BiomeSpawn{});

    amb::StreamData out;
    out << written;
    // index, area, rooms, kind, spawns, ground objects, block, ceiling
    // objects, grounds, default ground.
    EXPECT_EQ(out.size(), 4u + 16u + (4u + 20u) + 4u + (4u + 36u + 20u) + (4u + 4u) + 4u + (4u + 8u) + (4u + 16u) + 4u);

    BiomeDefinition read;
    // read starts with values of its own. fixedObjects must survive, and the three groundObjects
    // must be replaced rather than appended to.
    read.fixedObjects[AssetId(2, 9)] = 4;
    read.groundObjects = {AssetId(1, 1), AssetId(1, 2), AssetId(1, 3)};
    const std::vector<char> bytes(out.data(), out.data() + out.size());
    amb::StreamReader in(bytes);
    in >> read;
    EXPECT_TRUE(in.good());
    EXPECT_EQ(read.index, 7);
    EXPECT_EQ(read.area().x2, 0.5f);
    EXPECT_EQ(read.area().y2, 0.25f);
    ASSERT_EQ(read.rooms.size(), 1u);
    EXPECT_EQ(read.rooms[0].room.y2, 4.0f);
    EXPECT_EQ(read.rooms[0].value, 9);
    EXPECT_EQ(read.kind, 2);
    ASSERT_EQ(read.spawns.size(), 2u);
    EXPECT_EQ(read.spawns[0].y, 6.0f);
    EXPECT_EQ(read.spawns[0].value2, 8);
    ASSERT_EQ(read.spawns[0].monsters.size(), 2u);
    EXPECT_EQ(read.spawns[0].monsters[0].monster, AssetId(13, 3));
    EXPECT_EQ(read.spawns[0].monsters[0].number, 2);
    EXPECT_TRUE(read.spawns[1].monsters.empty());
    EXPECT_EQ(read.groundObjects, written.groundObjects);
    EXPECT_EQ(read.groundObjectBlock, written.groundObjectBlock);
    EXPECT_EQ(read.ceilingObjects, written.ceilingObjects);
    EXPECT_EQ(read.grounds, written.grounds);
    EXPECT_EQ(read.defaultGround, written.defaultGround);
    // Not stored: left as they were.
    EXPECT_TRUE(read.oreVeins.empty());
    EXPECT_EQ(read.fixedObjects.size(), 1u);
}

TEST_F(BiomeMap, CutShortStoredFormNeverGrowsPastTheData)
{
    BiomeDefinition written;
    written.groundObjects = {AssetId(2, 1), AssetId(2, 2)};
    amb::StreamData out;
    out << written;
    std::vector<char> bytes(out.data(), out.data() + out.size());
    // A room count that claims far more than follows, and the tail cut off.
    bytes[4 + 16] = '\xff';
    bytes[4 + 16 + 1] = '\xff';
    // Dropping the last six bytes also cuts off the end of the stored form.
    bytes.resize(bytes.size() - 6);
    BiomeDefinition read;
    amb::StreamReader in(bytes);
    in >> read;
    EXPECT_TRUE(in.failed());
    // At most as many 20-byte rooms as the remaining bytes start.
    EXPECT_LE(read.rooms.size(), (bytes.size() - 24u + 19u) / 20u);
}

} // namespace
