// The whole load with its atlases: the category atlases and their hooks,
// per-armour atlases, "helmets", "icons" and the icon passes; and the game's
// own data set loaded end to end. Needs a GL context for the atlas textures.
#include "assets_api/armorDefinition.h"
#include "assets_api/assetsLoader.h"
#include "definitionFixture.h"
#include "sprite/metaTexture.h"
#include "sprite/sprites.h"
#include "sprite/texturePacker.h"
#include "window/window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testdefs::ScratchDir;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class LoadAssets : public ::testing::Test {
protected:
    // The window is created once for the whole suite and shared by every test, because atlas
    // textures can only be built while it exists.
    static void SetUpTestSuite() { window = new amb::Window(64, 64, "t"); }
    static void TearDownTestSuite()
    {
        // The atlases are cleared while the window still exists, and only then is the window
        // deleted.
        amb::metatextureClear();
        delete window;
        window = nullptr;
    }
    // Each test starts with no registered atlases and reset definitions, so nothing from an
    // earlier load carries over.
    void SetUp() override
    {
        amb::metatextureClear();
        testdefs::resetDefinitions();
    }

    // Runs loadAssets on the directory with stdout captured and returns that output so tests can
    // search its messages; if the result differs from expected, the failure prints the captured
    // output.
    std::string load(const std::string& directory, bool expected = true)
    {
        ::testing::internal::CaptureStdout();
        const bool loaded = loadAssets(directory);
        // Flushes stdout so output still in the C buffer is included before the capture is read
        // back.
        std::fflush(stdout);
        const std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(loaded, expected) << out;
        return out;
    }

    static inline amb::Window* window = nullptr;
};

// Even with no definitions, the load registers all eight atlases and leaves icons as the current
// one, with its built-in sprites: soul_small has 7 frames, digits has 10 and magic has 4.
TEST_F(LoadAssets, EmptyDirectoryStillRegistersEveryAtlas)
{
    ScratchDir dir;
    load(dir.path());
    for (const char* name : {"blocks", "bullets", "decoration", "grounds", "ores", "weapons", "helmets", "icons"})
        EXPECT_NE(amb::metatextureFind(name), nullptr) << name;
    EXPECT_EQ(amb::metatextureGet(), amb::metatextureFind("icons"));
    const int soul = amb::spriteIndex("soul_small");
    ASSERT_GE(soul, 0);
    EXPECT_EQ(amb::metatextureGet()->frames(soul), 7);
    EXPECT_EQ(amb::metatextureGet()->frames(amb::spriteIndex("digits")), 10);
    EXPECT_EQ(amb::metatextureGet()->frames(amb::spriteIndex("magic")), 4);
    EXPECT_GE(amb::spriteIndex("star"), 0);
    EXPECT_TRUE(StaticContainer<BlockDefinition>::_elements.empty());
}

// This file makes loadAssets fail; afterwards even icons is missing, and metatextureFind throws
// for an unregistered name instead of returning null.
TEST_F(LoadAssets, AbandonedLoadRegistersNoAtlas)
{
    ScratchDir dir;
    dir.write("a.txt", "{ block : { x : { } } }");
    load(dir.path(), false);
    EXPECT_THROW(amb::metatextureFind("icons"), std::runtime_error);
    EXPECT_THROW(amb::metatextureFind("blocks"), std::runtime_error);
}

