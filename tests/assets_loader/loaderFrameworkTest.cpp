// The two passes of the assets loader over definition directories: listing,
// numbering across files, the abandon paths and their messages, the "-> "
// progress lines, and the built-in monster names.
#include "assets_api/assetsLoader.h"
#include "definitionFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using testdefs::ScratchDir;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Every test starts from `resetDefinitions()`, because the registry and `StaticContainer` tables
// are shared and would otherwise carry names and ids from earlier loads. Ids are (category, index)
// pairs. The reserved block names take category 5, indexes 0 to 4. The built-in monster names take
// category 13, indexes 0 to 23.
class LoaderFramework : public ::testing::Test {
protected:
    void SetUp() override { testdefs::resetDefinitions(); }

    // Runs the definitions side of the load; gives its stdout.
    std::string load(const std::string& directory, bool expected)
    {
        // A fresh `AssetPackers` is used for each load and then dropped, so results show only
        // through `assetRegistry()`, `assetCount()` and the `StaticContainer` tables.
        AssetPackers packers;
        ::testing::internal::CaptureStdout();
        const bool loaded = loadDefinitions(directory, packers);
        // Text the loader left in the C stdio buffer is flushed before the capture is read;
        // otherwise it could be missing from `out`.
        std::fflush(stdout);
        const std::string out = ::testing::internal::GetCapturedStdout();
        // On a mismatch, the loader's whole output is printed, so the message that explains it is
        // visible.
        EXPECT_EQ(loaded, expected) << out;
        return out;
    }

    // `at()` throws for an unregistered name instead of inventing an id, so a name that is missing
    // fails loudly.
    static AssetId id(const std::string& name) { return assetRegistry().at(name); }
};

TEST_F(LoaderFramework, EmptyDirectoryRegistersOnlyReservedAndBuiltinNames)
{
    ScratchDir dir;
    dir.write("notes.md", "Block : { x : { } }");
    const std::string out = load(dir.path(), true);
    EXPECT_EQ(out, "");
    // 5 reserved block names plus 24 built-in monster names gives 29, the last ones being (5, 4)
    // and (13, 23). The tables checked below stay empty, so these are names only.
    EXPECT_EQ(assetRegistry().size(), 5u + 24u);
    EXPECT_EQ(id("_HVB_Debug"), AssetId(5, 4));
    EXPECT_EQ(id("hv_monster_lava_golem"), AssetId(13, 23));
    EXPECT_TRUE(StaticContainer<BlockDefinition>::_elements.empty());
    EXPECT_TRUE(StaticContainer<MonsterDefinition>::_elements.empty());
    EXPECT_EQ(assetCount(5), 5);
    EXPECT_EQ(assetCount(13), 24);
}

TEST_F(LoaderFramework, LowerCaseKeywordAbandonsBeforeAnyProgressLine)
{
    ScratchDir dir;
    dir.write("a.txt", "{ Craft : { hv_craft_a : { } } }");
    dir.write("b.txt", "{ block : { hv_block_x : { } } }");
    // The load stops while reading b.txt, before any progress line is printed, so pass 2 never
    // starts.
    const std::string out = load(dir.path(), false);
    EXPECT_THAT(out, HasSubstr("Error: /b.txt\n\tClass block doesn't exists.\n\n"));
    EXPECT_THAT(out, Not(HasSubstr("-> ")));
    // Names before the fault stay registered; the built-in monsters are not.
    EXPECT_EQ(assetRegistry().count("hv_craft_a"), 1u);
    // The built-in monster names are added only after pass 1 completes, so an abandoned load has
    // none.
    EXPECT_EQ(assetRegistry().count("hv_monster_slime"), 0u);
    // No record is built for `hv_craft_a`, although its name was registered.
    EXPECT_TRUE(StaticContainer<CraftDefinition>::_elements.empty());
    // The tables other code indexes by fixed ids still answer for them.
    EXPECT_EQ(StaticContainer<BlockDefinition>::_elements.size(), 5u);
    EXPECT_EQ(StaticContainer<MonsterDefinition>::_elements.size(), 24u);
}

