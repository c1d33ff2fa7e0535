// Each category loader: the values of a definition read in order into its
// record, its options, and definitions cut short (which must throw the
// layer iterator's error, never read past the node).
#include "assets_api/armorDefinition.h"
#include "assets_api/assetsLoader.h"
#include "definitionFixture.h"
#include "files/dir.h"
#include "files/fileSystem.h"
#include "sprite/metaTextureData.h"
#include "sprite/texturePacker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

using testdefs::Definition;
using testdefs::ScratchDir;

namespace {

// The fixture registers every name the definitions below refer to, in a fixed order that sets the
// second part of each AssetId. Drops are wood 0, stone 1, seed 2. Blocks are dirt 5 and rock 6,
// after the five reserved names. Decorations are bush 0 and chair 1. Each other category gets one
// name at 0.
class Loaders : public ::testing::Test {
protected:
    void SetUp() override
    {
        testdefs::resetDefinitions();
        prepareAssetCounters();
        registerReservedBlockNames();
        for (const char* drop : {"hv_drop_wood", "hv_drop_stone", "hv_seed"})
            registerAssetName(drop, AssetCategory::Drop);
        registerAssetName("hv_block_dirt", AssetCategory::Block);
        registerAssetName("hv_block_rock", AssetCategory::Block);
        registerAssetName("hv_sound_dig", AssetCategory::Sound);
        registerAssetName("hv_plant_bush", AssetCategory::Decoration);
        registerAssetName("hv_deco_chair", AssetCategory::Decoration);
        registerAssetName("hv_ground_grass", AssetCategory::Ground);
        registerAssetName("hv_ground_moss", AssetCategory::Ground);
        registerAssetName("hv_ore_iron", AssetCategory::Ore);
        registerAssetName("hv_chestdrop_a", AssetCategory::ChestDrop);
        registerAssetName("hv_craft_bench", AssetCategory::Craft);
        registerAssetName("hv_spawn_ring", AssetCategory::BulletSpawn);
        registerAssetName("hv_bullet_dart", AssetCategory::Bullet);
        // Built-in monster names are registered so monster definitions and spawn lists can find
        // their types.
        registerBuiltinMonsterNames();
    }

    // Runs a loader on one definition without sprites; its stdout is dropped.
    template <class F> bool run(F loader, const Definition& d, int variant = 0, const std::string& directory = "")
    {
        ::testing::internal::CaptureStdout();
        bool result = false;
        try {
            // Sprites are off (the false), so nothing is added to either packer.
            result = loader(d.node(), packer, icons, directory, false, variant);
        } catch (...) {
            ::testing::internal::GetCapturedStdout();
            throw;
        }
        ::testing::internal::GetCapturedStdout();
        return result;
    }

