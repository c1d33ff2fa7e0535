// Sheet names, PNG header sizes, frame bounds with crop and margins, and the
// packed layout of whole sheets.
#include "sprite/metaTextureData.h"
#include "sprite/texturePacker.h"

#include "spriteTestUtil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace {

using amb::TexturePacker;
using spritetest::rgba;
using spritetest::ScratchDir;

TEST(TexturePacker, NameAndFrameCountFromFileName)
{
    const struct {
        const char* file;
        int frames;
        const char* name;
    } cases[] = {
        {"hero_4.png", 4, "hero"},
        {"hero.png", 1, "hero"},
        {"big_tree.png", 1, "big_tree"},
        {"hero_.png", 0, "hero"},
        {"hero_4", 4, "hero"},
        {"soul_small_7.png", 7, "soul_small"},
        {"a_b_12.png", 12, "a_b"},
        {"noext", 1, "noext"},
        {"v1.0_3", 3, "v1.0"},
        {"x_3a.png", 1, "x_3a"},
    };
    for (const auto& c : cases) {
        // A trailing _N, all digits, gives N frames and the name before it; an empty N gives 0
        // frames; anything else gives 1 frame and keeps the whole stem. An inner dot, as in v1.0,
        // stays in the name.
        const auto [frames, name] = TexturePacker::fnameGetInfos(c.file);
        EXPECT_EQ(frames, c.frames) << c.file;
        EXPECT_EQ(name, c.name) << c.file;
    }
}

TEST(TexturePacker, SpriteLoaderReadsThePngHeaderOnly)
{
    ScratchDir dir;
    spritetest::savePng(amb::Image(56, 8), dir / "soul_small_7.png");
    // Only the PNG header is read: 56 by 8 with 7 frames from the name gives cells 8 wide. The
    // last argument becomes the sheet margin.
    const amb::SpriteLoader loader(dir / "soul_small_7.png", 3, 4, 1);
    EXPECT_EQ(loader.name, "soul_small");
    EXPECT_EQ(loader.frames, 7);
    EXPECT_EQ(loader.width, 56);
    EXPECT_EQ(loader.height, 8);

    TexturePacker packer;
    packer << loader;
    ASSERT_EQ(packer.sheets().size(), 1u);
    EXPECT_EQ(packer.sheets()[0].frameWidth, 8);
    EXPECT_EQ(packer.sheets()[0].frameHeight, 8);
    EXPECT_EQ(packer.sheets()[0].margin, 1);

    // A given name overrides the file name, but the frame count still comes from the file name.
    const amb::SpriteLoader named(dir / "soul_small_7.png", "soul", 0, 0, 0);
    EXPECT_EQ(named.name, "soul");
    EXPECT_EQ(named.frames, 7);
}

TEST(TexturePacker, SpriteLoaderErrors)
{
    ScratchDir dir;
    spritetest::savePng(amb::Image(16, 16), dir / "empty_.png");
    {
        std::ofstream cut(dir / "short_2.png", std::ios::binary);
        // A four-byte file holds less than a header and is reported like a missing file.
        cut << "\x89PNG";
    }
    const struct {
        std::string file;
        std::string message;
    } cases[] = {
        {dir / "empty_.png", "SpriteLoader: Frames = 0.\n"},
        {dir / "missing_2.png", "SpriteLoader: Failed to open " + (dir / "missing_2.png") + ".\n"},
        {dir / "short_2.png", "SpriteLoader: Failed to open " + (dir / "short_2.png") + ".\n"},
    };
    for (const auto& c : cases) {
        try {
            amb::SpriteLoader(c.file, 0, 0, 0);
            ADD_FAILURE() << "no exception for " << c.file;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }

    // Headers written by hand: the signature, IHDR and the two sizes.
    const auto writeHeader = [&](const std::string& name, const char* magic, unsigned width, unsigned height) {
        // The layout is an 8-byte signature, the IHDR tag at 12, then big-endian width at 16 and
        // height at 20; bytes 8 to 11 stay zero.
        std::string header(24, '\0');
        header.replace(0, 8, magic, 8);
        header.replace(12, 4, "IHDR");
        for (int i = 0; i < 4; ++i) {
            header[16 + i] = static_cast<char>(width >> (24 - 8 * i));
            header[20 + i] = static_cast<char>(height >> (24 - 8 * i));
        }
        std::ofstream out(dir / name, std::ios::binary);
        out.write(header.data(), static_cast<std::streamsize>(header.size()));
    };
    const char* png = "\x89PNG\r\n\x1a\n";
    writeHeader("zero_1.png", png, 0, 5);
    writeHeader("gif_1.png", "GIF89a\0\0", 4, 4);
    // Neither 0x80000000 nor 0xFFFFFFFF fits a positive int, and readPngSize refuses both, like
    // the non-PNG signature.
    writeHeader("huge_1.png", png, 0x80000000u, 4);
    writeHeader("tall_1.png", png, 4, 0xFFFFFFFFu);
    int w = -1, h = -1;
    // A zero width is read without error; SpriteLoader rejects it afterwards with its own message.
    ASSERT_TRUE(amb::readPngSize(dir / "zero_1.png", w, h));
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 5);
    for (const char* refused : {"gif_1.png", "huge_1.png", "tall_1.png"})
        EXPECT_FALSE(amb::readPngSize(dir / refused, w, h)) << refused;
    try {
        amb::SpriteLoader(dir / "zero_1.png", 0, 0, 0);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "SpriteLoader: Size of image " + (dir / "zero_1.png") + " is null.\n");
    }
}