TEST_F(LoaderFramework, DuplicateNamesAbandonTheLoadNamingTheLaterFile)
{
    struct Case {
        const char* what;
        const char* first;
        const char* second;
        const char* message;
    };
    const Case cases[] = {
        {"across two files", "{ Craft : { dup : { } } }", "{ ChestDrop : { dup : { 0 0 0 } } }",
            "Error: /z.txt\n\tSubclass dup already exists.\n\n"},
        {"a reserved block name", "{ }", "{ Craft : { _HVB_Air : { } } }",
            "Error: /z.txt\n\tSubclass _HVB_Air already exists.\n\n"},
    };
    for (const Case& c : cases) {
        // The reset is repeated for each case because `dup` from the first case would otherwise
        // still be registered when the second case loads.
        testdefs::resetDefinitions();
        ScratchDir dir;
        dir.write("a.txt", c.first);
        dir.write("z.txt", c.second);
        const std::string out = load(dir.path(), false);
        EXPECT_THAT(out, HasSubstr(c.message)) << c.what;
        EXPECT_THAT(out, Not(HasSubstr("-> "))) << c.what;
    }
    // The first occurrence keeps its id.
    EXPECT_EQ(id("_HVB_Air"), AssetId(5, 0));
}

TEST_F(LoaderFramework, NumberingFollowsTheListingAcrossFilesAndSharedCategories)
{
    ScratchDir dir;
    // A copy of deco.png sits beside each definition file, so both a.txt and sub/b.txt find the
    // file they name.
    dir.picture("deco.png", 16, 16);
    dir.picture("sub/deco.png", 16, 16);
    dir.write("a.txt",
        "{ Plant : { x : { \"deco.png\" \"deco.png\" \"deco.png\" \"X\" \"x\" D } } "
        "  Monster : { hv_monster_bat : { 5 1 1 0 } mine : { 1 1 1 0 } } }");
    dir.write("sub/b.txt", "{ Decoration : { y : { \"deco.png\" \"deco.png\" \"deco.png\" \"Y\" \"y\" D } } }");
    const std::string out = load(dir.path(), true);

    // `Plant` and `Decoration` share category 2. x, in a.txt, takes index 0 and y, in sub/b.txt,
    // takes index 1, so a.txt is read before sub/b.txt.
    EXPECT_EQ(id("x"), AssetId(2, 0));
    EXPECT_EQ(id("y"), AssetId(2, 1));
    // A definition bearing a built-in monster name ends with the built-in id;
    // other monsters count on from 24 (and are not a type: no record).
    EXPECT_EQ(id("hv_monster_bat"), AssetId(13, 16));
    // In pass 1 `hv_monster_bat` was numbered 24 and mine 25. The built-in name then moves
    // `hv_monster_bat` to 16, but 25 stays with mine.
    EXPECT_EQ(id("mine"), AssetId(13, 25));
    ASSERT_EQ(StaticContainer<DecorationDefinition>::_elements.size(), 2u);
    // Both categories fill one decoration table, and the plant flag tells them apart: x is record
    // 0 and y is record 1.
    EXPECT_TRUE(StaticContainer<DecorationDefinition>::_elements[0].plant);
    EXPECT_FALSE(StaticContainer<DecorationDefinition>::_elements[1].plant);
    // The record is filed at the built-in index 16, and life takes the first value, 5.
    EXPECT_EQ(StaticContainer<MonsterDefinition>::_elements.at(16).life, 5);

    // One progress line per file, in listing order, after pass 1.
    const auto a = out.find("-> /a.txt\n");
    const auto b = out.find("-> /sub/b.txt\n");
    ASSERT_NE(a, std::string::npos) << out;
    ASSERT_NE(b, std::string::npos) << out;
    EXPECT_LT(a, b);
}

TEST_F(LoaderFramework, FileWithoutCategoriesContributesNothing)
{
    ScratchDir dir;
    dir.write("empty.txt", "{ }");
    const std::string out = load(dir.path(), true);
    // An empty outer block still counts as a file read, so its progress line is the only output.
    EXPECT_EQ(out, "-> /empty.txt\n");
}

