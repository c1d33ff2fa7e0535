// The library build's forms of cut, mirror and posterize.
#include "image/image.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Copies the words in storage order, row after row, so a whole image compares against one expected
// vector.
std::vector<std::uint32_t> pixelsOf(const amb::Image& img)
{
    return std::vector<std::uint32_t>(img.getpixels(), img.getpixels() + img.size());
}

TEST(ImageLibrary, CutClipsAtTheRightEdgeOnly)
{
    const std::uint32_t words[] = {1, 2, 3, 4, 5, 6};
    const amb::Image src(words, 3, 2);

    // From the 3x2 source {1,2,3 / 4,5,6}, columns 1 and 2 of both rows give {2,3,5,6}.
    const amb::Image inside = src.cut(1, 0, 2, 2);
    EXPECT_EQ(inside.width(), 2);
    EXPECT_EQ(pixelsOf(inside), (std::vector<std::uint32_t>{2, 3, 5, 6}));

    // Starting at column 2 leaves one column of the three, so the asked width 5 shrinks to 1 and
    // only the word 6 remains.
    const amb::Image pastRight = src.cut(2, 1, 5, 1);
    EXPECT_EQ(pastRight.width(), 1);
    EXPECT_EQ(pastRight.height(), 1);
    EXPECT_EQ(pixelsOf(pastRight), std::vector<std::uint32_t>{6});

    // A zero width or height yields an image with no dimensions at all, not a 0x2 or 2x0 one.
    EXPECT_EQ(src.cut(0, 0, 0, 2).width(), 0);
    EXPECT_EQ(src.cut(0, 0, 0, 2).height(), 0);
    EXPECT_EQ(src.cut(0, 0, 2, 0).size(), 0u);
    EXPECT_EQ(src.cut(5, 0, 2, 2).size(), 0u) << "nothing left of the right edge";

    // Rows below the source come out as zero rather than being read.
    const amb::Image pastBottom = src.cut(0, 1, 2, 3);
    // Unlike the width, the height of 3 stands although only row 1 exists; rows 2 and 3 become the
    // four trailing zeros.
    EXPECT_EQ(pastBottom.height(), 3);
    EXPECT_EQ(pixelsOf(pastBottom), (std::vector<std::uint32_t>{4, 5, 0, 0, 0, 0}));
}

TEST(ImageLibrary, MirrorReversesEveryRow)
{
    const std::uint32_t words[] = {1, 2, 3, 4, 5, 6};
    amb::Image img(words, 3, 2);
    img.mirror();
    EXPECT_EQ(pixelsOf(img), (std::vector<std::uint32_t>{3, 2, 1, 6, 5, 4}));

    const std::uint32_t column[] = {7, 8, 9};
    amb::Image narrow(column, 1, 3);
    narrow.mirror();
    EXPECT_EQ(pixelsOf(narrow), (std::vector<std::uint32_t>{7, 8, 9}));
}

TEST(ImageLibrary, PosterizeShiftsTheWholeWord)
{
    struct Case {
        int n;
        std::uint32_t in, out;
    };
    // The cases show the low n mod 32 bits cleared across all four bytes: 12 clears 0x678, and -1
    // counts as 31, leaving only the top bit.
    const Case cases[] = {
        {4, 0xFFFFFFFFu, 0xFFFFFFF0u},  // only the red byte loses bits
        {36, 0xFFFFFFFFu, 0xFFFFFFF0u}, // shift taken modulo 32
        {0, 0x12345678u, 0x12345678u},
        {12, 0x12345678u, 0x12345000u},
        {-1, 0xFFFFFFFFu, 0x80000000u},
    };
    for (const Case& c : cases) {
        amb::Image img(1, 1);
        img.fill(c.in);
        img.posterize(c.n);
        EXPECT_EQ(img.getpixel(0, 0), c.out) << c.n;
    }
}

} // namespace
