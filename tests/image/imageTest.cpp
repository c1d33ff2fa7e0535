// Pixel words, blits and cuts of the game's build of images.
#include "image/image.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Three distinct words with different alpha (high) bytes, so misplaced or reordered pixels show.
constexpr std::uint32_t A = 0xFF0000FFu, B = 0x8000FF00u, C = 0x01FF0000u;

std::vector<std::uint32_t> pixelsOf(const amb::Image& img)
{
    return std::vector<std::uint32_t>(img.getpixels(), img.getpixels() + img.size());
}

TEST(Image, ConstructionSizesAndCopies)
{
    amb::Image empty;
    EXPECT_EQ(empty.width(), 0);
    EXPECT_EQ(empty.height(), 0);
    EXPECT_EQ(empty.size(), 0u);

    amb::Image blank(3, 2);
    EXPECT_EQ(blank.size(), 6u);
    EXPECT_EQ(pixelsOf(blank), std::vector<std::uint32_t>(6, 0u));

    // A zero width keeps the height of 5 yet holds no pixels; a negative width below is read as
    // zero.
    amb::Image flat(0, 5);
    EXPECT_EQ(flat.width(), 0);
    EXPECT_EQ(flat.height(), 5);
    EXPECT_EQ(flat.size(), 0u);

    amb::Image negative(-4, 3);
    EXPECT_EQ(negative.width(), 0);
    EXPECT_EQ(negative.size(), 0u);

    const std::uint32_t words[] = {A, B, C, 0};
    amb::Image fromData(words, 2, 2);
    EXPECT_EQ(pixelsOf(fromData), (std::vector<std::uint32_t>{A, B, C, 0}));
    // A null data pointer still gives a 2x1 image of two words.
    EXPECT_EQ(amb::Image(nullptr, 2, 1).size(), 2u);

    amb::Image copy(fromData);
    // Writing to the copy, then assigning back, shows the copy owns its own pixels.
    copy.setpixel(0, 0, 7);
    EXPECT_EQ(fromData.getpixel(0, 0), A) << "copies are deep";
    copy = fromData;
    EXPECT_EQ(copy.getpixel(0, 0), A);
}

TEST(Image, PixelWordsAreRedGreenBlueAlphaFromTheLowByte)
{
    amb::Image img(2, 2);
    // 0x80332211 splits as red 0x11 in the low byte, green 0x22, blue 0x33 and alpha 0x80 in the
    // high byte.
    img.setpixel(1, 0, 0x80332211u);
    EXPECT_EQ(img.getpixel(1, 0), 0x80332211u);
    EXPECT_EQ(img.getpixelRgb(1, 0), 0x00332211u) << "alpha cleared";
    EXPECT_EQ(img.getpixelR(1, 0), 0x11);
    EXPECT_EQ(img.getpixelG(1, 0), 0x22);
    EXPECT_EQ(img.getpixelB(1, 0), 0x33);
    EXPECT_EQ(img.getpixels()[1], 0x80332211u) << "pixel (x, y) is element y * width + x";

    img.fill(A);
    EXPECT_EQ(pixelsOf(img), std::vector<std::uint32_t>(4, A));
    img.clear();
    EXPECT_EQ(pixelsOf(img), std::vector<std::uint32_t>(4, 0u));
}

