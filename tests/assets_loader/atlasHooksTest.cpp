// The post-pack hooks and icon passes on packed atlas descriptions (no
// texture needed): sprite indices by name, sizes, frames and offsets.
#include "definitionFixture.h"
#include "sprite/metaTextureData.h"
#include "sprite/texturePacker.h"

#include <gtest/gtest.h>

using testdefs::Definition;
using testdefs::ScratchDir;

namespace {

// Each test starts from empty tables and an empty registry. The reserved block names are
// registered before any block loads, so loaded blocks follow the reserved records in the table.
class AtlasHooks : public ::testing::Test {
protected:
    void SetUp() override
    {
        testdefs::resetDefinitions();
        prepareAssetCounters();
        registerReservedBlockNames();
    }

    // Runs a loader with sprites on a definition whose files are in dir.
    template <class F>
    void load(F loader, const std::string& category, const std::string& name, const std::string& values,
        amb::TexturePacker& packer, int variant = 0)
    {
        registerAssetName(name, categoryKeywords().at(category));
        Definition d(category, name, values);
        ::testing::internal::CaptureStdout();
        // Loads with sprites on (the true) and passes the variant through. The directory ends in a
        // slash because the picture names in the values are joined to it.
        loader(d.node(), packer, icons, dir.path() + "/", true, variant);
        ::testing::internal::GetCapturedStdout();
    }

    // Builds within a 2048 limit and assembles the atlas metadata. The picture is discarded
    // because these tests read only sprite names, frames and offsets. EXPECT rather than ASSERT
    // lets a value-returning helper report a failure.
    static amb::MetaTextureData pack(amb::TexturePacker& packer)
    {
        EXPECT_TRUE(packer.build(2048));
        amb::MetaTextureData data;
        amb::Image picture;
        EXPECT_TRUE(packer.assemble(data, picture));
        return data;
    }