TEST(TexturePacker, BoundsOfOneFrame)
{
    // Two 16 by 16 cells: the first shows one pixel at (5, 7), the second nothing.
    amb::Image sheet(32, 16);
    // An alpha of 1 counts as visible. The box is x, y, w, h with the margin added to both sides:
    // one pixel plus 2 * 1 gives 3.
    sheet.setpixel(5, 7, rgba(255, 0, 0, 1));
    sheet.setpixel(16 + 3, 2, rgba(0, 0, 0, 0)); // transparent even with colour 0
    std::vector<std::array<int, 4>> bounds;
    TexturePacker::getSpriteBounds(sheet, 0, 2, bounds, 1);
    TexturePacker::getSpriteBounds(sheet, 1, 2, bounds, 0);
    ASSERT_EQ(bounds.size(), 2u);
    EXPECT_EQ(bounds[0], (std::array<int, 4>{5, 7, 3, 3}));
    // A cell with nothing visible keeps the whole cell, plus twice the margin, here 0.
    EXPECT_EQ(bounds[1], (std::array<int, 4>{0, 0, 16, 16}));

    // A box spanning several pixels, measured in the second cell's own frame.
    sheet.setpixel(16 + 2, 3, rgba(1, 1, 1, 255));
    sheet.setpixel(16 + 9, 12, rgba(1, 1, 1, 128));
    bounds.clear();
    TexturePacker::getSpriteBounds(sheet, 1, 2, bounds, 2);
    // Cell-local pixels (2, 3) and (9, 12) span 8 by 10, plus 2 * 2 margin, giving 12 by 14 at (2,
    // 3).
    EXPECT_EQ(bounds[0], (std::array<int, 4>{2, 3, 8 + 4, 10 + 4}));

    // Nothing to measure in an empty picture, and no division by zero frames.
    bounds.clear();
    TexturePacker::getSpriteBounds(amb::Image(), 0, 0, bounds, 0);
    EXPECT_EQ(bounds[0], (std::array<int, 4>{0, 0, 0, 0}));
}

TEST(TexturePacker, MarginAppliesToSheetsAlreadyAdded)
{
    ScratchDir dir;
    spritetest::savePng(spritetest::solidSheet(1, 8, 8), dir / "a.png");
    spritetest::savePng(spritetest::solidSheet(1, 8, 8), dir / "b.png");
    TexturePacker packer;
    packer.setRootFolder(dir.str());
    packer << "a.png";
    // setMargin changes the sheets already added, so a gets 2, while b, added afterwards by file
    // name, keeps 0.
    packer.setMargin(2);
    packer << "b.png";
    EXPECT_EQ(packer.sheets()[0].margin, 2);
    EXPECT_EQ(packer.sheets()[1].margin, 0);
    ASSERT_TRUE(packer.build(2048));
    // Packed width is 8 plus 2 * 2 = 12 for a, 8 for b.
    EXPECT_EQ(packer.rects()[0].w, 12);
    EXPECT_EQ(packer.rects()[1].w, 8);
}