// Values that cannot be read abandon the load with an error naming the file and the definition,
// where they used to escape as an exception naming neither.
TEST_F(LoaderFramework, DefinitionsWhoseValuesCannotBeReadAbandonNamingFileAndDefinition)
{
    struct Case {
        const char* text;
        const char* error;
    };
    // Each case breaks one definition: a Monster with two values where the passing one gives four,
    // a malformed drop list, a Ground with no values, and a Block whose picture is absent. Only
    // the prefix naming the file, the category and the definition is checked, and for the Block
    // also the sprite loader's reason.
    const Case cases[] = {
        {"{ Monster : { hv_monster_slime : { 10 1.5 } } }", "Error: /bad.txt\n\tMonster hv_monster_slime: "},
        {"{ ChestDrop : { c : { 1 0 0 drops : { 0.2 c 1 3 0.1 } } } }", "Error: /bad.txt\n\tChestDrop c: "},
        {"{ Ground : { bare : { } } }", "Error: /bad.txt\n\tGround bare: "},
        {"{ Block : { b : { \"missing.png\" \"i.png\" \"d.png\" \"B\" \"b\" void 0 1 1 1 2 2 2 3 3 3 4 4 4 10 } } }",
            "Error: /bad.txt\n\tBlock b: SpriteLoader: Failed to open"},
    };
    for (const Case& c : cases) {
        testdefs::resetDefinitions();
        ScratchDir dir;
        dir.write("bad.txt", c.text);
        const std::string out = load(dir.path(), false);
        EXPECT_THAT(out, HasSubstr(c.error)) << c.text;
    }
}

