// Reading XML asset lists: atlas attributes, sheets and folders, origins in
// every written form, later origin changes, and the errors.
#include "sprite/assetList.h"

#include "spriteTestUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <sys/stat.h>

namespace {

using amb::hidden::MetaTextureAsset;
using amb::hidden::SpriteAsset;
using spritetest::ScratchDir;

// The temporary ofstream is flushed and closed at the end of the statement.
void write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// Collects every asset the list yields; failures surface as exceptions.
std::vector<MetaTextureAsset> read(const std::string& path)
{
    std::vector<MetaTextureAsset> out;
    amb::hidden::readAssetList(path, out);
    return out;
}

TEST(AssetList, AtlasAttributes)
{
    ScratchDir dir;
    // Only the four top-level metatexture elements count; the one nested inside "other" is
    // skipped.
    write(dir / "list.xml", R"(<metatexture name="a" crop="yes" margin="0"/>
<metatexture name="b" crop="false" margin="32"/>
<metatexture name="c" crop="0" margin="31"/>
<metatexture crop="true" margin="-3"/>
<other name="ignored"><metatexture name="nested"/></other>)");
    const auto assets = read(dir / "list.xml");
    ASSERT_EQ(assets.size(), 4u);
    const struct {
        const char* name;
        bool crop;
        int margin;
    } expected[] = {{"a", true, 0}, {"b", false, 0}, {"c", false, 31}, {"", true, 0}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(assets[i].name, expected[i].name);
        EXPECT_EQ(assets[i].crop, expected[i].crop) << i;
        EXPECT_EQ(assets[i].margin, expected[i].margin) << i;
    }
}

TEST(AssetList, OriginsInEveryForm)
{
    ScratchDir dir;
    // The "_4" suffix gives 4 frames, so each frame is 64 / 4 = 16 wide and 16 high.
    spritetest::savePng(amb::Image(64, 16), dir / "s/run_4.png");
    // On a 4-frame 64 by 16 sheet (16 by 16 frames).
    const struct {
        const char* offset;
        int x, y;
    } cases[] = {
        {"right bottom", 16, 16},
        {"middle 3", 8, 3},
        {"center", 8, 8},
        {"5", 5, 5},
        {"center 2", 0, 2},
        {"left top", 0, 0},
        {"-4 right", -4, 0},
        {"middle", 8, 8},
    };
    std::string xml = "<metatexture name=\"o\">\n";
    for (const auto& c : cases)
        xml += std::string("  <sprite name=\"run\" file=\"s/run_4.png\" offset=\"") + c.offset + "\"/>\n";
    // A sprite with no offset: its kind is None and its origin is 0.
    xml += "  <sprite name=\"plain\" file=\"s/run_4.png\"/>\n</metatexture>\n";
    write(dir / "list.xml", xml);
    const auto assets = read(dir / "list.xml");
    ASSERT_EQ(assets.size(), 1u);
    ASSERT_EQ(assets[0].entries.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const SpriteAsset& e = assets[0].entries[i];
        EXPECT_EQ(e.xOrigin, cases[i].x) << cases[i].offset;
        EXPECT_EQ(e.yOrigin, cases[i].y) << cases[i].offset;
        EXPECT_EQ(e.frames, 4);
        EXPECT_EQ(e.frameWidth, 16);
        EXPECT_EQ(e.frameHeight, 16);
        // Sprite file paths are taken relative to the list's directory.
        EXPECT_EQ(e.file, dir / "s/run_4.png");
    }
    const SpriteAsset& plain = assets[0].entries.back();
    EXPECT_EQ(plain.name, "plain");
    EXPECT_EQ(plain.xKind, SpriteAsset::Origin::None);
    EXPECT_EQ(plain.xOrigin, 0);
}

TEST(AssetList, FoldersAndLaterOriginChanges)
{
    ScratchDir dir;
    spritetest::savePng(amb::Image(32, 8), dir / "pack/a_2.png");
    spritetest::savePng(amb::Image(10, 6), dir / "pack/sub/b.png");
    spritetest::savePng(amb::Image(12, 12), dir / "pack/sub/deeper/big_tree.png");
    // Excluded: the name ends in ".bak", not ".png".
    spritetest::savePng(amb::Image(6, 6), dir / "pack/zz/c_3.png.bak");
    // Excluded: the upper-case ".PNG" extension is not taken.
    spritetest::savePng(amb::Image(6, 6), dir / "pack/upper.PNG");
    write(dir / "list.xml", R"(<metatexture name="f" crop="1">
  <folder path="pack" offset="middle bottom"/>
  <sprite name="b" offset="2 3"/>
  <sprite name="a" offset="right"/>
  <sprite name="missing" offset="9 9"/>
  <unknown name="a" offset="7"/>
</metatexture>)");
    const auto assets = read(dir / "list.xml");
    ASSERT_EQ(assets.size(), 1u);
    const auto& entries = assets[0].entries;
    // A directory's files first, then its sub-directories; only ".png".
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "a");
    EXPECT_EQ(entries[0].frames, 2);
    EXPECT_EQ(entries[0].file, dir / "pack/a_2.png");
    EXPECT_EQ(entries[1].name, "b");
    EXPECT_EQ(entries[1].frames, 1);
    EXPECT_EQ(entries[2].name, "big_tree");
    EXPECT_EQ(entries[2].frames, 1);
    // a: the lone "right" serves both parts: x right, y the number 0.
    EXPECT_EQ(entries[0].xOrigin, 16);
    EXPECT_EQ(entries[0].yOrigin, 0);
    // b: numbers replace both.
    EXPECT_EQ(entries[1].xOrigin, 2);
    EXPECT_EQ(entries[1].yOrigin, 3);
    // big_tree keeps the folder's: middle bottom of 12 by 12.
    EXPECT_EQ(entries[2].xOrigin, 6);
    EXPECT_EQ(entries[2].yOrigin, 12);
}