TEST(TexturePacker, BuildLaysOutEveryFrameInIdOrder)
{
    ScratchDir dir;
    spritetest::savePng(spritetest::solidSheet(3, 20, 10), dir / "walk_3.png");
    spritetest::savePng(spritetest::solidSheet(1, 40, 20), dir / "rock.png");
    TexturePacker packer;
    // The size starts at 256 by 256 and build shrinks it to fit: three 20 by 10 frames and one 40
    // by 20 fit in 64 by 32.
    EXPECT_EQ(packer.width(), 256);
    EXPECT_EQ(packer.height(), 256);
    packer << amb::SpriteLoader(dir / "walk_3.png", 10, 5, 0) << amb::SpriteLoader(dir / "rock.png", 0, 0, 0);
    ASSERT_TRUE(packer.build(2048));
    EXPECT_TRUE(packer.built());
    EXPECT_EQ(packer.width(), 64);
    EXPECT_EQ(packer.height(), 32);
    ASSERT_EQ(packer.rects().size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(packer.rects()[static_cast<std::size_t>(i)].id, i);
    EXPECT_EQ(packer.rects()[3].w, 40);
    EXPECT_EQ(packer.rects()[3].h, 20);
}

TEST(TexturePacker, FrameOverTheLimitIsReportedAndLeftOutOfAWholeAtlas)
{
    ScratchDir dir;
    spritetest::savePng(amb::Image(3000, 4), dir / "wide.png");
    spritetest::savePng(spritetest::solidSheet(2, 20, 10), dir / "walk_2.png");
    TexturePacker packer;
    packer << amb::SpriteLoader(dir / "wide.png", 0, 0, 0) << amb::SpriteLoader(dir / "walk_2.png", 0, 0, 0);
    testing::internal::CaptureStderr();
    // A frame wider than the limit makes build return false and is reported on stderr with its
    // sheet, frame and size.
    EXPECT_FALSE(packer.build(2048));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        "Failed to binpack meta texture.\n\t-> frame 0 of " + (dir / "wide.png") + " is 3000 x 4, larger than 2048.\n");
    // Every other sprite is packed and assembled; the wide frame is empty.
    amb::MetaTextureData data;
    amb::Image picture;
    ASSERT_TRUE(packer.assemble(data, picture));
    // The count includes a sprite at index 0 ahead of the sheets, as the crop test's sprites()[1]
    // shows; the wide sprite keeps its single frame with width 0.
    EXPECT_EQ(data.spriteCount(), 3);
    EXPECT_EQ(picture.width(), 64);
    const auto& walk = data.sprites()[static_cast<std::size_t>(data.spriteIndex("walk"))];
    const auto& wide = data.sprites()[static_cast<std::size_t>(data.spriteIndex("wide"))];
    ASSERT_EQ(walk.count, 2);
    EXPECT_EQ(data.frameRects()[static_cast<std::size_t>(walk.first + 1)].w, 20);
    ASSERT_EQ(wide.count, 1);
    EXPECT_EQ(data.frameRects()[static_cast<std::size_t>(wide.first)].w, 0);
}

TEST(TexturePacker, CropPacksOnlyTheVisibleBoxAndMovesTheOrigins)
{
    ScratchDir dir;
    // Two 16 by 16 frames; frame 0 shows a 4 by 2 box at (6, 9), frame 1 is empty.
    amb::Image sheet(32, 16);
    for (int y = 9; y < 11; ++y)
        for (int x = 6; x < 10; ++x)
            sheet.setpixel(x, y, rgba(x * 10, y * 10, 7, 255));
    spritetest::savePng(sheet, dir / "spark_2.png");

    TexturePacker packer;
    packer.setCrop(true);
    // Origin (8, 8) and margin 1; with crop on, build measures each frame's visible box.
    packer << amb::SpriteLoader(dir / "spark_2.png", 8, 8, 1);
    ASSERT_TRUE(packer.build(2048));
    const auto& bounds = packer.sheets()[0].bounds;
    ASSERT_EQ(bounds.size(), 2u);
    EXPECT_EQ(bounds[0], (std::array<int, 4>{6, 9, 6, 4}));
    // The empty frame keeps its whole 16 by 16 cell plus the margin on both sides: 18.
    EXPECT_EQ(bounds[1], (std::array<int, 4>{0, 0, 18, 18}));

    amb::MetaTextureData data;
    amb::Image picture;
    ASSERT_TRUE(packer.assemble(data, picture));
    EXPECT_EQ(picture.width(), packer.width());
    EXPECT_EQ(picture.height(), packer.height());
    ASSERT_EQ(data.spriteCount(), 2);
    const auto& s = data.sprites()[1];
    // The sprite keeps its full cell size even though only the visible box is packed.
    EXPECT_EQ(s.width, 16);
    EXPECT_EQ(s.height, 16);
    // origin 8 - left 6 + margin 1 = 3; 8 - 9 + 1 = 0.
    EXPECT_FLOAT_EQ(s.xoF[0], 3.0f);
    EXPECT_FLOAT_EQ(s.yoF[0], 0.0f);
    // The empty frame is not cropped: 8 - 0 + 1 = 9 on both axes.
    EXPECT_FLOAT_EQ(s.xoF[1], 9.0f);
    EXPECT_FLOAT_EQ(s.yoF[1], 9.0f);

    // The visible box sits inside the frame rectangle, one margin in.
    const auto& f = data.frameRects()[0];
    EXPECT_EQ(f.w, 6);
    EXPECT_EQ(f.h, 4);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(picture.getpixel(f.x + 1 + x, f.y + 1 + y), sheet.getpixel(6 + x, 9 + y));
    // The margin around the copied box is left transparent; alpha is the top byte, as rgba packs
    // it.
    EXPECT_EQ(picture.getpixel(f.x, f.y) >> 24, 0u);
}