// The weapons file is meant for editing: a swing that could never end, or a cooldown that could
// never run out, is pulled back into range with a warning naming the file and the definition.
TEST_F(LoaderFramework, SwordsThatCouldNeverBeSwungAreClampedWithAWarning)
{
    ScratchDir dir;
    // The pictures sit beside w/weapons.txt, so every sword's picture loads and only the numbers
    // are at fault.
    dir.picture("w/s.png", 8, 8);
    dir.picture("w/i.png", 24, 24);
    // `head` holds the fields every sword shares. The two values after it are the swing speed,
    // then the cooldown, which the cases vary.
    const std::string head = "\"s.png\" \"i.png\" \"S\" \"s\" 0 0 4 0 0 0 0 0 0 0 0 0 0 { } 1 ";
    dir.write("w/weapons.txt",
        "{ Sword : { still : { " + head + "0 10 0 0 0 } back : { " + head + "-2.5 10 0 0 0 } nothing : { " + head +
            "nan 10 0 0 0 } stuck : { " + head + "1.2 -5 0 0 0 } fine : { " + head + "1.3 12 0 0 0 } } }");
    // Clamping is only a warning, so the load still succeeds.
    const std::string out = load(dir.path(), true);
    const struct {
        const char* name;
        float speed;
        int cooldown;
        const char* warning;
    } cases[] = {
        {"still", 0.1f, 10, "warning: /w/weapons.txt: still: the swing speed 0 is out of range; 0.1 used\n"},
        {"back", 0.1f, 10, "warning: /w/weapons.txt: back: the swing speed -2.5 is out of range; 0.1 used\n"},
        {"nothing", 0.1f, 10, "warning: /w/weapons.txt: nothing: the swing speed nan is out of range; 0.1 used\n"},
        {"stuck", 1.2f, 0, "warning: /w/weapons.txt: stuck: the cooldown -5 is out of range; 0 used\n"},
        {"fine", 1.3f, 12, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // `id(name).index` selects the sword's own record in the table.
        const SwordDefinition& s = StaticContainer<SwordDefinition>::at(id(c.name).index);
        EXPECT_FLOAT_EQ(s.useAnimationSpeed, c.speed);
        EXPECT_EQ(s.useValue, c.cooldown);
        if (c.warning) {
            EXPECT_THAT(out, HasSubstr(c.warning));
        }
    }
    // A sword in range produces no warning line at all.
    EXPECT_THAT(out, Not(HasSubstr(": fine: ")));
}

// The reading stops at the fault as before, but each file and line is told first.
TEST_F(LoaderFramework, MalformedTextWarnsWithFileAndLine)
{
    ScratchDir dir;
    dir.write("a.txt", "// no outer braces\nDrop : { x : { } }");
    dir.write("sub/m.txt", "{ Craft : {\n  x : { }\n  # y : { }\n} }");
    dir.write("z.txt", "{ Craft : { z : { } } }");
    const std::string out = load(dir.path(), false);
    EXPECT_THAT(out, HasSubstr("warning: /a.txt:2: text before the opening \"{\""));
    EXPECT_THAT(out, HasSubstr("warning: /sub/m.txt:3: an unexpected character"));
    EXPECT_THAT(out, Not(HasSubstr("/z.txt:")));
}

TEST_F(LoaderFramework, DispatchTableHasExactlyTheCategoryKeywords)
{
    AssetPackers packers;
    const auto table = packers.dispatchTable();
    // Equal sizes, together with each keyword appearing once, mean the table has no extra keys.
    ASSERT_EQ(table.size(), categoryKeywords().size());
    for (const auto& [keyword, category] : categoryKeywords())
        EXPECT_EQ(table.count(keyword), 1u) << keyword;
    // Plant carries variant 1, which separates it from Decoration in their shared table.
    EXPECT_EQ(table.at("Plant").variant, 1);
    EXPECT_EQ(table.at("Block").packer, &packers.atlases.at("blocks").packer);
    // Craft is sent to the scratch packer, not to an atlas packer.
    EXPECT_EQ(table.at("Craft").packer, &packers.scratch);
    EXPECT_TRUE(packers.atlases.at("weapons").packer.crop());
    EXPECT_FALSE(packers.atlases.at("blocks").packer.crop());
}

TEST_F(LoaderFramework, NumbersPastTheirBoundsAreClampedWithAWarningNamingFileAndDefinition)
{
    struct Case {
        const char* text;
        const char* warning;
        std::function<void()> check;
    };
    // Each case resets and loads one definition, so record 0 is that case's definition.
    const auto loot = [] { return StaticContainer<ChestDropDefinition>::_elements.at(0).drops.at(0); };
    const auto area = [] { return StaticContainer<BiomeDefinition>::_elements.at(0).area(); };
    const Case cases[] = {
        {"{ ChestDrop : { hv_chest_x : { 1 0 0 drops : { 1 void -2147483648 2147483647 } } } }",
            "warning: /a.txt: hv_chest_x: the loot count -2147483648 is out of range; -9999 used",
            [&] {
                EXPECT_EQ(loot().minimum, -9999);
                EXPECT_EQ(loot().maximum, 9999);
            }},
        {"{ ChestDrop : { hv_chest_x : { 1 0 0 drops : { 1 void 3 99999999999 } } } }",
            "warning: /a.txt: hv_chest_x: the loot count 2147483647 is out of range; 9999 used",
            [&] {
                EXPECT_EQ(loot().minimum, 3);
                EXPECT_EQ(loot().maximum, 9999);
            }},
        {"{ Biome : { hv_biome_plain : { -1e30 nan 1e30 0.3 void { } { } void { } { } { } } } }",
            "warning: /a.txt: hv_biome_plain: the biome area edge -1e+30 is out of range; -1 used",
            [&] {
                EXPECT_EQ(area().x1, -1.f);
                EXPECT_EQ(area().y1, -1.f);
                EXPECT_EQ(area().x2, 2.f);
                EXPECT_EQ(area().y2, 0.3f);
            }},
        {"{ Biome : { hv_biome_plain : { -0.01 -0.01 1.01 0.3 void { } { } void { } { } { } } } }", nullptr,
            [&] {
                EXPECT_EQ(area().x1, -0.01f);
                EXPECT_EQ(area().x2, 1.01f);
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        testdefs::resetDefinitions();
        ScratchDir dir;
        dir.write("a.txt", c.text);
        const std::string out = load(dir.path(), true);
        if (c.warning)
            EXPECT_THAT(out, HasSubstr(c.warning));
        else
            EXPECT_THAT(out, Not(HasSubstr("warning")));
        c.check();
    }
}

} // namespace
