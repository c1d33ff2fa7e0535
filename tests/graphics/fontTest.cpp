// Fonts on the real driver: a glyph-grid picture whose pixels land exactly where the layout puts
// them, and DejaVu Sans rasterised by FreeType whose glyphs land at the advances it reports,
// with spacing, alignment, and font files that do not load.
#include "glTestWindow.h"

#include "graphics/font.h"
#include "image/image.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <climits>
#include <string>

namespace {

using amb::Font;
using amb::Image;
using amb::test::Rgba;
using amb::test::windowPixel;

const std::string DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FontTest : public amb::test::WindowTest {};

// Bounding box of the lit window pixels (red above 64) inside a search rectangle.
struct Box {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    bool empty() const { return left > right; }
};

Box litBox(int x0, int y0, int x1, int y1)
{
    const int w = x1 - x0, h = y1 - y0;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h * 4);
    glReadPixels(x0, amb::test::WINDOW_HEIGHT - y1, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    Box box;
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x)
            if (pixels[(static_cast<std::size_t>(row) * w + x) * 4] > 64) {
                const int y = y1 - 1 - row;
                box.left = std::min(box.left, x0 + x);
                box.right = std::max(box.right, x0 + x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

Box drawnBox(
    const Font& font, float x, float y, const std::string& text, int halign, int valign, int x0, int y0, int x1, int y1)
{
    amb::test::clearWindow(0.0f, 0.0f, 0.0f, 1.0f);
    font.draw(x, y, text, halign, valign);
    return litBox(x0, y0, x1, y1);
}

// 256 by 256: 16 by 16 cells. 'A' (row 4, column 1) is opaque in cell columns 2 to 5 over the
// whole cell height; 'B' (row 4, column 2) has one pixel at cell column 0, row 3; the rest is empty.
Image gridPicture()
{
    Image grid(256, 256);
    for (int y = 0; y < 16; ++y)
        for (int x = 2; x <= 5; ++x)
            grid.setpixel(16 + x, 64 + y, 0xFFFFFFFF);
    grid.setpixel(32, 64 + 3, 0xFFFFFFFF);
    // Colour without alpha does not count.
    grid.setpixel(48 + 7, 64, 0x00FFFFFF);
    return grid;
}

TEST_F(FontTest, GlyphGridMetricsAndExactPlacement)
{
    Font font(gridPicture(), 0, 0);
    EXPECT_EQ(font.getSpaceLength(), 4); // int(16 x 0.3)
    EXPECT_EQ(font.getCharSeparation(), 0);
    EXPECT_EQ(font.getLineWidth("A", 0), 4);
    EXPECT_EQ(font.getLineWidth("B", 0), 1);
    EXPECT_EQ(font.getLineWidth("C", 0), 0) << "a cell of transparent colour is empty";
    EXPECT_EQ(font.getLineWidth("AB A", 0), 4 + 1 + 4 + 4);
    EXPECT_EQ(font.getLineWidth("A\nBB", 0), 4);
    EXPECT_EQ(font.getLineWidth("A\nBB", 2), 2) << "from index 2 to the end";

    // 'A' drawn at (40, 50): bearing 2, the cell's top row at y - 1.
    Box a = drawnBox(font, 40.0f, 50.0f, "A", 0, 0, 0, 0, 256, 192);
    EXPECT_EQ(a.left, 40 + 2 + 2);
    EXPECT_EQ(a.right, 40 + 2 + 5);
    EXPECT_EQ(a.top, 49);
    EXPECT_EQ(a.bottom, 49 + 15);
    EXPECT_EQ(windowPixel(44, 49), (Rgba{255, 255, 255, 255}));

    // "BA": B's single pixel at the pen; A after B's advance of 1.
    Box ba = drawnBox(font, 40.0f, 50.0f, "BA", 0, 0, 0, 0, 256, 192);
    EXPECT_EQ(ba.left, 40);
    EXPECT_EQ(windowPixel(40, 52), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(ba.right, 40 + 1 + 2 + 5);

    // The empty cell draws nothing and moves the pen only by the separation.
    font.setCharSeparation(3);
    EXPECT_EQ(font.getLineWidth("C", 0), 3);
    Box aca = drawnBox(font, 40.0f, 50.0f, "ACA", 0, 0, 0, 0, 256, 192);
    EXPECT_EQ(aca.right, 40 + (4 + 3) + 3 + 2 + 5);

    // The colour tints the text.
    amb::test::clearWindow(0.0f, 0.0f, 0.0f, 1.0f);
    glColor4f(0.0f, 1.0f, 0.0f, 1.0f);
    font.draw(40.0f, 50.0f, "A");
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(windowPixel(44, 49), (Rgba{0, 255, 0, 255}));

    // 128 by 128: 8 by 8 cells, space length 2.
    Font small(Image(128, 128), 0, 0);
    EXPECT_EQ(small.getSpaceLength(), 2);
    EXPECT_EQ(small.getLineWidth("xyz", 0), 0);
}

TEST_F(FontTest, AlignmentAndLinesOnTheGrid)
{
    Font font(gridPicture(), 0, 0);
    font.setLineSeparation(20);
    struct Case {
        const char* text;
        int halign, valign;
        Box expected; // lit pixels of the whole text drawn at (100, 100)
    };
    // A glyph at pen p lights x + p + 4 to x + p + 7 (bearing 2, cell columns 2 to 5); "AA" is 8 wide.
    const Case cases[] = {
        {"AA\nA", 0, 0, {104, 99, 111, 99 + 20 + 15}}, {"AA", 2, 0, {96, 99, 103, 114}}, // ends at x
        {"AA", 1, 0, {100, 99, 107, 114}},                                               // centred
        {"AAA", 1, 0, {98, 99, 109, 114}},                                               // 12 wide: pen starts at -6
        {"AA\nA", 0, 2, {104, 59, 111, 94}},  // bottom: lifted by 2 lines of 20
        {"AA\nA", 0, 1, {104, 79, 111, 114}}, // middle: lifted by 20
        {"AA\nA", 0, 7, {104, 59, 111, 94}},  // any other value: bottom
        {"AA A", 0, 0, {104, 99, 119, 114}},  // the space moves the pen by 4
    };
    for (const Case& c : cases) {
        Box box = drawnBox(font, 100.0f, 100.0f, c.text, c.halign, c.valign, 0, 0, 256, 192);
        EXPECT_EQ(box.left, c.expected.left) << c.text << " " << c.halign << c.valign;
        EXPECT_EQ(box.top, c.expected.top) << c.text << " " << c.halign << c.valign;
        EXPECT_EQ(box.right, c.expected.right) << c.text << " " << c.halign << c.valign;
        EXPECT_EQ(box.bottom, c.expected.bottom) << c.text << " " << c.halign << c.valign;
    }

    // Right alignment per line: both lines end at x.
    Box second = drawnBox(font, 100.0f, 100.0f, "AA\nA", 2, 0, 0, 115, 256, 192);
    EXPECT_EQ(second.left, 100 - 4 + 4);
    EXPECT_EQ(second.right, 100 - 4 + 7);

    // The font's own alignment for the short form.
    font.setAlign(2, 0);
    Box own = drawnBox(font, 100.0f, 100.0f, "AA", 0, 0, 0, 0, 256, 192);
    amb::test::clearWindow(0.0f, 0.0f, 0.0f, 1.0f);
    font.draw(100.0f, 100.0f, "AA");
    Box shortForm = litBox(0, 0, 256, 192);
    EXPECT_EQ(shortForm.left, 96);
    EXPECT_EQ(own.left, 104);
    font.setHalign(0);
    font.setValign(2);
    amb::test::clearWindow(0.0f, 0.0f, 0.0f, 1.0f);
    font.draw(100.0f, 100.0f, "A");
    EXPECT_EQ(litBox(0, 0, 256, 192).top, 79);
}

// FreeType's own advance of a character at a pixel size, for comparison.
int freeTypeAdvance(char c, int pixelSize)
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int advance = -1;
    if (FT_Init_FreeType(&library) == 0) {
        if (FT_New_Face(library, DEJAVU.c_str(), 0, &face) == 0) {
            if (FT_Set_Pixel_Sizes(face, 0, pixelSize) == 0 && FT_Load_Char(face, c, FT_LOAD_RENDER) == 0)
                advance = static_cast<int>(face->glyph->metrics.horiAdvance / 64);
            FT_Done_Face(face);
        }
        FT_Done_FreeType(library);
    }
    return advance;
}

TEST_F(FontTest, DejaVuGlyphsLandAtTheirAdvances)
{
    testing::internal::CaptureStdout();
    Font font(DEJAVU, 16, true);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(font.getSpaceLength(), 4); // int(16 x 0.3)
    for (char c : {'I', 'H', 'W', 'i'})
        EXPECT_EQ(font.getLineWidth(std::string(1, c), 0), freeTypeAdvance(c, 16)) << c;
    const int advanceI = font.getLineWidth("I", 0);
    ASSERT_GT(advanceI, 0);

    Box one = drawnBox(font, 50.0f, 60.0f, "I", 0, 0, 0, 0, 256, 192);
    ASSERT_FALSE(one.empty());
    EXPECT_GE(one.bottom - one.top, 9) << "a capital I of a 16-pixel font";
    EXPECT_LT(one.right - one.left, advanceI);

    // The second I lies one advance further; with a char separation, that much further again.
    Box second = drawnBox(font, 50.0f, 60.0f, "II", 0, 0, one.right + 1, 0, 256, 192);
    EXPECT_EQ(second.left, one.left + advanceI);
    EXPECT_EQ(second.top, one.top);
    font.setCharSeparation(5);
    EXPECT_EQ(font.getLineWidth("II", 0), 2 * advanceI + 10);
    second = drawnBox(font, 50.0f, 60.0f, "II", 0, 0, one.right + 1, 0, 256, 192);
    EXPECT_EQ(second.left, one.left + advanceI + 5);
    font.setCharSeparation(0);

    // A space moves by the space length and draws nothing.
    Box afterSpace = drawnBox(font, 50.0f, 60.0f, "I I", 0, 0, one.right + 1, 0, 256, 192);
    EXPECT_EQ(afterSpace.left, one.left + advanceI + 4);
    font.setSpaceLength(11);
    afterSpace = drawnBox(font, 50.0f, 60.0f, "I I", 0, 0, one.right + 1, 0, 256, 192);
    EXPECT_EQ(afterSpace.left, one.left + advanceI + 11);
    EXPECT_TRUE(drawnBox(font, 50.0f, 60.0f, " ", 0, 0, 0, 0, 256, 192).empty());

    // A second line starts at x again, one line separation lower.
    Box lower = drawnBox(font, 50.0f, 60.0f, "I\nI", 0, 0, 0, one.bottom + 1, 256, 192);
    EXPECT_EQ(lower.left, one.left);
    EXPECT_GT(lower.top - one.top, one.bottom - one.top) << "the default separation is the cell height";
    font.setLineSeparation(30);
    lower = drawnBox(font, 50.0f, 60.0f, "I\nI", 0, 0, 0, one.bottom + 1, 256, 192);
    EXPECT_EQ(lower.top, one.top + 30);

    // Right alignment puts the line's end at x.
    Box right = drawnBox(font, 150.0f, 60.0f, "I", 2, 0, 0, 0, 256, 192);
    EXPECT_EQ(right.left, one.left + 100 - advanceI);
}

TEST_F(FontTest, MonochromeRenderingIsOpaqueOrClear)
{
    testing::internal::CaptureStdout();
    Font sharp(DEJAVU, 12, false);
    Font smooth(DEJAVU, 12, true);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(sharp.getLineWidth("W", 0), smooth.getLineWidth("W", 0));

    // The glyphs' alpha lands on the window's red channel: white text over black.
    auto levels = [](const Font& font) {
        amb::test::clearWindow(0.0f, 0.0f, 0.0f, 1.0f);
        font.draw(10.0f, 20.0f, "Wow, &@ sharp?");
        std::vector<unsigned char> pixels(200 * 40 * 4);
        glReadPixels(0, amb::test::WINDOW_HEIGHT - 60, 200, 40, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        int full = 0, partial = 0;
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            if (pixels[i] == 255)
                ++full;
            else if (pixels[i] != 0)
                ++partial;
        }
        return std::pair<int, int>(full, partial);
    };
    const auto [sharpFull, sharpPartial] = levels(sharp);
    EXPECT_GT(sharpFull, 50);
    EXPECT_EQ(sharpPartial, 0);
    const auto [smoothFull, smoothPartial] = levels(smooth);
    EXPECT_GT(smoothPartial, 20);
}

TEST_F(FontTest, FontFilesThatDoNotLoadLeaveAnEmptyFont)
{
    struct Case {
        std::string file;
        int size;
        const char* message;
    };
    const Case cases[] = {{"tests/graphics/data/missing.ttf", 16, "Failed to load font.\n"},
        {std::string(AMB_TEST_DATA) + "/broken.png", 16, "Failed to load font.\n"},
        {DEJAVU, -3, "Pixel size error.\n"}};
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        Font font(c.file, c.size, true);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.message) << c.file;
        EXPECT_EQ(font.getSpaceLength(), 0);
        EXPECT_EQ(font.getLineWidth("Hello", 0), 0);
        font.setCharSeparation(2);
        EXPECT_EQ(font.getLineWidth("Hi", 0), 4);
        EXPECT_TRUE(drawnBox(font, 20.0f, 20.0f, "Hello\nworld", 1, 1, 0, 0, 256, 192).empty()) << c.file;
    }
}

} // namespace