TEST(AssetList, FolderLinksToItselfAndSpecialFilesAreWalkedOnce)
{
    ScratchDir dir;
    spritetest::savePng(amb::Image(16, 8), dir / "pack/a_2.png");
    spritetest::savePng(amb::Image(8, 8), dir / "pack/sub/b.png");
    // "up" leads back to pack and "self" to pack itself; the walk must not list their files a
    // second time.
    std::filesystem::create_directory_symlink("..", dir / "pack/sub/up");
    std::filesystem::create_directory_symlink(".", dir / "pack/self");
    // A named pipe with a .png name must be skipped, not opened.
    ASSERT_EQ(::mkfifo((dir / "pack/pipe_2.png").c_str(), 0600), 0);
    write(dir / "list.xml", R"(<metatexture name="f"><folder path="pack"/></metatexture>)");
    const auto assets = read(dir / "list.xml");
    ASSERT_EQ(assets.size(), 1u);
    std::vector<std::string> names;
    for (const SpriteAsset& e : assets[0].entries)
        names.push_back(e.name);
    // Only the two real images appear, each once.
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
}

TEST(AssetList, Errors)
{
    ScratchDir dir;
    try {
        read(dir / "none.xml");
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        // A missing list file fails with the XML loader's open error, naming the path.
        EXPECT_EQ(std::string(e.what()), "Xml::loadFromFile: Unable to open the file " + (dir / "none.xml") + ".");
    }
    spritetest::savePng(amb::Image(8, 8), dir / "zero_0.png");
    write(dir / "zero.xml", R"(<metatexture name="z"><sprite name="z" file="zero_0.png"/></metatexture>)");
    try {
        read(dir / "zero.xml");
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        // A "_0" suffix means zero frames, which is an error naming the image.
        EXPECT_EQ(std::string(e.what()), "Asset list: no frames in " + (dir / "zero_0.png") + ".");
    }
    write(dir / "lost.xml", R"(<metatexture name="l"><sprite name="l" file="lost_2.png"/></metatexture>)");
    try {
        read(dir / "lost.xml");
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        // A sprite whose image cannot be opened is an error naming the path.
        EXPECT_EQ(std::string(e.what()), "Asset list: unable to open " + (dir / "lost_2.png") + ".");
    }
}

} // namespace