TEST(Image, CoordinatesOutsideReadZeroAndWriteNothing)
{
    amb::Image img(2, 2);
    img.fill(A);
    // The last point is far outside; its offset y * width + x would not even fit in an int.
    const int outside[][2] = {{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {1 << 30, 1 << 30}};
    for (const auto& p : outside) {
        EXPECT_EQ(img.getpixel(p[0], p[1]), 0u) << p[0] << "," << p[1];
        EXPECT_EQ(img.getpixelR(p[0], p[1]), 0);
        img.setpixel(p[0], p[1], B);
    }
    EXPECT_EQ(pixelsOf(img), std::vector<std::uint32_t>(4, A));

    // A picture that failed to load is read by the sky and the dungeons.
    amb::Image missing;
    EXPECT_EQ(missing.getpixelRgb(23, 6), 0u);
}

TEST(Image, BlitCopiesWordsAndOnlyWhatBothImagesHold)
{
    const std::uint32_t words[] = {1, 2, 3, 4, 5, 6};
    const amb::Image src(words, 3, 2);

    amb::Image dst(4, 3);
    dst.fill(9);
    dst.blit(src, 1, 1);
    // The 3x2 source lands with its corner at (1,1) of the 4x3 target: words 1,2,3 fill elements 5
    // to 7 and 4,5,6 fill 9 to 11.
    EXPECT_EQ(pixelsOf(dst), (std::vector<std::uint32_t>{9, 9, 9, 9, 9, 1, 2, 3, 9, 4, 5, 6}));

    // A part reaching past the source's right and bottom edges.
    dst.fill(9);
    // The part from source (1,1) sized 5x5 is cut to the 2x1 that exists, words 5 and 6, placed at
    // (0,0).
    dst.blit(src, 0, 0, 1, 1, 5, 5);
    EXPECT_EQ(pixelsOf(dst), (std::vector<std::uint32_t>{5, 6, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}));

    // Targets hanging over any edge of this image are clipped, not written past it.
    dst.fill(9);
    dst.blit(src, -1, 2);
    // At (-1,2) source column 0 falls off the left and source row 1 falls below the target,
    // leaving 2 and 3 at elements 8 and 9.
    EXPECT_EQ(pixelsOf(dst), (std::vector<std::uint32_t>{9, 9, 9, 9, 9, 9, 9, 9, 2, 3, 9, 9}));
    dst.fill(9);
    dst.blit(src, 3, -1);
    // At (3,-1) source row 0 is above the target and only column 0 of row 1 fits, so 4 lands at
    // element 3.
    EXPECT_EQ(pixelsOf(dst), (std::vector<std::uint32_t>{9, 9, 9, 4, 9, 9, 9, 9, 9, 9, 9, 9}));
    dst.fill(9);
    dst.blit(src, 100, 0);
    // A source part lying wholly left of the source, like an empty source, changes nothing.
    dst.blit(src, 0, 0, -5, 0, 5, 2);
    dst.blit(amb::Image(), 0, 0);
    EXPECT_EQ(pixelsOf(dst), std::vector<std::uint32_t>(12, 9u));

    // Blitting an image onto itself reads the pixels as they were before.
    amb::Image self(words, 3, 2);
    self.blit(self, 1, 0);
    // Copying left to right in place would give 1,1,1; reading the old pixels gives 1,1,2 and
    // 4,4,5.
    EXPECT_EQ(pixelsOf(self), (std::vector<std::uint32_t>{1, 1, 2, 4, 4, 5}));
}

TEST(Image, CutFillsWhatLiesOutsideTheSourceWithZero)
{
    const std::uint32_t abc[] = {A, B, C};
    const amb::Image row(abc, 3, 1);
    struct Case {
        int x, y, w, h;
        std::vector<std::uint32_t> expected;
    };
    // This build keeps the asked size in both directions and pads with zero: (2,-1) at 3x3 puts C
    // alone at element 3, row 1 column 0.
    const Case cases[] = {
        {-2, 0, 4, 1, {0, 0, A, B}},
        {1, 0, 2, 1, {B, C}},
        {2, -1, 3, 3, {0, 0, 0, C, 0, 0, 0, 0, 0}},
        {10, 10, 2, 2, {0, 0, 0, 0}},
        {-5, 0, 2, 1, {0, 0}},
    };
    for (const Case& c : cases) {
        const amb::Image piece = row.cut(c.x, c.y, c.w, c.h);
        EXPECT_EQ(piece.width(), c.w);
        EXPECT_EQ(piece.height(), c.h);
        EXPECT_EQ(pixelsOf(piece), c.expected) << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
    // A negative width still yields no pixels.
    EXPECT_EQ(row.cut(0, 0, -1, 1).size(), 0u);
}

} // namespace