TEST(TexturePacker, UndecodableSheetWithCropKeepsWholeCells)
{
    ScratchDir dir;
    std::string header(24, '\0');
    header.replace(0, 8, "\x89PNG\r\n\x1a\n");
    header.replace(12, 4, "IHDR");
    // Width 32 and height 16 in the low header bytes give two 16 by 16 cells, but the file holds
    // no image data to decode.
    header[19] = 32;
    header[23] = 16;
    {
        std::ofstream bad(dir / "bad_2.png", std::ios::binary);
        bad.write(header.data(), static_cast<std::streamsize>(header.size()));
    }
    TexturePacker packer;
    packer.setCrop(true);
    packer << amb::SpriteLoader(dir / "bad_2.png", 0, 0, 0);
    ASSERT_TRUE(packer.build(2048));
    // When the picture cannot be read, crop falls back to whole cells and build still succeeds.
    EXPECT_EQ(packer.sheets()[0].bounds[1], (std::array<int, 4>{0, 0, 16, 16}));
}

TEST(TexturePacker, FolderConstructorListsMatchingFiles)
{
    ScratchDir dir;
    spritetest::savePng(spritetest::solidSheet(2, 8, 8), dir / "b_2.png");
    spritetest::savePng(spritetest::solidSheet(1, 8, 8), dir / "a.png");
    spritetest::savePng(spritetest::solidSheet(1, 4, 4), dir / "sub/c.png");
    {
        std::ofstream note(dir / "notes.txt");
        note << "not a sheet";
    }
    // Only files matching the pattern are listed, in name order, and the sub-folder's file is
    // included here; notes.txt is skipped.
    const TexturePacker packer(dir.str(), true, true, "*.png");
    ASSERT_EQ(packer.sheets().size(), 3u);
    EXPECT_EQ(packer.getRootFolder(), dir.str());
    EXPECT_EQ(packer.sheets()[0].name, "a");
    EXPECT_EQ(packer.sheets()[1].name, "b");
    EXPECT_EQ(packer.sheets()[1].frames, 2);
    EXPECT_EQ(packer.sheets()[2].file, dir / "sub/c.png");
    EXPECT_TRUE(packer.built());

    // A root without its final separator gets one.
    std::string bare = dir.str();
    bare.pop_back();
    // With both flags false the sub-folder is not listed and nothing is built.
    const TexturePacker flat(bare, false, false, "*.png");
    EXPECT_EQ(flat.getRootFolder(), dir.str());
    EXPECT_EQ(flat.sheets().size(), 2u);
    EXPECT_FALSE(flat.built());

    // "." lists the working directory and keeps the file names relative.
    char previous[4096];
    // The working directory is changed for the whole process, so it is restored right after the
    // packer is made, before any assertion can return early.
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(dir.str().c_str()), 0);
    const TexturePacker here(".", false, false, "*.png");
    ASSERT_EQ(chdir(previous), 0);
    // A root of "." becomes an empty root and the listed names stay relative.
    EXPECT_EQ(here.getRootFolder(), "");
    ASSERT_EQ(here.sheets().size(), 2u);
    EXPECT_EQ(here.sheets()[0].file, "a.png");
}

} // namespace