TEST_F(LoadAssets, CategoryAtlasesArmourAtlasesAndIcons)
{
    ScratchDir dir;
    dir.picture("b.png", 32, 48);
    dir.picture("i.png", 24, 24);
    dir.picture("d.png", 12, 12);
    dir.picture("body/idleArmL.png", 20, 30);
    dir.picture("body/idleArmR.png", 20, 30);
    dir.picture("body/idleBody.png", 20, 30);
    dir.picture("body/arm.png", 8, 8);
    dir.picture("helmet.png", 16, 16);
    dir.write("defs.txt",
        "{ Block : { hv_block_dirt : { \"b.png\" \"i.png\" \"d.png\" \"Dirt\" \"d\" void 0 "
        "1 1 1 2 2 2 3 3 3 4 4 4 10 } }"
        "  Drop : { hv_drop_wood : { \"i.png\" \"d.png\" \"Wood\" \"w\" } }"
        "  Edible : { hv_apple : { \"i.png\" \"Apple\" \"a\" void 5 0 0 0 { } } "
        "             hv_water : { \"i.png\" \"Water\" \"w\" void 0 0 0 0 { } } }"
        "  ArmorBody : { hv_body : { sprites : { idle : { \"body/idleArmL.png\" \"body/idleArmR.png\" "
        "\"body/idleBody.png\" } thrust : { \"body/arm.png\" } } \"i.png\" \"Body\" \"b\" "
        "0.1 0 0 0 0 0 0 0 0 0.2 } }"
        "  ArmorHead : { hv_helmet : { \"helmet.png\" \"i.png\" \"Helmet\" \"h\" 3 5 0 0 0 0 0 0 0 0 0 0 0 } } }");
    const std::string out = load(dir.path());
    EXPECT_THAT(out, HasSubstr("-> /defs.txt\n"));

    // A block's world sprite comes from the blocks atlas, while its icon and drop icon come from
    // icons; the drop icon is stored under the definition name plus "_drop".
    const BlockDefinition& block = StaticContainer<BlockDefinition>::at(5);
    EXPECT_EQ(block.sprite, amb::metatextureFind("blocks")->spriteIndex("hv_block_dirt"));
    EXPECT_GE(block.sprite, 0);
    amb::MetaTexture* icons = amb::metatextureFind("icons");
    EXPECT_EQ(block.icon, icons->spriteIndex("hv_block_dirt"));
    EXPECT_EQ(block.dropIcon, icons->spriteIndex("hv_block_dirt_drop"));
    // A Drop definition gets the same "_drop" icon naming as a block.
    EXPECT_EQ(StaticContainer<DropDefinition>::at(0).dropIcon, icons->spriteIndex("hv_drop_wood_drop"));
    EXPECT_GE(StaticContainer<EdibleDefinition>::at(0).icon, 0);

    // Edible bookkeeping: the kind without a bonus counts as eaten.
    EXPECT_EQ(edibleEaten, (std::vector<bool>{false, true}));
    EXPECT_EQ(StaticContainer<EdibleDefinition>::at(1).ownIndex, 1);

    // Body and head armour share one container, told apart by kind: 1 for ArmorBody and 2 for
    // ArmorHead.
    const auto& armours = StaticContainer<ArmorDefinition>::_elements;
    ASSERT_EQ(armours.size(), 2u);
    EXPECT_EQ(armours[0].kind, 1);
    EXPECT_EQ(armours[0].displayName, "Body");
    // The ten resistance numbers are read in order, so the first value (0.1) lands at index 0 and
    // the last (0.2) at index 9.
    EXPECT_EQ(armours[0].resistances.get(0), 0.1f);
    EXPECT_EQ(armours[0].resistances.get(9), 0.2f);
    EXPECT_GE(armours[0].icon, 0);
    EXPECT_EQ(armours[1].kind, 2);
    // Each armour gets an atlas named after itself, holding every sprite of every pose: three idle
    // pictures plus one thrust picture gives 4 names.
    amb::MetaTexture* body = amb::metatextureFind("hv_body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getNames().size(), 4u);
    const int armL = body->spriteIndex("idleArmL");
    ASSERT_GE(armL, 0);
    // For a 20×30 idle picture the offsets are -10 and -30, which is half the width and the full
    // height.
    EXPECT_EQ(body->getXOffset(armL), -10.0f);
    EXPECT_EQ(body->getYOffset(armL), -30.0f);
    const int arm = body->spriteIndex("arm");
    // The 8×8 thrust picture gets offsets -6 and -4.
    EXPECT_EQ(body->getXOffset(arm), -6.0f);
    EXPECT_EQ(body->getYOffset(arm), -4.0f);
    amb::MetaTexture* helmets = amb::metatextureFind("helmets");
    const int helmet = helmets->spriteIndex("hv_helmet");
    ASSERT_GE(helmet, 0);
    // The first two numbers after the helmet's strings, 3 and 5, become its sprite offsets in the
    // helmets atlas.
    EXPECT_EQ(helmets->getXOffset(helmet), 3.0f);
    EXPECT_EQ(helmets->getYOffset(helmet), 5.0f);
    EXPECT_EQ(amb::metatextureGet(), icons);
}

// An armour takes an atlas of its own name: a name the load or an asset list already uses
// abandons the load naming the file and the armour, where the clash used to escape as an exception.
TEST_F(LoadAssets, ArmourNamedLikeAnExistingAtlasAbandonsTheLoad)
{
    // "ui" is registered before the load to stand for an atlas from an asset list, while "blocks"
    // is one the load creates itself; both names must abandon the load.
    amb::TexturePacker listPacker;
    amb::metatextureAdd("ui", new amb::MetaTexture(listPacker));
    for (const char* name : {"blocks", "ui"}) {
        // SetUp runs only once per test, so the definitions are reset again for each name in the
        // loop.
        testdefs::resetDefinitions();
        ScratchDir dir;
        dir.picture("a.png", 8, 8);
        dir.write("armour.txt",
            std::string("{ ArmorLegs : { ") + name +
                " : { sprites : { idle : { \"a.png\" } } \"a.png\" \"L\" \"l\" 0 0 0 0 0 0 0 0 0 0 } } }");
        const std::string out = load(dir.path(), false);
        // The error names the file, then on a tab-indented line the category and the armour name.
        EXPECT_THAT(out, HasSubstr(std::string("Error: /armour.txt\n\tArmorLegs ") + name + ": ")) << name;
        // After the clash, no atlas from the abandoned load is left registered.
        EXPECT_THROW(amb::metatextureFind("icons"), std::runtime_error) << name;
    }
}

TEST_F(LoadAssets, GameDataSetLoadsWithoutWarnings)
{
    // The relative path means the test must run from a directory that contains assets/moddable.
    const std::string out = load("assets/moddable");
    EXPECT_THAT(out, Not(HasSubstr("doesn't exists")));
    EXPECT_THAT(out, Not(HasSubstr("Error: ")));
    EXPECT_THAT(out, Not(HasSubstr("warning")));
    EXPECT_GT(StaticContainer<BlockDefinition>::_elements.size(), 5u);
    // The shipped data set defines exactly 24 monsters.
    EXPECT_EQ(StaticContainer<MonsterDefinition>::_elements.size(), 24u);
    EXPECT_FALSE(StaticContainer<DonjonDefinition>::_elements.empty());
    EXPECT_FALSE(StaticContainer<TemplateSpawnsDefinition>::_elements.empty());
    EXPECT_FALSE(StaticContainer<BiomeDefinition>::_elements.empty());
    for (const BlockDefinition& block : StaticContainer<BlockDefinition>::_elements)
        if (!block.name.empty()) {
            EXPECT_GE(block.sprite, 0) << block.name;
            EXPECT_GE(block.icon, 0) << block.name;
        }
    for (const DecorationDefinition& deco : StaticContainer<DecorationDefinition>::_elements)
        EXPECT_GE(deco.sprite, 0) << deco.name;
    EXPECT_EQ(amb::metatextureGet(), amb::metatextureFind("icons"));
}

} // namespace