    ScratchDir dir;
    amb::TexturePacker icons;
};

TEST_F(AtlasHooks, BlocksAndIcons)
{
    // The _3 in the name gives three frames, as the frame check further down expects.
    dir.picture("b_3.png", 96, 48);
    dir.picture("i.png", 24, 24);
    dir.picture("d.png", 12, 12);
    amb::TexturePacker blocks;
    load(loadBlockDefinition, "Block", "hv_block_dirt",
        "\"b_3.png\" \"i.png\" \"d.png\" \"D\" \"d\" void 0 1 1 1 2 2 2 3 3 3 4 4 4 10", blocks);
    // Without sprites nothing is added, but the record is there.
    Definition silent("Block", "hv_block_quiet",
        "\"none.png\" \"none.png\" \"none.png\" \"Q\" \"q\" void 0 "
        "1 1 1 2 2 2 3 3 3 4 4 4 10");
    ::testing::internal::CaptureStdout();
    loadBlockDefinition(silent.node(), blocks, icons, dir.path() + "/", false, 0);
    ::testing::internal::GetCapturedStdout();

    ASSERT_EQ(blocks.sheets().size(), 1u);
    // The dirt block added two icons: its icon, then its drop icon under the name with "_drop".
    // The quiet block added none.
    ASSERT_EQ(icons.sheets().size(), 2u);
    EXPECT_EQ(icons.sheets()[1].name, "hv_block_dirt_drop");

    // Blocks and icons go into separate atlases. Each link call below looks names up only in the
    // atlas it is given.
    const amb::MetaTextureData blockAtlas = pack(blocks);
    const amb::MetaTextureData iconAtlas = pack(icons);
    ::testing::internal::CaptureStdout();
    linkBlockSprites(blockAtlas);
    StaticContainer<BlockDefinition>::linkDropIcons(iconAtlas);
    StaticContainer<BlockDefinition>::linkIcons(iconAtlas);
    // Output is captured so the warnings can be compared whole. They come in the order of the
    // three link calls.
    const std::string out = ::testing::internal::GetCapturedStdout();
    // Each name left unresolved is told; the reserved, unnamed records are not.
    EXPECT_EQ(out,
        "warning: hv_block_quiet: no sprite \"hv_block_quiet\" in the \"blocks\" atlas\n"
        "warning: hv_block_quiet: no sprite \"hv_block_quiet_drop\" in the \"icons\" atlas\n"
        "warning: hv_block_quiet: no sprite \"hv_block_quiet\" in the \"icons\" atlas\n");
    const auto& table = StaticContainer<BlockDefinition>::_elements;
    // Seven records: the five reserved ones, hv_block_dirt at 5 and hv_block_quiet at 6.
    ASSERT_EQ(table.size(), 7u);
    EXPECT_EQ(table[0].sprite, -1); // reserved: empty name
    EXPECT_EQ(table[5].sprite, blockAtlas.spriteIndex("hv_block_dirt"));
    EXPECT_GE(table[5].sprite, 0);
    // Three frames, from the b_3.png name.
    EXPECT_EQ(blockAtlas.frames(table[5].sprite), 3);
    EXPECT_EQ(table[6].sprite, -1);

    EXPECT_EQ(table[5].icon, iconAtlas.spriteIndex("hv_block_dirt"));
    EXPECT_EQ(table[5].dropIcon, iconAtlas.spriteIndex("hv_block_dirt_drop"));
    EXPECT_NE(table[5].icon, table[5].dropIcon);
    EXPECT_EQ(table[6].icon, -1);
}

TEST_F(AtlasHooks, DecorationSizesFramesAndOffsets)
{
    dir.picture("lamp_2.png", 80, 24); // two frames of 40 by 24
    dir.picture("shelf.png", 48, 32);
    dir.picture("i.png", 16, 16);
    amb::TexturePacker decoration;
    load(
        loadDecorationDefinition, "Decoration", "lamp", "\"lamp_2.png\" \"i.png\" \"i.png\" \"L\" \"l\" D", decoration);
    // For the shelf, size { 0 4 -3 5 } works out as follows, by the checks below. The width of 0
    // is taken from the sprite (48 pixels, 3 units). The height is 4. The values -3 and 5 end up
    // as the sprite's atlas offsets.
    load(loadDecorationDefinition, "Decoration", "shelf",
        "\"shelf.png\" \"i.png\" \"i.png\" \"S\" \"s\" U size : { 0 4 -3 5 }", decoration);
    EXPECT_EQ(decoration.sheets().size(), 4u); // sprites and their "_ico" copies
    // Each sprite is followed by its "_ico" copy, so the lamp's copy is second.
    EXPECT_EQ(decoration.sheets()[1].name, "lamp_ico");

    amb::MetaTextureData atlas = pack(decoration);
    linkDecorationSprites(atlas);
    const DecorationDefinition& lamp = StaticContainer<DecorationDefinition>::at(0);
    EXPECT_EQ(lamp.sprite, atlas.spriteIndex("lamp"));
    // An 80 by 24 picture in two frames is 40 by 24 per frame. At 16 pixels a unit in integer
    // division that is 2 by 1, as width, height and spriteWidth show.
    EXPECT_EQ(lamp.width, 2);
    EXPECT_EQ(lamp.height, 1);
    EXPECT_EQ(lamp.spriteWidth, 2);
    EXPECT_EQ(lamp.frames, 2.0f);
    const DecorationDefinition& shelf = StaticContainer<DecorationDefinition>::at(1);
    EXPECT_EQ(shelf.width, 3);
    EXPECT_EQ(shelf.height, 4);
    EXPECT_EQ(shelf.spriteHeight, 2);
    EXPECT_EQ(atlas.getXOffset(shelf.sprite), -3.0f);
    EXPECT_EQ(atlas.getYOffset(shelf.sprite), 5.0f);
}

TEST_F(AtlasHooks, WeaponOffsetsInTheCroppedAtlas)
{
    dir.picture("sword.png", 20, 33);
    dir.picture("rang.png", 15, 9);
    dir.picture("i.png", 16, 16);
    amb::TexturePacker weapons;
    // Cropping is on for this packer, so the offsets are checked as the cropped atlas holds them.
    weapons.setCrop(true);
    // Thirteen damage numbers and an empty effect list, shared by both weapon kinds.
    const std::string damage = " 0 0 0 0 0 0 0 0 0 0 0 0 0 { }";
    load(loadSwordDefinition, "Sword", "sword", "\"sword.png\" \"i.png\" \"S\" \"s\"" + damage + " 1 1 1 1 1 1",
        weapons);
    load(loadTossingDefinition, "Tossing", "rang", "\"rang.png\" \"i.png\" \"R\" \"r\"" + damage, weapons);
    amb::MetaTextureData atlas = pack(weapons);
    linkSwordSprites(atlas);
    linkTossingSprites(atlas);
    const SwordDefinition& sword = StaticContainer<SwordDefinition>::at(0);
    EXPECT_EQ(atlas.getXOffset(sword.sprite), -7.0f);
    EXPECT_EQ(atlas.getYOffset(sword.sprite), -16.0f);
    const TossingDefinition& rang = StaticContainer<TossingDefinition>::at(0);
    EXPECT_EQ(atlas.getXOffset(rang.sprite), -7.0f);
    EXPECT_EQ(atlas.getYOffset(rang.sprite), -4.0f);
}

TEST_F(AtlasHooks, GroundVariantsOresAndBullets)
{
    dir.picture("g/a.png", 16, 8);
    dir.picture("g/c.png", 48, 8);
    dir.picture("ore.png", 16, 16);
    dir.picture("shot_2.png", 16, 8);
    dir.picture("shot_die_4.png", 32, 8);
    amb::TexturePacker grounds, ores, bullets;
    // Ground values are a folder prefix, then variant files in order.
    load(loadGroundDefinition, "Ground", "grass", "{ \"g/\" \"a.png\" \"a.png\" \"c.png\" }", grounds);
    // With only the prefix there are no variants, so every variant sprite stays -1.
    load(loadGroundDefinition, "Ground", "bare", "{ \"g/\" }", grounds);
    load(loadOreDefinition, "Ore", "iron", "\"ore.png\" 4", ores);
    // The bullet's origin is 4 by 3. The die picture has _4 frames and a die origin of 2 by 1.
    load(loadBulletDefinition, "Bullet", "shot",
        "\"shot_2.png\" 4 3 0.5 \"shot_die_4.png\" 2 1 0.25 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 { }", bullets);

    const amb::MetaTextureData groundAtlas = pack(grounds);
    linkGroundSprites(groundAtlas);
    const GroundDefinition& grass = StaticContainer<GroundDefinition>::at(0);
    // Three files give 1x0, 1x1 and 2x1. There is no fourth file, so 3x1 stays -1.
    EXPECT_EQ(grass.sprite1x0, groundAtlas.spriteIndex("grass1x0"));
    EXPECT_EQ(grass.sprite2x1, groundAtlas.spriteIndex("grass2x1"));
    EXPECT_GE(grass.sprite2x1, 0);
    EXPECT_EQ(grass.sprite3x1, -1);
    const GroundDefinition& bare = StaticContainer<GroundDefinition>::at(1);
    EXPECT_EQ(bare.sprite1x0, -1);
    EXPECT_EQ(bare.sprite1x1, -1);
    EXPECT_EQ(bare.sprite2x1, -1);
    EXPECT_EQ(bare.sprite3x1, -1);

    const amb::MetaTextureData oreAtlas = pack(ores);
    linkOreSprites(oreAtlas);
    EXPECT_EQ(StaticContainer<OreDefinition>::at(0).sprite, oreAtlas.spriteIndex("iron"));

    amb::MetaTextureData bulletAtlas = pack(bullets);
    linkBulletSprites(bulletAtlas);
    const BulletDefinition& shot = StaticContainer<BulletDefinition>::at(0);
    EXPECT_EQ(shot.sprite(), bulletAtlas.spriteIndex("shot"));
    EXPECT_EQ(shot.dieSprite(), bulletAtlas.spriteIndex("shot_die"));
    EXPECT_EQ(shot.dieFrameCount(), 4.0f);
    EXPECT_EQ(bulletAtlas.frames(shot.dieSprite()), 4);
    // The x offset is minus the bullet's x origin, 4. The die sprite's y offset is minus its y
    // origin, 1.
    EXPECT_EQ(bulletAtlas.getXOffset(shot.sprite()), -4.0f);
    EXPECT_EQ(bulletAtlas.getYOffset(shot.dieSprite()), -1.0f);
}

} // namespace