    amb::TexturePacker packer;
    amb::TexturePacker icons;
};

// Order: sprite, icon and drop files, display name, description, sound, draw priority, four colour
// triples, then hit points.
const char* const blockValues = "\"b.png\" \"i.png\" \"d.png\" \"Dirt\" \"Soft soil.\" hv_sound_dig 7 "
                                "1 2 3   4 5 6   7 8 9   300 11 12   40";

TEST_F(Loaders, BlockValuesInOrderAfterTheReservedRecords)
{
    // hv_block_new is the third block registered after the reserved five, so its own id is
    // AssetId(5, 7).
    registerAssetName("hv_block_new", AssetCategory::Block);
    ASSERT_TRUE(run(loadBlockDefinition, Definition("Block", "hv_block_new", blockValues)));
    const auto& table = StaticContainer<BlockDefinition>::_elements;
    // Six records: the five reserved ones and the new block. Dirt and rock are named but never
    // loaded.
    ASSERT_EQ(table.size(), 6u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(table[i].name, "");
        EXPECT_TRUE(table[i].drops.empty());
        EXPECT_EQ(table[i].lightAbsorption.a, 255);
    }
    const BlockDefinition& b = table[5];
    EXPECT_EQ(b.name, "hv_block_new");
    EXPECT_EQ(b.displayName, "Dirt");
    EXPECT_EQ(b.description, "Soft soil.");
    EXPECT_EQ(b.sound, AssetId(21, 0));
    EXPECT_EQ(b.drawPriority, 7);
    EXPECT_EQ(b.lightAbsorption, amb::Color(1, 2, 3, 255));
    EXPECT_EQ(b.color2, amb::Color(4, 5, 6, 255));
    EXPECT_EQ(b.color3, amb::Color(7, 8, 9, 255));
    // Colour parts wrap to a byte: 300 - 256 = 44.
    EXPECT_EQ(b.debrisColor, amb::Color(44, 11, 12, 255));
    EXPECT_EQ(b.hitPoints, 40);
    EXPECT_FALSE(b.zombiSpawn || b.crumbles || b.wallHidden);
    // Without options it drops one unit of itself.
    ASSERT_EQ(b.drops.size(), 1u);
    EXPECT_EQ(b.drops[0].chance, 1.0f);
    EXPECT_EQ(b.drops[0].item, AssetId(5, 7));
    EXPECT_EQ(b.drops[0].minimum, 1);
    EXPECT_EQ(b.drops[0].maximum, 1);
    // Without sprites nothing reaches the packers.
    EXPECT_TRUE(packer.sheets().empty());
    EXPECT_TRUE(icons.sheets().empty());
}

TEST_F(Loaders, BlockOptions)
{
    // Options after the fixed values: two flags, an unknown word that is skipped, force and
    // acceleration of four numbers each, and add_drops appended after the block's default drop of
    // itself.
    const std::string values = std::string(blockValues) +
        " zombi_spawn crumbles unknown force 1 0 3 0 acceleration 0.5 0 6 0"
        " add_drops : { 0.5 hv_drop_wood 1 2 }";
    run(loadBlockDefinition, Definition("Block", "hv_block_dirt", values));
    // drops : { } gives rock an empty list instead of the default drop of itself.
    run(loadBlockDefinition, Definition("Block", "hv_block_rock", std::string(blockValues) + " drops : { }"));
    const BlockDefinition& b = StaticContainer<BlockDefinition>::at(5);
    EXPECT_TRUE(b.zombiSpawn);
    EXPECT_TRUE(b.crumbles);
    // Force and acceleration each take four numbers. The first goes to forceX or accelerationX,
    // the third to the speed limit, which receives 3 and then 6.
    EXPECT_EQ(b.forceX, 1.0f);
    EXPECT_EQ(b.accelerationX, 0.5f);
    // The later key writes the shared limit.
    EXPECT_EQ(b.speedLimitX, 6.0f);
    ASSERT_EQ(b.drops.size(), 2u);
    // Dirt's own drop comes first as AssetId(5, 5), the added wood drop second.
    EXPECT_EQ(b.drops[0].item, AssetId(5, 5));
    EXPECT_EQ(b.drops[1].item, AssetId(3, 0));
    EXPECT_TRUE(StaticContainer<BlockDefinition>::at(6).drops.empty());
}

TEST_F(Loaders, GroundsAndOres)
{
    // Words after the ground's list are ignored.
    run(loadGroundDefinition, Definition("Ground", "hv_ground_grass", "{ \"grass/\" \"a.png\" \"b.png\" } ignored"));
    // The word "other" between the two drops lists is skipped.
    run(loadOreDefinition,
        Definition("Ore", "hv_ore_iron",
            "\"ore.png\" 12 drops : { 1 hv_drop_stone 1 2 } other drops : { 0.5 hv_drop_wood 3 4 }"));
    // An ore with no drops option keeps an empty list, unlike a block.
    run(loadOreDefinition, Definition("Ore", "hv_ore_bare", "\"ore.png\" 3"));
    ASSERT_EQ(StaticContainer<GroundDefinition>::_elements.size(), 1u);
    EXPECT_EQ(StaticContainer<GroundDefinition>::at(0).name, "hv_ground_grass");
    const OreDefinition& ore = StaticContainer<OreDefinition>::at(0);
    EXPECT_EQ(ore.name, "hv_ore_iron");
    EXPECT_EQ(ore.hitPoints, 12);
    // "drops" twice appends both lists.
    ASSERT_EQ(ore.drops.size(), 2u);
    EXPECT_EQ(ore.drops[1].minimum, 3);
    EXPECT_TRUE(StaticContainer<OreDefinition>::at(1).drops.empty());
}

TEST_F(Loaders, GroundVariantsGoToTheCategoryPackerWithTheirSuffixes)
{
    ScratchDir dir;
    // The pictures must exist because sprites are on for this load.
    dir.picture("grass/a.png", 16, 8);
    dir.picture("grass/b.png", 32, 8);
    Definition d("Ground", "hv_ground_grass", "{ \"grass/\" \"a.png\" \"b.png\" }");
    // The prefix "grass/" and each file are joined to the directory. Each variant is named after
    // the ground with a suffix by position: 1x0, then 1x1.
    loadGroundDefinition(d.node(), packer, icons, dir.path() + "/", true, 0);
    ASSERT_EQ(packer.sheets().size(), 2u);
    EXPECT_EQ(packer.sheets()[0].name, "hv_ground_grass1x0");
    EXPECT_EQ(packer.sheets()[1].name, "hv_ground_grass1x1");
    EXPECT_EQ(packer.sheets()[1].file, dir.path() + "/grass/b.png");
    // Grounds add nothing to the icon packer.
    EXPECT_TRUE(icons.sheets().empty());
}

TEST_F(Loaders, DropsAndEdibles)
{
    // Values: icon and drop pictures, display name and description. Then the options: small_mask,
    // and seed naming the decoration it plants, bush at AssetId(2, 0).
    run(loadDropDefinition,
        Definition("Drop", "hv_seed", "\"i.png\" \"d.png\" \"Seed\" \"A seed.\" small_mask seed hv_plant_bush"));
    const DropDefinition& drop = StaticContainer<DropDefinition>::at(0);
    EXPECT_EQ(drop.displayName, "Seed");
    EXPECT_TRUE(drop.smallMask);
    EXPECT_EQ(drop.seed, AssetId(2, 0));
    // The description gains a "(Material)" line.
    EXPECT_EQ(drop.description(), "A seed.\n(Material)");

    // Values: icon, name, description, sound, HP and SP bonuses, life and stamina restore, and an
    // effect list. Then the options: spawn with monster names, teleport and small_mask.
    run(loadEdibleDefinition,
        Definition("Edible", "hv_apple",
            "\"i.png\" \"Apple\" \"Crisp.\" hv_sound_dig 10 0 0.25 0.5 "
            "{ 0.5 haste 2 3 } spawn : { hv_monster_bat nobody } teleport small_mask"));
    run(loadEdibleDefinition, Definition("Edible", "hv_bread", "\"i.png\" \"Bread\" \"Plain.\" void 0 0 0 0 { }"));
    const EdibleDefinition& apple = StaticContainer<EdibleDefinition>::at(0);
    EXPECT_EQ(apple.sound, AssetId(21, 0));
    EXPECT_EQ(apple.maxHpBonus, 10);
    EXPECT_EQ(apple.maxSpBonus, 0);
    EXPECT_EQ(apple.lifeRestore, 0.25f);
    EXPECT_EQ(apple.staminaRestore, 0.5f);
    ASSERT_EQ(apple.effects.size(), 1u);
    EXPECT_EQ(apple.effects[0].alteration, 27);
    EXPECT_EQ(apple.effects[0].level, 1);
    // An unknown monster name selects type 0.
    EXPECT_EQ(apple.spawn, (std::vector<MonsterType>{MonsterType(16), MonsterType(0)}));
    EXPECT_TRUE(apple.teleport);
    EXPECT_TRUE(apple.smallMask);
}

TEST_F(Loaders, EdibleBonusesAreTakenOncePerKind)
{
    run(loadEdibleDefinition, Definition("Edible", "hv_apple", "\"i.png\" \"Apple\" \"Crisp.\" void 10 0 0 0 { }"));
    run(loadEdibleDefinition, Definition("Edible", "hv_bread", "\"i.png\" \"Bread\" \"Plain.\" void 0 0 0 0 { }"));
    // initEdibles numbers each record and sizes edibleEaten. A kind with no bonus, here the bread,
    // starts marked as eaten.
    initEdibles();
    const auto& table = StaticContainer<EdibleDefinition>::_elements;
    EXPECT_EQ(table[1].ownIndex, 1);
    EXPECT_EQ(edibleEaten, (std::vector<bool>{false, true}));
    // While a kind is uneaten, its bonus shows in the description.
    EXPECT_EQ(table[0].description(), "Crisp.\nHP max +10");
    EXPECT_EQ(table[1].description(), "Plain.");

    // Eating twice applies the bonus once: 50 + 10 = 60, and the bonus line leaves the
    // description.
    eatEdible(0);
    eatEdible(0);
    EXPECT_EQ(playerMaxHp, 60);
    EXPECT_EQ(table[0].description(), "Crisp.");

    // The reset restores the start values 50 and 20 and clears the flags. An index past the table,
    // 99, also reads false.
    resetEdibleBonuses();
    EXPECT_EQ(playerMaxHp, 50);
    EXPECT_EQ(playerMaxSp, 20);
    EXPECT_FALSE(isEdibleEaten(0));
    EXPECT_FALSE(isEdibleEaten(1)); // until initEdibles runs again
    EXPECT_FALSE(isEdibleEaten(99));
}

TEST_F(Loaders, BulletsAndSpawns)
{
    // Values: sprite file, origin x and y, animation speed, a die file with six frames in its
    // name, die origin and speed, a light colour, then thirteen damage numbers and effects. The
    // options follow: explode_blocks (radius, edge and centre power) and explosion (a radius and a
    // damage record).
    run(loadBulletDefinition,
        Definition("Bullet", "hv_bullet_dart",
            "\"dart.png\" 3 4 0.5 \"dart_die_6.png\" 5 6 0.25 255 128 0 "
            "1 2 3 4 5 6 7 8 9 10 11 12 13 { } explode_blocks 32 2 8 "
            "explosion 48 0 0 0 9 0 0 0 0 0 0 0 0 0 { }"));
    run(loadBulletDefinition,
        Definition(
            "Bullet", "hv_bullet_plain", "\"p.png\" 0 0 1 \"pdie.png\" 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 { }"));
    const BulletDefinition& b = StaticContainer<BulletDefinition>::at(0);
    EXPECT_EQ(b.originX, 3.0f);
    EXPECT_EQ(b.originY, 4.0f);
    EXPECT_EQ(b.animationSpeed(), 0.5f);
    EXPECT_EQ(b.dieOriginX, 5.0f);
    EXPECT_EQ(b.dieOriginY, 6.0f);
    EXPECT_EQ(b.dieAnimationSpeed(), 0.25f);
    EXPECT_EQ(b.dieFrameCount(), 6.0f);
    // The light colour packs red in the low byte and green in the next: 255 + 128 × 256.
    EXPECT_EQ(b.lightColor(), 255u + 128u * 256u);
    EXPECT_EQ(b.damage().physical[0], 1.0f);
    EXPECT_EQ(b.damage().further[2], 13.0f);
    EXPECT_EQ(b.blockExplosionRadius(), 32);
    EXPECT_EQ(b.blockExplosionEdgePower(), 2);
    EXPECT_EQ(b.blockExplosionCentrePower(), 8);
    EXPECT_EQ(b.explosionRadius(), 48);
    EXPECT_EQ(b.explosionDamage().physical[3], 9.0f);
    const BulletDefinition& plain = StaticContainer<BulletDefinition>::at(1);
    // A die file without a frame count in its name gives one frame. Without the explosion option,
    // the radius and damage are zero.
    EXPECT_EQ(plain.dieFrameCount(), 1.0f);
    EXPECT_EQ(plain.explosionRadius(), 0);
    EXPECT_EQ(plain.explosionDamage().total(), 0);

    // After "directional" come a pattern name and its numbers. Radial is pattern 1 with two
    // numbers; directional is pattern 0 with one.
    run(loadBulletSpawnDefinition, Definition("BulletSpawn", "radial", "directional radial 4 8"));
    run(loadBulletSpawnDefinition, Definition("BulletSpawn", "straight", "directional directional 3"));
    // An unknown pattern name gives pattern 0 and zero parameters.
    run(loadBulletSpawnDefinition, Definition("BulletSpawn", "odd", "directional spiral"));
    const auto& spawns = StaticContainer<BulletSpawnDefinition>::_elements;
    EXPECT_EQ(spawns[0].pattern(), 1);
    EXPECT_EQ(spawns[0].parameter(0), 4.0f);
    EXPECT_EQ(spawns[0].parameter(1), 8.0f);
    EXPECT_EQ(spawns[1].pattern(), 0);
    EXPECT_EQ(spawns[1].parameter(0), 3.0f);
    EXPECT_EQ(spawns[2].pattern(), 0);
    EXPECT_EQ(spawns[2].parameter(0), 0.0f);
    EXPECT_EQ(spawns[2].parameter(5), 0.0f);
}

TEST_F(Loaders, CraftsAndChestDrops)
{
    // Each product names a list of variants, and a variant is a quantity followed by name and
    // count pairs. { 2 hv_drop_stone 3 hv_seed 1 } makes two wood from three stone and one seed.
    run(loadCraftDefinition,
        Definition("Craft", "hv_craft_bench",
            "hv_drop_wood : { { 2 hv_drop_stone 3 hv_seed 1 } { 1 hv_drop_stone 5 } } "
            "hv_seed : { { 4 } { 1 hv_drop_wood } }"));
    // Empty values still add a record, with no recipes.
    run(loadCraftDefinition, Definition("Craft", "hv_craft_empty", ""));
    const CraftDefinition& craft = StaticContainer<CraftDefinition>::at(0);
    ASSERT_EQ(craft.recipes.size(), 2u);
    EXPECT_EQ(craft.recipes[0].product, AssetId(3, 0));
    ASSERT_EQ(craft.recipes[0].variants.size(), 2u);
    EXPECT_EQ(craft.recipes[0].variants[0].quantity, 2);
    ASSERT_EQ(craft.recipes[0].variants[0].ingredients.size(), 2u);
    EXPECT_EQ(craft.recipes[0].variants[0].ingredients[1].item, AssetId(3, 2));
    EXPECT_EQ(craft.recipes[0].variants[0].ingredients[1].count, 1);
    EXPECT_EQ(craft.recipes[0].variants[1].ingredients[0].count, 5);
    EXPECT_TRUE(craft.recipes[1].variants[0].ingredients.empty());
    // A last name without its count is left out rather than read past.
    EXPECT_TRUE(craft.recipes[1].variants[1].ingredients.empty());
    EXPECT_TRUE(StaticContainer<CraftDefinition>::at(1).recipes.empty());

    // Three numbers, then options. The word x is skipped, and both drops lists are appended.
    run(loadChestDropDefinition,
        Definition(
            "ChestDrop", "hv_chestdrop_a", "1 2 3 drops : { 1 hv_seed 1 1 } x drops : { 0.5 hv_drop_wood 2 3 }"));
    run(loadChestDropDefinition, Definition("ChestDrop", "hv_chestdrop_b", "1 2 3"));
    EXPECT_EQ(StaticContainer<ChestDropDefinition>::at(0).drops.size(), 2u);
    EXPECT_TRUE(StaticContainer<ChestDropDefinition>::at(1).drops.empty());
}

TEST_F(Loaders, MonstersFillTheRecordOfTheirType)
{
    // Values: life, souls, mass and knock-back. Then the options: drops, and damages as thirteen
    // numbers plus an effect list of a chance, a name and two numbers per effect.
    run(loadMonsterDefinition,
        Definition("Monster", "hv_monster_slime",
            "10 0.5 2.5 1 drops : { 1 hv_drop_wood 1 1 } "
            "damages : { 3 0 0 0 5 0 0 0 0 0 1 2 0 { 1 burned 0 2 0 frozen 1 2 } }"));
    // A name with no built-in monster type makes the loader return false.
    EXPECT_EQ(run(loadMonsterDefinition, Definition("Monster", "hv_monster_nobody", "1 1 1 1")), false);
    const auto& table = StaticContainer<MonsterDefinition>::_elements;
    // The table holds a record for each built-in type, 24 of them, though only one was loaded.
    ASSERT_EQ(table.size(), 24u);
    // The unknown name did not overwrite type 0.
    EXPECT_EQ(table[0].life, 0);
    // Slime's record is at type 1.
    const MonsterDefinition& m = table[1];
    EXPECT_EQ(m.name, "hv_monster_slime");
    EXPECT_EQ(m.life, 10);
    EXPECT_EQ(m.souls, 0.5f);
    EXPECT_EQ(m.mass, 2.5f);
    EXPECT_EQ(m.knockBack, 1);
    EXPECT_EQ(m.drops.size(), 1u);
    ASSERT_EQ(m.attacks.size(), 1u);
    EXPECT_EQ(m.attacks[0].effects.size(), 2u);

    // Life grows with level: 10 at level 0, 16 at level 1, 23 at level 2. Souls of 0.5 give 3 at
    // level 2.
    EXPECT_EQ(m.lifeAtLevel(0), 10);
    EXPECT_EQ(m.lifeAtLevel(1), 16);
    EXPECT_EQ(m.lifeAtLevel(2), 23);
    EXPECT_EQ(m.soulsAtLevel(2), 3);

    // Effects of chance 1 stay, of chance 0 go; level -1 takes the given level.
    const DamageRecord level2 = m.attackDamage(0, 2);
    // The record scales with the level asked: physical 3 becomes 4 and the first elemental, 5,
    // becomes 7 at level 2. The first further value, the eleventh number, stays 1.
    EXPECT_EQ(level2.physical[0], 4.0f);
    EXPECT_EQ(level2.elemental[0], 7.0f);
    EXPECT_EQ(level2.further[0], 1.0f);
    ASSERT_EQ(level2.effects.size(), 1u);
    EXPECT_EQ(level2.effects[0].alteration, 32);
    EXPECT_EQ(level2.effects[0].level, 2);
    // Attack indices outside the list, 1 and -1, give an empty record.
    EXPECT_EQ(m.attackDamage(1, 0).total(), 0);
    EXPECT_EQ(m.attackDamage(-1, 0).total(), 0);
}

TEST_F(Loaders, MonsterLevelScaling)
{
    // A default record changed by hand: life 100 gives 169 at level 1.
    MonsterDefinition m;
    m.life = 100;
    EXPECT_EQ(m.lifeAtLevel(1), 169);
    m.souls = 1.0f;
    // Souls of 1 give 1 at level 0, and 0 stays 0.
    EXPECT_EQ(m.soulsAtLevel(0), 1);
    m.souls = 0.0f;
    EXPECT_EQ(m.soulsAtLevel(0), 0);
    // At level 1, physical 5 becomes 6 while 3 stays 3.
    m.attacks.push_back(DamageRecord(5, 3, 0, 0));
    EXPECT_EQ(m.attackDamage(0, 1).physical[0], 6.0f);
    EXPECT_EQ(m.attackDamage(0, 1).physical[1], 3.0f);
}

TEST_F(Loaders, SoundsKeepTheirFileAsWritten)
{
    // The path is stored as written, not joined to a directory, and a sound object is made for it.
    run(loadSoundDefinition, Definition("Sound", "hv_sound_dig", "\"assets/sfx/none.wav\""));
    const SoundDefinition& s = StaticContainer<SoundDefinition>::at(0);
    EXPECT_EQ(s.name, "hv_sound_dig");
    EXPECT_EQ(s.file, "assets/sfx/none.wav");
    EXPECT_NE(s.sound, nullptr);
}

TEST_F(Loaders, WeaponsInOrder)
{
    // After the pictures, name and description come the damage record and six numbers: number1,
    // the use animation speed, use value, dig power, value3 and cut power.
    run(loadSwordDefinition,
        Definition("Sword", "hv_sword",
            "\"s.png\" \"i.png\" \"Sword\" \"Sharp.\" "
            "0 0 4 0 0 0 0 0 0 0 0 0 0 { } 1.5 2.5 30 -1 7 2"));
    const SwordDefinition& s = StaticContainer<SwordDefinition>::at(0);
    EXPECT_EQ(s.displayName, "Sword");
    EXPECT_EQ(s.damage.physical[2], 4.0f);
    EXPECT_EQ(s.number1, 1.5f);
    EXPECT_EQ(s.useAnimationSpeed, 2.5f);
    EXPECT_EQ(s.useValue, 30);
    EXPECT_EQ(s.digPower, -1);
    EXPECT_EQ(s.value3, 7);
    EXPECT_EQ(s.cutPower, 2);

    const std::string tossing = "\"t.png\" \"i.png\" \"Boomerang\" \"Comes back.\" 0 1 0 0 0 0 0 0 0 0 0 0 0 { }";
    // boomerang takes a speed, a flag and a range. The flag 3 is stored as 1, and 0 as 0.
    run(loadTossingDefinition, Definition("Tossing", "a", tossing + " boomerang 6 3 120"));
    run(loadTossingDefinition, Definition("Tossing", "b", tossing + " boomerang 6 0 120"));
    // Without the option, speed and range stay zero.
    run(loadTossingDefinition, Definition("Tossing", "c", tossing));
    const auto& t = StaticContainer<TossingDefinition>::_elements;
    EXPECT_EQ(t[0].speed, 6.0f);
    EXPECT_EQ(t[0].boomerangFlag, 1);
    EXPECT_EQ(t[0].range, 120.0f);
    EXPECT_EQ(t[1].boomerangFlag, 0);
    EXPECT_EQ(t[2].speed, 0.0f);
    EXPECT_EQ(t[2].range, 0.0f);
}

TEST_F(Loaders, DecorationValuesAndOptions)
{
    // chair_4.png gives four frames, and the placement letters DHZ give the bits 8 and 32.
    const std::string head = "\"chair_4.png\" \"i.png\" \"x.png\" \"Chair\" \"Sit.\" DHZ ";
    // Each light point is five numbers: x, y and three colour parts packed as red + green × 256 +
    // blue × 65536. The first point, "1 2 255 0 1", gives 255 + 65536.
    run(loadDecorationDefinition,
        Definition("Decoration", "hv_deco_chair",
            head +
                "light : { 1 2 255 0 1  3 4 0 2 0 } animated 0.5 torch : { 1 2 3 4 5 6 7 8 } "
                "size : { 3 2 } container 9 chest : { hv_sound_dig 15 { hv_chestdrop_a nope } } "
                "trap_dart hv_spawn_ring hv_bullet_dart 2.5 trap_move craft hv_craft_bench "
                "craft_spell_bullet regen : { 0 0.5 } platform drop_souls 2 6 weak "
                "grow : { hv_block_dirt 0.5 1.5 { 0 2 { 1 hv_seed 1 1 } 3 3 { } } } unknown"));
    // The Plant category with variant 1 marks a plant. drops : { } empties the list, and
    // trap_periodic 4 sets the trap value.
    run(loadDecorationDefinition, Definition("Plant", "hv_plant_bush", head + "drops : { } trap_periodic 4"), 1);
    const DecorationDefinition& d = StaticContainer<DecorationDefinition>::at(0);
    EXPECT_EQ(d.displayName, "Chair");
    EXPECT_EQ(d.frames, 4.0f);
    EXPECT_EQ(d.placement, 8u | 32u);
    ASSERT_EQ(d.lightPoints.size(), 2u);
    EXPECT_EQ(d.lightPoints[0].color, 255u + 65536u);
    EXPECT_EQ(d.lightPoints[1].y, 4.0f);
    EXPECT_EQ(d.animationSpeed, 0.5f);
    EXPECT_TRUE(d.torch);
    EXPECT_EQ(d.torchValues, (std::array<std::int32_t, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(d.width, 3);
    EXPECT_EQ(d.height, 2);
    EXPECT_EQ(d.offsetX, 0);
    EXPECT_EQ(d.container, 9);
    EXPECT_TRUE(d.chest);
    EXPECT_EQ(d.chestSound, AssetId(21, 0));
    EXPECT_EQ(d.chestPrice, 15);
    // An unknown name in the chest list is kept in place as an empty AssetId.
    EXPECT_EQ(d.chestDrops, (std::vector<AssetId>{AssetId(12, 0), AssetId()}));
    EXPECT_TRUE(d.trap && d.trapDart && d.trapMove);
    EXPECT_EQ(d.dartSpawn, AssetId(16, 0));
    EXPECT_EQ(d.dartBullet, AssetId(15, 0));
    EXPECT_EQ(d.trapValue, 2.5f);
    EXPECT_EQ(d.craftStation, AssetId(11, 0));
    EXPECT_TRUE(d.craftSpellBullet);
    EXPECT_EQ(d.regen[1], 0.5f);
    EXPECT_TRUE(d.platform);
    EXPECT_EQ(d.dropSoulsMin, 2);
    EXPECT_EQ(d.dropSoulsMax, 6);
    // weak with no number stores 1.
    EXPECT_EQ(d.weak, 1);
    EXPECT_TRUE(d.grow);
    EXPECT_EQ(d.soil, AssetId(5, 5));
    EXPECT_EQ(d.growSpeedMin, 0.5f);
    EXPECT_EQ(d.growSpeedRange, 1.5f);
    ASSERT_EQ(d.harvestStages.size(), 2u);
    EXPECT_EQ(d.harvestStages[0].lastFrame, 2);
    EXPECT_EQ(d.harvestStages[0].drops.size(), 1u);
    EXPECT_EQ(d.harvestStages[1].firstFrame, 3);
    EXPECT_FALSE(d.plant);
    ASSERT_EQ(d.drops.size(), 1u);
    // With no drops option, a decoration drops itself: the chair at AssetId(2, 1).
    EXPECT_EQ(d.drops[0].item, AssetId(2, 1));
    // The description gains one line per feature, in this fixed order.
    EXPECT_EQ(d.description(), "Sit.\n(Craft)\n(Craft Spell)\n(Lighting)\n(Platform)\n(Trap)\n(Regen)");

    const DecorationDefinition& p = StaticContainer<DecorationDefinition>::at(1);
    EXPECT_TRUE(p.plant);
    EXPECT_TRUE(p.drops.empty());
    EXPECT_TRUE(p.trap && p.trapPeriodic);
    EXPECT_EQ(p.trapValue, 4.0f);
    EXPECT_EQ(p.description(), "Sit.\n(Trap)");
}

TEST_F(Loaders, DecorationAnchorOffsets)
{
    struct Case {
        const char* letters;
        int width, height;
        bool flipped;
        std::pair<int, int> offset;
    };
    const Case cases[] = {
        {"D", 3, 2, false, {-1, -1}},
        {"U", 2, 3, false, {0, 0}},
        {"L", 3, 3, false, {0, 0}},
        {"UDV", 1, 3, true, {0, -2}},
        {"DV", 4, 3, true, {-1, 0}},
        {"DV", 1, 2, false, {0, -1}},
        {"V", 1, 2, true, {0, 0}},
    };
    for (const Case& c : cases) {
        // Each case must load at index 0, the index decorationAnchorOffset is asked for, so the
        // table is cleared first.
        StaticContainer<DecorationDefinition>::_elements.clear();
        // The display name and description are empty; only the placement letters and the size
        // change between cases.
        run(loadDecorationDefinition,
            Definition("Decoration", "d",
                std::string("\"a.png\" \"a.png\" \"a.png\" \"\" \"\" ") + c.letters + " size : { " +
                    std::to_string(c.width) + " " + std::to_string(c.height) + " }"));
        EXPECT_EQ(decorationAnchorOffset(0, c.flipped), c.offset) << c.letters << " " << c.width << "x" << c.height;
    }
}

TEST_F(Loaders, DungeonTablesAndRoomFiles)
{
    ScratchDir dir;
    for (const char* f : {"s.png", "o.png", "t.png", "l.png"})
        dir.picture(std::string("rooms/") + f, 4, 4);
    // Each entry is a level, then four room pictures. The files are joined to the directory, and
    // words after the list are ignored.
    run(loadDonjonDefinition,
        Definition("Donjon", "crypt",
            "{ 0 \"rooms/s.png\" \"rooms/o.png\" \"rooms/t.png\" \"rooms/l.png\" "
            "2 \"rooms/s.png\" \"rooms/o.png\" \"rooms/t.png\" \"rooms/l.png\" } ignored"),
        0, dir.path() + "/");
    const DonjonDefinition& d = StaticContainer<DonjonDefinition>::at(0);
    ASSERT_EQ(d.entries.size(), 2u);
    EXPECT_EQ(d.entries[1].level, 2);
    EXPECT_EQ(d.entries[0].file1, dir.path() + "/rooms/s.png");
    EXPECT_EQ(d.entries[0].file4, dir.path() + "/rooms/l.png");

    // Each entry is a colour and a block, and the key packs red + green × 256 + blue × 65536. void
    // gives the empty id. Red is given twice, and the later rock replaces dirt.
    run(loadTemplateTilesDefinition,
        Definition("TemplateTiles", "tiles", "255 0 0 hv_block_dirt 0 255 0 void 255 0 0 hv_block_rock"));
    const auto& tiles = StaticContainer<TemplateTilesDefinition>::at(0).tiles;
    EXPECT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles.at(255u), AssetId(5, 6));
    EXPECT_EQ(tiles.at(255u << 8), AssetId());

    // Blue 254 makes the key 254 × 65536.
    run(loadTemplateObjectsDefinition, Definition("TemplateObjects", "objects", "0 0 254 hv_deco_chair"));
    EXPECT_EQ(StaticContainer<TemplateObjectsDefinition>::at(0).objects.at(254u << 16), AssetId(2, 1));

    // An entry is a colour, two values and a monster list. The key 1 2 3 comes twice, and the
    // later values 7, 8 and the yeti replace the first.
    run(loadTemplateSpawnsDefinition,
        Definition("TemplateSpawns", "spawns",
            "1 2 3 4 5 { hv_monster_bat 2 hv_monster_slime 1 } 9 9 9 0 0 { } 1 2 3 7 8 { hv_monster_yeti 1 }"));
    const auto& spawns = StaticContainer<TemplateSpawnsDefinition>::at(0).spawns;
    ASSERT_EQ(spawns.size(), 2u);
    const SpawnEntry& e = spawns.at(1u + 2u * 256u + 3u * 65536u);
    EXPECT_EQ(e.value1, 7);
    EXPECT_EQ(e.value2, 8);
    ASSERT_EQ(e.monsters.size(), 1u);
    EXPECT_EQ(e.monsters[0].monster, AssetId(13, 14));
    EXPECT_EQ(e.monsters[0].number, 1);
    // An empty monster list still adds its entry.
    EXPECT_TRUE(spawns.at(9u + 9u * 256u + 9u * 65536u).monsters.empty());
}

TEST_F(Loaders, MissingRoomPictureEndsTheProgram)
{
    ScratchDir dir;
    dir.picture("s.png", 4, 4);
    dir.picture("o.png", 4, 4);
    // Third and fourth missing: the fourth is named.
    Definition d("Donjon", "crypt", "{ 0 \"s.png\" \"o.png\" \"t.png\" \"l.png\" }");
    const std::string directory = dir.path() + "/";
    // The block runs in a child process that must exit with code 1. gtest matches the pattern
    // against the child's stderr, and dup2 makes stdout write there too.
    EXPECT_EXIT(
        {
            // The message goes to stdout; let the death test see it.
            dup2(2, 1);
            loadDonjonDefinition(d.node(), packer, icons, directory, true, 0);
        },
        ::testing::ExitedWithCode(1), "Unable to load .*/l\\.png\n");
    // The exit happened in the child, so this process's table is as it was before.
    EXPECT_TRUE(StaticContainer<DonjonDefinition>::_elements.empty());
}

// Every loader on definitions cut short: the layer iterator's error, and no
// record for a definition that could not be read whole.
TEST_F(Loaders, DefinitionsCutShortThrow)
{
    struct Case {
        const char* category;
        DefinitionLoader* loader;
        std::string values;
    };
    const std::string damage = "1 2 3 4 5 6 7 8 9 10 11 12 13 { }";
    // Each cut stops inside a fixed value or inside an option's numbers. For example: force needs
    // four, a drops entry four, trap_dart three, a light point five, boomerang three, explosion a
    // damage record, and a spawn entry its monster count.
    const Case cases[] = {
        {"Block", loadBlockDefinition, "\"b.png\" \"i.png\" \"d.png\" \"Dirt\" \"x\" void 7 1 2 3 4 5 6 7 8 9 1 2 3"},
        {"Block", loadBlockDefinition, std::string(blockValues) + " force 1 2 3"},
        {"Ground", loadGroundDefinition, ""},
        {"Ground", loadGroundDefinition, "{ }"},
        {"Ore", loadOreDefinition, "\"ore.png\""},
        {"Ore", loadOreDefinition, "\"ore.png\" 3 drops : { 1 hv_seed 1 }"},
        {"Decoration", loadDecorationDefinition, "\"a.png\" \"a.png\" \"a.png\" \"A\" \"a\""},
        {"Decoration", loadDecorationDefinition, "\"a.png\" \"a.png\" \"a.png\" \"A\" \"a\" D drop_souls 2"},
        {"Decoration", loadDecorationDefinition, "\"a.png\" \"a.png\" \"a.png\" \"A\" \"a\" D trap_dart x y"},
        {"Decoration", loadDecorationDefinition, "\"a.png\" \"a.png\" \"a.png\" \"A\" \"a\" D grow : { void 1 2 }"},
        {"Decoration", loadDecorationDefinition, "\"a.png\" \"a.png\" \"a.png\" \"A\" \"a\" D light : { 1 2 3 }"},
        {"Sword", loadSwordDefinition, "\"s.png\" \"i.png\" \"S\" \"s\" " + damage + " 1 1 1 1 1"},
        {"Tossing", loadTossingDefinition, "\"s.png\" \"i.png\" \"S\" \"s\" " + damage + " boomerang 1 1"},
        {"Tossing", loadTossingDefinition, "\"s.png\" \"i.png\" \"S\" \"s\" 1 2 3 4 5 6 7 8 9 10 11 12 13"},
        {"Drop", loadDropDefinition, "\"i.png\" \"d.png\" \"D\""},
        {"Drop", loadDropDefinition, "\"i.png\" \"d.png\" \"D\" \"d\" seed"},
        {"Edible", loadEdibleDefinition, "\"i.png\" \"E\" \"e\" void 1 2 0.5 0.5"},
        {"Bullet", loadBulletDefinition, "\"b.png\" 1 2 3 \"d.png\" 1 2 3 255 0 0 " + damage + " explosion 4"},
        {"Bullet", loadBulletDefinition, "\"b.png\" 1 2 3 \"d.png\" 1 2 3 255 0"},
        {"BulletSpawn", loadBulletSpawnDefinition, "directional radial 4"},
        {"BulletSpawn", loadBulletSpawnDefinition, "directional"},
        {"ChestDrop", loadChestDropDefinition, "1 2"},
        {"Monster", loadMonsterDefinition, "10 1 1"},
        {"Monster", loadMonsterDefinition, "10 1 1 0 damages : { 1 2 3 4 5 6 7 8 9 10 11 12 13 }"},
        {"Sound", loadSoundDefinition, ""},
        {"Biome", loadBiomeDefinition, "0 0 1 1 void { } { } void { } { }"},
        {"Biome", loadBiomeDefinition, "0 0 1 1 void { } { } void { hv_block_dirt } { } { }"},
        {"Biome", loadBiomeDefinition, "0 0 1 1 void { } { } void { } { } { 0.5 hv_ore_iron }"},
        {"Donjon", loadDonjonDefinition, ""},
        {"Donjon", loadDonjonDefinition, "{ 0 \"a.png\" \"b.png\" }"},
        {"TemplateTiles", loadTemplateTilesDefinition, "255 0 0"},
        {"TemplateObjects", loadTemplateObjectsDefinition, "255 0 0 hv_deco_chair 1"},
        {"TemplateSpawns", loadTemplateSpawnsDefinition, "1 2 3 4 5"},
        {"TemplateSpawns", loadTemplateSpawnsDefinition, "1 2 3 4 5 { hv_monster_bat }"},
    };
    for (const Case& c : cases) {
        // Reset and SetUp run again so that each case meets a clean registry and empty tables.
        testdefs::resetDefinitions();
        SetUp();
        // Every case uses a built-in monster name, so the Monster cases pass the type check and
        // reach the missing values.
        EXPECT_THROW(run(c.loader, Definition(c.category, "hv_monster_slime", c.values)), std::out_of_range)
            << c.category << ": " << c.values;
        // No record may be added to any of these tables.
        EXPECT_TRUE(StaticContainer<GroundDefinition>::_elements.empty() &&
            StaticContainer<OreDefinition>::_elements.empty() &&
            StaticContainer<DecorationDefinition>::_elements.empty() &&
            StaticContainer<EdibleDefinition>::_elements.empty() &&
            StaticContainer<BiomeDefinition>::_elements.empty() &&
            StaticContainer<DonjonDefinition>::_elements.empty() &&
            StaticContainer<TemplateSpawnsDefinition>::_elements.empty())
            << c.category << ": " << c.values;
    }
}

} // namespace

namespace {

// Armour tests need only clean tables, with no names registered.
class Armours : public ::testing::Test {
protected:
    void SetUp() override { testdefs::resetDefinitions(); }
};

TEST_F(Armours, PartPicturesAreNamedByTheirAnimationAndPlace)
{
    ScratchDir dir;
    for (const char* f : {"a.png", "b.png", "c.png", "d.png", "e.png"})
        dir.picture(f, 20, 30);
    // Fewer files than parts, a full thrust, an animation the legs do not
    // have, and more files than parts.
    Definition body("ArmorBody", "body",
        "sprites : { idle : { \"a.png\" \"b.png\" } thrust : { \"a.png\" \"b.png\" \"c.png\" \"d.png\" } "
        "gun : { \"a.png\" \"b.png\" } }");
    amb::TexturePacker packer;
    // The body's first child is its sprites node. Each animation's files are named by animation
    // and body part, and the expected list is the order in which the packer received them.
    buildArmourAtlas(body.node()->childs()[0], ArmorDefinition::Body, packer, dir.path() + "/");
    std::vector<std::string> names;
    for (const auto& sheet : packer.sheets())
        names.push_back(sheet.name);
    EXPECT_EQ(names,
        (std::vector<std::string>{"idleArmL", "idleArmR", "arm", "thrustArmL", "thrustArmR", "thrustBody", "armGun"}));

    Definition legs(
        "ArmorLegs", "legs", "sprites : { sliceTop : { \"a.png\" } idle : { \"a.png\" \"b.png\" \"c.png\" } }");
    amb::TexturePacker legPacker;
    // sliceTop is not a leg animation and adds nothing. Idle's three files give only two leg
    // parts.
    buildArmourAtlas(legs.node()->childs()[0], ArmorDefinition::Legs, legPacker, dir.path() + "/");
    ASSERT_EQ(legPacker.sheets().size(), 2u);
    EXPECT_EQ(legPacker.sheets()[1].name, "idleLegR");

    // Origins: "arm" and "armGun" fixed, the others at the bottom middle.
    ASSERT_TRUE(packer.build(2048));
    amb::MetaTextureData atlas;
    amb::Image picture;
    ASSERT_TRUE(packer.assemble(atlas, picture));
    setArmourOrigins(atlas);
    // A 20 by 30 picture with its origin at the bottom middle gives an x offset of -10 and a y
    // offset of -30.
    EXPECT_EQ(atlas.getXOffset(atlas.spriteIndex("idleArmL")), -10.0f);
    EXPECT_EQ(atlas.getYOffset(atlas.spriteIndex("idleArmL")), -30.0f);
    // arm and armGun keep their fixed origins regardless of picture size.
    EXPECT_EQ(atlas.getXOffset(atlas.spriteIndex("arm")), -6.0f);
    EXPECT_EQ(atlas.getYOffset(atlas.spriteIndex("armGun")), -4.0f);
}

TEST_F(Armours, HeadsAndPiecesWithoutSprites)
{
    ScratchDir dir;
    dir.picture("h.png", 16, 16);
    dir.picture("i.png", 16, 16);
    amb::TexturePacker helmets, icons;
    // Values: sprite and icon, name, description, origin x 3 and y 5, headNumber, then ten
    // resistances from 0.1 to 0.9.
    Definition head("ArmorHead", "helm", "\"h.png\" \"i.png\" \"Helm\" \"A helm.\" 3 5 1.5 0.1 0 0 0 0 0 0 0 0 0.9");
    Definition legs("ArmorLegs", "legs", "sprites : { } \"i.png\" \"Legs\" \"l\" 0 0 0 0 0 0 0 0 0 0");
    Definition bare("ArmorBody", "bare", "\"i.png\" \"Bare\" \"b\" 0 0 0 0 0 0 0 0 0 0");
    ::testing::internal::CaptureStdout();
    // Helmets are packed even without sprites.
    loadArmorDefinition(head.node(), helmets, icons, dir.path() + "/", false, 2);
    // A leg with an empty sprites node, loaded with sprites off.
    loadArmorDefinition(legs.node(), helmets, icons, dir.path() + "/", false, 0);
    // A body with no sprites node, loaded with sprites on. It warns once, and its record keeps its
    // place in the table.
    loadArmorDefinition(bare.node(), helmets, icons, dir.path() + "/", true, 1);
    const std::string out = ::testing::internal::GetCapturedStdout();

    const auto& table = StaticContainer<ArmorDefinition>::_elements;
    ASSERT_EQ(table.size(), 3u);
    // The variant passed in becomes the kind.
    EXPECT_EQ(table[0].kind, 2);
    EXPECT_EQ(table[0].displayName, "Helm");
    EXPECT_EQ(table[0].headNumber, 1.5f);
    EXPECT_EQ(table[0].resistances.get(0), 0.1f);
    EXPECT_EQ(table[0].resistances.get(9), 0.9f);
    ASSERT_EQ(helmets.sheets().size(), 1u);
    // The helmet sheet's origin is the 3 and 5 from the values.
    EXPECT_EQ(helmets.sheets()[0].xOrigin, 3);
    EXPECT_EQ(helmets.sheets()[0].yOrigin, 5);
    ASSERT_EQ(icons.sheets().size(), 1u);
    // Without sprites a leg or body record keeps only its name and kind.
    EXPECT_EQ(table[1].name, "legs");
    EXPECT_EQ(table[1].kind, 0);
    EXPECT_EQ(table[1].displayName, "");
    // Without its sprites node the piece keeps its place in the table.
    EXPECT_EQ(table[2].name, "bare");
    EXPECT_EQ(table[2].kind, 1);
    EXPECT_EQ(out, "warning: bare has no sprites\n");
}

TEST_F(Armours, HeadsCutShortThrow)
{
    amb::TexturePacker helmets, icons;
    // The first value list stops partway through the resistances, the second right after the x
    // origin.
    for (const char* values :
        {"\"h.png\" \"i.png\" \"Helm\" \"h\" 3 5 0 0.1 0.2", "\"h.png\" \"i.png\" \"Helm\" \"h\" 3"}) {
        Definition head("ArmorHead", "helm", values);
        EXPECT_THROW(loadArmorDefinition(head.node(), helmets, icons, "", true, 2), std::out_of_range) << values;
    }
    EXPECT_TRUE(StaticContainer<ArmorDefinition>::_elements.empty());
}

} // namespace

namespace {

// Copies a node and its children recursively. A cut can then be built without moving nodes out of
// the parsed file's tree.
amb::StringTree* cloneTree(const amb::StringTree& node)
{
    auto* copy = new amb::StringTree;
    copy->setName(node.name());
    for (const amb::StringTree* child : node.childs())
        copy->add(cloneTree(*child));
    return copy;
}

// Every definition of the game's data set, cut after each of its children in
// turn: a loader either reads it or throws the layer iterator's error, and
// never reads past the node (the sanitizers watch).
TEST(DataSetDefinitions, EveryCutOfEveryDefinitionReadsOrThrows)
{
    testdefs::resetDefinitions();
    AssetPackers packers;
    // The dispatch table pairs each category keyword with its loader, packer and variant.
    const auto dispatch = packers.dispatchTable();
    prepareAssetCounters();
    registerReservedBlockNames();
    std::vector<std::pair<std::string, std::unique_ptr<amb::StringTree>>> files;
    // Every name in every file is registered before any loader runs, so references between
    // definitions and across files resolve.
    for (const std::string& path : amb::Dir::listFilesPath("assets/moddable", {"*.txt"}, true, true)) {
        files.emplace_back(
            path, std::unique_ptr<amb::StringTree>(amb::StringTreeParser().parseFile("assets/moddable" + path)));
        ASSERT_NE(files.back().second, nullptr) << path;
        for (const amb::StringTree* category : files.back().second->childs())
            for (const amb::StringTree* definition : category->childs())
                registerAssetName(definition->name(), categoryKeywords().at(category->name()));
    }
    registerBuiltinMonsterNames();
    ASSERT_FALSE(files.empty());

    int cuts = 0;
    ::testing::internal::CaptureStdout();
    for (const auto& [path, tree] : files) {
        // Picture paths in a file are relative to that file's own folder.
        const std::string directory = amb::filenamePath("assets/moddable" + path);
        for (amb::StringTree* category : tree->childs()) {
            const CategoryLoader& loader = dispatch.at(category->name());
            for (amb::StringTree* definition : category->childs()) {
                // keep runs from 0 to the child count inclusive: the empty definition, every
                // prefix, and the whole definition.
                for (std::size_t keep = 0; keep <= definition->childs().size(); ++keep) {
                    amb::StringTree cut;
                    cut.setName(definition->name());
                    for (std::size_t i = 0; i < keep; ++i)
                        cut.add(cloneTree(*definition->childs()[i]));
                    try {
                        // With sprites off, only the reading of values is exercised. A thrown
                        // out_of_range is the accepted way to stop, and any other exception fails
                        // the test.
                        loader.loader(&cut, *loader.packer, packers.icons, directory, false, loader.variant);
                    } catch (const std::out_of_range&) {
                    }
                    // Each cut is counted whether it was read whole or threw.
                    ++cuts;
                }
            }
        }
    }
    ::testing::internal::GetCapturedStdout();
    // A floor on the number of cuts shows that the data set was found and walked.
    EXPECT_GT(cuts, 100);
}

} // namespace
