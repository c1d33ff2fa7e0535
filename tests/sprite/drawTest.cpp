// Sprites drawn for real (Mesa under a display) and read back: each draw
// form puts the expected texel on every screen pixel, with origins, frame
// wrap-around, scale, rotation, mirroring, parts and tint; number strips,
// clears, circles, batches and particles.
#include "graphics/texture.h"
#include "sprite/assetList.h"
#include "sprite/draw.h"
#include "sprite/metaTexture.h"
#include "sprite/partSystem.h"
#include "sprite/partType.h"
#include "sprite/sprites.h"

#include "glTestWindow.h"
#include "spriteTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace {

using amb::test::WINDOW_HEIGHT;
using amb::test::WINDOW_WIDTH;
using spritetest::rgba;

// Each arrow frame is 8 by 4 texels; SetUp lays the two frames side by side in one 16 by 4 sheet,
// frame f starting at column 8 f.
constexpr int frameW = 8;
constexpr int frameH = 4;

// Texel (px, py) of arrow frame f: every texel of both frames differs.
std::uint32_t arrowTexel(int f, int px, int py) { return rgba(10 + 30 * px, 10 + 60 * py, f ? 220 : 90, 255); }

// Only the red channel changes with the digit (10, 34, ... 226, 24 apart), so red within 2 names
// the digit, and green 250 tells any digit pixel from the black background.
std::uint32_t digitTexel(int d) { return rgba(10 + 24 * d, 250, 40, 255); }

class DrawTest : public testing::Test {
protected:
    void SetUp() override
    {
        // SetUp writes both sheets as PNG files into the scratch folder, packs them into one atlas
        // named "draw", and makes sure the arrow got sprite index 1.
        amb::test::resetWindowState();
        amb::Image arrow(2 * frameW, frameH);
        for (int f = 0; f < 2; ++f)
            for (int y = 0; y < frameH; ++y)
                for (int x = 0; x < frameW; ++x)
                    arrow.setpixel(f * frameW + x, y, arrowTexel(f, x, y));
        spritetest::savePng(arrow, dir / "arrow_2.png");
        amb::Image digits(40, 4);
        for (int d = 0; d < 10; ++d)
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x)
                    digits.setpixel(4 * d + x, y, digitTexel(d));
        spritetest::savePng(digits, dir / "digits_10.png");

        amb::TexturePacker packer;
        // The arrow sheet is loaded with the (2, 1) origin that the plain-draw mappings below add
        // back; the digit strip is packed into the same atlas for the number tests.
        packer << amb::SpriteLoader(dir / "arrow_2.png", 2, 1, 0) << amb::SpriteLoader(dir / "digits_10.png", 0, 0, 1);
        // An ASSERT in SetUp ends the test at once, so no draw runs against an atlas that failed
        // to pack.
        ASSERT_TRUE(packer.build(2048));
        // TearDown's metatextureClear removes this atlas again, so each test starts with only
        // "draw" registered.
        amb::metatextureAdd("draw", new amb::MetaTexture(packer));
        arrowIndex = amb::spriteIndex("arrow");
        // Index 0 is the frameless placeholder every atlas starts with (see the MetaTextureData
        // tests), so the first packed sheet is 1.
        ASSERT_EQ(arrowIndex, 1);
        // White current colour, so draws give the plain texels; tests that tint put white back
        // themselves.
        glColor4f(1, 1, 1, 1);
    }
    void TearDown() override { amb::metatextureClear(); }

    // Draws, reads back, and compares every screen pixel whose centre maps
    // (through `toFrame`, screen to frame pixels) clearly inside or outside
    // the frame. `tint` scales the texel's channels.
    void expectDrawn(const char* what, const std::function<void()>& draw,
        const std::function<void(float, float, float&, float&)>& toFrame, int frame, float x0 = 0, float y0 = 0,
        float x1 = frameW, float y1 = frameH, const float (&tint)[3] = {1, 1, 1})
    {
        SCOPED_TRACE(what);
        // Cleared to opaque black, which is what every pixel outside the frame must still show.
        amb::test::clearWindow(0, 0, 0, 1);
        draw();
        window.read();
        int inside = 0, mismatches = 0;
        for (int y = 0; y < WINDOW_HEIGHT; ++y)
            for (int x = 0; x < WINDOW_WIDTH; ++x) {
                float fx, fy;
                // Pixel centres are mapped, so screen pixel x covers X = x + 0.5; for a plain draw
                // at 40 with origin 2, pixel 38 maps to fx 0.5, texel 0.
                toFrame(x + 0.5f, y + 0.5f, fx, fy);
                // Pixels whose centre falls within 0.05 of a whole texel line in either axis are
                // skipped, because the texel or the quad edge they take may go either way; the
                // plain mappings land on .5 and skip none.
                const bool nearEdge = std::fabs(fx - std::round(fx)) < 0.05f || std::fabs(fy - std::round(fy)) < 0.05f;
                if (nearEdge)
                    continue;
                const unsigned char* p = window.at(x, y);
                std::uint32_t expected = 0;
                // Bounds are strict and default to the whole frame (0..8 by 0..4); the part test
                // narrows them to the texels it shows, and everything else must stay black.
                if (fx > x0 && fx < x1 && fy > y0 && fy < y1) {
                    ++inside;
                    // Truncation picks the texel: fx 2.5 reads column 2.
                    expected = arrowTexel(frame, static_cast<int>(fx), static_cast<int>(fy));
                }
                // Red is the low byte of the packed value and p[0] of the read-back, as in
                // makeColorRgb below; alpha is not compared.
                const int want[3] = {static_cast<int>(std::lround((expected & 255) * tint[0])),
                    static_cast<int>(std::lround(((expected >> 8) & 255) * tint[1])),
                    static_cast<int>(std::lround(((expected >> 16) & 255) * tint[2]))};
                // A difference of up to 2 per channel is accepted as rounding in blending and
                // tinting.
                if (std::abs(p[0] - want[0]) > 2 || std::abs(p[1] - want[1]) > 2 || std::abs(p[2] - want[2]) > 2) {
                    // Only the first five mismatches are printed; the count keeps growing so the
                    // final check still fails on all of them.
                    if (++mismatches <= 5)
                        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int(p[0]) << "," << int(p[1]) << ","
                                      << int(p[2]) << ", expected " << want[0] << "," << want[1] << "," << want[2]
                                      << " (frame texel " << fx << ", " << fy << ")";
                }
            }
        // At least half of the region's texel area must have been checked inside it: 16 pixels for
        // a whole 8 by 4 frame, 3 for the 3 by 2 part. This keeps a mapping that places everything
        // outside from passing on a black screen.
        EXPECT_GE(inside, static_cast<int>((x1 - x0) * (y1 - y0)) / 2);
        EXPECT_EQ(mismatches, 0);
    }

    // Temporary folder that holds the PNG sheets written by SetUp and by the tests.
    spritetest::ScratchDir dir;
    // Read-back of the window; at(x, y) gives the RGBA bytes of pixel (x, y).
    amb::test::WindowPixels window;
    int arrowIndex = 0;
};

TEST_F(DrawTest, PlainDrawHonoursTheOriginAndWrapsFrames)
{
    const int a = arrowIndex;
    // Origin (2, 1): frame texel (fx, fy) lands at (x - 2 + fx, y - 1 + fy).
    auto plain = [](float X, float Y, float& fx, float& fy) {
        // Drawn at (40, 50) with origin (2, 1), the frame's top-left sits at (38, 49), so X 38.5
        // gives fx 0.5.
        fx = X - 40 + 2;
        fy = Y - 50 + 1;
    };
    expectDrawn(
        "frame 0", [&] { amb::drawSprite(a, 0, 40, 50); }, plain, 0);
    // With two frames, frame 3 is 3 mod 2 = 1.
    expectDrawn(
        "frame 3 wraps to 1", [&] { amb::drawSprite("arrow", 3, 40, 50); }, plain, 1);
    // The unsigned argument 4294967295 is odd, so it also lands on frame 1 and not past the end.
    expectDrawn(
        "frame 0xFFFFFFFF wraps to 1", [&] { amb::drawSprite(a, 0xFFFFFFFFu, 40, 50); }, plain, 1);

    // Origin (4, 2): the frame origins move by the truncated old - new, so
    // from (2, 1) they become (0, 0).
    amb::spriteSetOffset(a, amb::Sprite::Center, amb::Sprite::Middle);
    expectDrawn(
        "centred origin", [&] { amb::drawSprite(a, 0, 40, 50); },
        [](float X, float Y, float& fx, float& fy) {
            // The mapping follows the frame origins, now 0, so the frame's top-left sits on the
            // draw point itself rather than at (36, 48).
            fx = X - 40;
            fy = Y - 50;
        },
        0);
}

TEST_F(DrawTest, ScaledRotatedAndExtended)
{
    const int a = arrowIndex;
    expectDrawn(
        "scaled 2 by 3", [&] { amb::drawSpriteScaled(a, 0, 40, 50, 2.0, 3.0); },
        [](float X, float Y, float& fx, float& fy) {
            // Screen distance from the draw point is divided by the scale and the origin added
            // back: the frame spans X 36..52 and Y 47..59.
            fx = (X - 40) / 2 + 2;
            fy = (Y - 50) / 3 + 1;
        },
        0);
    expectDrawn(
        "negative scale mirrors", [&] { amb::drawSpriteScaled(a, 1, 40, 50, -1.0, 1.0); },
        [](float X, float Y, float& fx, float& fy) {
            // A scale of -1 in x puts fx 0 at X 42 and fx 8 at X 34, so the frame grows leftwards
            // about the origin.
            fx = 2 - (X - 40);
            fy = Y - 50 + 1;
        },
        1);
    // 90 degrees: the sprite's x axis points straight up the screen.
    expectDrawn(
        "rotated 90", [&] { amb::drawSpriteRotated(a, 0, 60, 60, 90.0); },
        [](float X, float Y, float& fx, float& fy) {
            // With y down, fx 0 is at Y 62 and fx 8 at Y 54, and the frame's rows run across X
            // 59..63.
            fy = X - 60 + 1;
            fx = 2 - (Y - 60);
        },
        0);
    expectDrawn(
        "ext 2x at 90", [&] { amb::drawSpriteExt("arrow", 1, 60, 60, 2.0, 2.0, 90.0); },
        [](float X, float Y, float& fx, float& fy) {
            // Same turn with each texel 2 pixels: X 58..66, Y from 64 up to 48.
            fy = (X - 60) / 2 + 1;
            fx = 2 - (Y - 60) / 2;
        },
        1);
    expectDrawn(
        "ext 3 by 1, no angle", [&] { amb::drawSpriteExt(a, 0, 30, 30, 3.0, 1.0, 0.0); },
        [](float X, float Y, float& fx, float& fy) {
            // The x scale 3 alone stretches the frame to X 24..48 and leaves rows 1 pixel high.
            fx = (X - 30) / 3 + 2;
            fy = Y - 30 + 1;
        },
        0);
    expectDrawn(
        "rotated 180", [&] { amb::drawSpriteRotated(a, 1, 60, 60, 180.0); },
        [](float X, float Y, float& fx, float& fy) {
            // Both axes flip: fx 0 at X 62, fy 0 at Y 61, so the frame covers X 54..62 and Y
            // 57..61.
            fx = 2 - (X - 60);
            fy = 1 - (Y - 60);
        },
        1);
}

TEST_F(DrawTest, MirroredAndPartialDraws)
{
    const int a = arrowIndex;
    // Mirrored within the same box (origin 2, 1, no crop).
    expectDrawn(
        "reversed horizontally", [&] { amb::drawSpriteReversed(a, 0, 40, 50, true, false); },
        [](float X, float Y, float& fx, float& fy) {
            // X 38.5 maps to fx 7.5, so the leftmost screen column shows texel column 7.
            fx = frameW - (X - 38);
            fy = Y - 49;
        },
        0);
    expectDrawn(
        "reversed vertically", [&] { amb::drawSpriteReversed(a, 1, 40, 50, false, true); },
        [](float X, float Y, float& fx, float& fy) {
            fx = X - 38;
            // Y 49.5 maps to fy 3.5, so the top screen row shows texel row 3.
            fy = frameH - (Y - 49);
        },
        1);
    expectDrawn(
        "rotated 0 with the horizontal flag",
        [&] { amb::metatextureGet()->drawRotated(a, 0, 40, 50, 0.0f, true, false); },
        [](float X, float Y, float& fx, float& fy) {
            // At angle 0 the flag through the MetaTexture's own drawRotated must give exactly the
            // horizontally reversed draw above.
            fx = frameW - (X - 38);
            fy = Y - 49;
        },
        0);
    // Texels (2..4, 1..2) drawn at the frame's own top-left corner.
    expectDrawn(
        "part", [&] { amb::drawSpritePart(a, 0, 2.0, 1.0, 3.9, 2.0, 40, 50); },
        [](float X, float Y, float& fx, float& fy) {
            // Pixel X 38.5 maps to fx 2.5; the checked region stops at fx 5, so anything drawn for
            // the 3.9 wide part past three whole columns would fail as non-black.
            fx = X - 38 + 2;
            fy = Y - 49 + 1;
        },
        0, 2, 1, 5, 3);
}

TEST_F(DrawTest, CurrentColourTintsAndAlphaStays)
{
    // Alpha is set first so the tint check below sees full opacity.
    amb::drawSetAlpha(1.0f);
    amb::drawSetColor(0x0080FFu); // red 255, green 128, blue 0
    EXPECT_EQ(amb::drawGetColor(), 0x0080FF);
    EXPECT_FLOAT_EQ(amb::drawGetAlpha(), 1.0f);
    // Each channel of the texel is scaled by its tint: texel (0, 0) of frame 0, red 10, green 10,
    // blue 90, is expected as 10, 5 and 0.
    const float tint[3] = {1.0f, 128 / 255.0f, 0.0f};
    expectDrawn(
        "tinted", [&] { amb::drawSprite(arrowIndex, 0, 40, 50); },
        [](float X, float Y, float& fx, float& fy) {
            fx = X - 38;
            fy = Y - 49;
        },
        0, 0, 0, frameW, frameH, tint);
    // A later alpha change leaves the colour as it was, and the reverse holds just above.
    amb::drawSetAlpha(0.5f);
    EXPECT_EQ(amb::drawGetColor(), 0x0080FF);
    EXPECT_FLOAT_EQ(amb::drawGetAlpha(), 0.5f);
    // drawSetColor tints later draws, so the current colour goes back to white before the next
    // test.
    glColor4f(1, 1, 1, 1);
}

TEST_F(DrawTest, NumbersOneFramePerDigit)
{
    // Returns the digit whose red matches within 2 on a bright green pixel, or -1 on background.
    auto digitAt = [&](int x, int y) {
        const unsigned char* p = window.at(x, y);
        for (int d = 0; d < 10; ++d) {
            const std::uint32_t t = digitTexel(d);
            if (std::abs(p[0] - int(t & 255)) <= 2 && p[1] > 240)
                return d;
        }
        return -1;
    };
    // Step = int(width 4 + spacing 1) = 5; left-aligned from x rightward.
    amb::test::clearWindow(0, 0, 0, 1);
    // Value 7 padded with zeros to three digits gives "007" at x 10, 15 and 20; each check reads
    // one pixel in from a digit's left edge.
    amb::drawSpriteNumber("digits", 7, 10, 100, 1, true, 3, 0);
    window.read();
    EXPECT_EQ(digitAt(11, 101), 0);
    EXPECT_EQ(digitAt(16, 101), 0);
    EXPECT_EQ(digitAt(21, 101), 7);
    // Nothing is drawn past the padded width.
    EXPECT_EQ(digitAt(26, 101), -1);

    // Right-aligned: the last digit starts at x - (step - spacing + 1) = x - 5.
    amb::test::clearWindow(0, 0, 0, 1);
    // The digits of 305 run leftwards from x 60: "5" at 55..58, "0" at 50, "3" at 45, and nothing
    // at 40.
    amb::drawSpriteNumber("digits", 305, 60, 100, 1, false, 0, 0);
    window.read();
    EXPECT_EQ(digitAt(56, 101), 5);
    EXPECT_EQ(digitAt(51, 101), 0);
    EXPECT_EQ(digitAt(46, 101), 3);
    EXPECT_EQ(digitAt(41, 101), -1);

    amb::test::clearWindow(0, 0, 0, 1);
    // Zero with no minimum digit count draws no digit at all, so row 101 keeps green 0 across the
    // whole window.
    amb::drawSpriteNumber("digits", 0, 60, 100, 1, true, 0, 0);
    window.read();
    for (int x = 0; x < WINDOW_WIDTH; ++x)
        EXPECT_EQ(window.at(x, 101)[1], 0) << x;
}

TEST_F(DrawTest, BatchWithRenderAutoOff)
{
    // With automatic rendering off, the caller binds the atlas and opens the quad list, and each
    // drawSprite only adds its vertices.
    amb::spritesRenderAuto(false);
    amb::test::clearWindow(0, 0, 0, 1);
    amb::metatextureBind("draw");
    glBegin(GL_QUADS);
    amb::drawSprite(arrowIndex, 0, 20, 20);
    amb::drawSprite(arrowIndex, 1, 60, 20);
    glEnd();
    amb::metatextureUnbind();
    window.read();
    // Texel (3, 2) differs between the frames in blue (90 against 220), so the two checks tell the
    // frames apart.
    const std::uint32_t a = arrowTexel(0, 3, 2), b = arrowTexel(1, 3, 2);
    // Screen pixel = draw point - origin + texel: (20 - 2 + 3, 20 - 1 + 2) = (21, 21).
    EXPECT_EQ(window.at(20 - 2 + 3, 20 - 1 + 2)[2], (a >> 16) & 255);
    EXPECT_EQ(window.at(60 - 2 + 3, 20 - 1 + 2)[2], (b >> 16) & 255);

    // Back in render-auto mode the next draw binds the atlas again.
    amb::spritesRenderAuto(true);
    amb::test::clearWindow(0, 0, 0, 1);
    amb::drawSprite(arrowIndex, 0, 20, 20);
    window.read();
    EXPECT_EQ(window.at(20 - 2 + 3, 20 - 1 + 2)[0], a & 255);
    EXPECT_EQ(window.at(20 - 2 + 3, 20 - 1 + 2)[2], (a >> 16) & 255);
}

// Inside a SpriteBatch the same draws give the same pixels: runs of one atlas share a batch, and
// a tint, another atlas, a texture, a rectangle or a colour read in between close it first.
TEST_F(DrawTest, ABatchDrawsWhatSeparateDrawsDraw)
{
    // A second atlas holding only the digit strip, so switching atlases inside the scene must
    // close the batch.
    amb::TexturePacker packer;
    packer << amb::SpriteLoader(dir / "digits_10.png", 0, 0, 1);
    ASSERT_TRUE(packer.build(2048));
    amb::metatextureAdd("other", new amb::MetaTexture(packer));
    amb::Image picture(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            picture.setpixel(x, y, rgba(200, 40 * x, 40 * y, 255));
    // A plain texture drawn between atlas draws, with texels unlike the arrow's.
    const amb::Texture texture(picture, false);
    // The scene mixes each kind of interruption between atlas runs: a GL colour change, another
    // atlas, a texture, an alpha change and a rectangle.
    const auto scene = [&] {
        amb::metatextureUse("draw");
        amb::drawSprite(arrowIndex, 0, 20, 20);
        amb::drawSpriteScaled(arrowIndex, 1, 40, 20, 2, 2);
        glColor4f(0.5f, 1, 1, 1);
        amb::drawSpriteRotated(arrowIndex, 0, 80, 20, 30);
        glColor4f(1, 1, 1, 1);
        amb::metatextureUse("other");
        amb::drawSprite("digits", 7, 20, 60);
        amb::metatextureUse("draw");
        amb::drawSprite(arrowIndex, 1, 40, 60);
        texture.draw(60, 60);
        amb::drawSprite(arrowIndex, 0, 80, 60);
        amb::drawSetAlpha(0.5f);
        amb::drawSprite(arrowIndex, 1, 20, 100);
        amb::drawSetAlpha(1);
        amb::drawRectangle(40, 100, 50, 110, false);
        amb::drawSprite(arrowIndex, 0, 60, 100);
    };
    const auto drawn = [&](bool batched) {
        amb::test::clearWindow(0, 0, 0, 1);
        if (batched) {
            // The batch exists only inside this block, so it is closed before glGetError and the
            // read-back.
            amb::SpriteBatch batch;
            scene();
        } else {
            scene();
        }
        // Any GL error raised while drawing, batched or not, fails here, with the mode printed.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << batched;
        window.read();
        std::vector<unsigned char> bytes;
        for (int y = 0; y < WINDOW_HEIGHT; ++y)
            for (int x = 0; x < WINDOW_WIDTH; ++x)
                bytes.insert(bytes.end(), window.at(x, y), window.at(x, y) + 4);
        return bytes;
    };
    const std::vector<unsigned char> separate = drawn(false);
    EXPECT_NE(std::count(separate.begin(), separate.end(), 0), static_cast<long>(separate.size()));
    // The batched pixels must be byte-for-byte those of the separate draws.
    EXPECT_TRUE(drawn(true) == separate);
    // The batch is closed with its scope: the atlas is no longer bound.
    EXPECT_FALSE(amb::metatextureFind("draw")->texture().isBound());
}

TEST_F(DrawTest, ClearsAndCircles)
{
    // Texturing off, so the rectangle and circles are filled with the plain current colour.
    glDisable(GL_TEXTURE_2D);
    amb::drawClear(0xFFFFFFu);
    window.read();
    EXPECT_EQ(window.at(5, 5)[0], 255);
    EXPECT_EQ(window.at(5, 5)[2], 255);
    amb::drawClearAlpha(0xFFFFFF, 1.0f); // 255/256 per channel
    window.read();
    EXPECT_EQ(window.at(5, 5)[0], 254);
    // Red is the low byte of a colour: 0x0000FF clears to red 255, green 0.
    amb::drawClear(0x0000FFu);
    window.read();
    EXPECT_EQ(window.at(5, 5)[0], 255);
    EXPECT_EQ(window.at(5, 5)[1], 0);

    // Precision 90: four rim vertices, a diamond; out-of-range values are ignored.
    amb::drawSetCirclePrecision(90);
    // 0.5 and 120 are both refused, so the diamond drawn below still uses 90.
    amb::drawSetCirclePrecision(0.5f);
    amb::drawSetCirclePrecision(120);
    amb::test::clearWindow(0, 0, 0, 1);
    glColor4f(1, 1, 1, 1);
    amb::drawCircle(50, 50, 10, false);
    window.read();
    EXPECT_EQ(window.at(50, 50)[0], 255);
    // (56, 56) is 6 + 6 = 12 from the centre along the diamond's axes, past its radius 10, though
    // only 8.5 away in a straight line.
    EXPECT_EQ(window.at(56, 56)[0], 0);
    amb::drawSetCirclePrecision(10);
    amb::test::clearWindow(0, 0, 0, 1);
    amb::drawCircle(50, 50, 10, false);
    window.read();
    // At precision 10 the rim is close to round: (56, 56) at 8.5 is inside and (58, 58) at 11.3
    // outside.
    EXPECT_EQ(window.at(56, 56)[0], 255);
    EXPECT_EQ(window.at(58, 58)[0], 0);

    amb::test::clearWindow(0, 0, 0, 1);
    // The rectangle spans x 10..20 and y 10..16, so (15, 12) is filled and (21, 12) is not.
    amb::drawRectangle(10, 10, 20, 16, false);
    window.read();
    EXPECT_EQ(window.at(15, 12)[0], 255);
    EXPECT_EQ(window.at(21, 12)[0], 0);
    glEnable(GL_TEXTURE_2D);

    // Red goes in the low byte and blue in the third, and the getters take them back out.
    EXPECT_EQ(amb::makeColorRgb(1, 2, 3), 0x030201);
    EXPECT_EQ(amb::colorGetRed(0x030201), 1);
    EXPECT_EQ(amb::colorGetGreen(0x030201), 2);
    EXPECT_EQ(amb::colorGetBlue(0x030201), 3);
}

TEST_F(DrawTest, ParticlesDrawColouredAndOnlyWhileAlive)
{
    // A 4 by 2 white dot, so the particle shows the gradient colour itself.
    amb::Image dot(4, 2);
    dot.fill(rgba(255, 255, 255, 255));
    spritetest::savePng(dot, dir / "dot.png");
    amb::TexturePacker packer;
    packer << amb::SpriteLoader(dir / "dot.png", 0, 0, 0);
    ASSERT_TRUE(packer.build(2048));

    amb::PartSystem system;
    // The system draws from its own shared atlas rather than the registered ones.
    system.spritesShared() = std::make_shared<amb::MetaTexture>(packer);
    auto type = std::make_shared<amb::PartType>();
    type->setSprite(system.sprites(), "dot", 0);
    // Size 2 doubles the 4 by 2 dot to an 8 by 4 quad.
    type->setSize(2, 2, 0, 0);
    type->setLife(10, 10);
    type->gradient.add(amb::Color(255, 0, 0, 255));
    type->gradient.add(amb::Color(0, 0, 255, 255));
    // One particle at (30, 30); the gradient runs from red at birth to blue.
    system.burst(30, 30, type, 1);

    // Size 2: an 8 by 4 quad centred on (30, 30), red at birth.
    amb::test::clearWindow(0, 0, 0, 1);
    system.draw();
    window.read();
    // The quad covers X 26..34 and Y 28..32: (27, 29) and (33, 31) are inside, while (25, 30) and
    // (30, 33) are just outside.
    EXPECT_EQ(window.at(27, 29)[0], 255);
    EXPECT_EQ(window.at(27, 29)[2], 0);
    EXPECT_EQ(window.at(33, 31)[0], 255);
    EXPECT_EQ(window.at(25, 30)[0], 0);
    EXPECT_EQ(window.at(30, 33)[0], 0);

    // Rotated by 90 degrees the quad stands upright.
    type->setOrientation(90, 90, 0, 0, false);
    system.burst(90, 30, type, 1);
    amb::test::clearWindow(0, 0, 0, 1);
    system.draw();
    window.read();
    EXPECT_GT(window.at(90, 33)[0], 200);
    EXPECT_EQ(window.at(93, 30)[0], 0);

    // Nine and a half steps: life 0.5 is dead and not drawn.
    for (int i = 0; i < 19; ++i)
        system.update(0.5f);
    // Steps of 0.5 are exact in float, so after 19 of them exact equality holds.
    EXPECT_EQ(system.particles()[0].life, 0.5f);
    amb::test::clearWindow(0, 0, 0, 1);
    system.draw();
    window.read();
    EXPECT_EQ(window.at(30, 30)[0], 0);
    glColor4f(1, 1, 1, 1);
}

TEST_F(DrawTest, AtlasFilesAndExtractedSheets)
{
    // A packed atlas saved, loaded back and cut into sheets again.
    amb::Image sheet(2 * 6, 5);
    for (int y = 1; y < 4; ++y)
        for (int x = 2; x < 5; ++x) {
            sheet.setpixel(x, y, rgba(200, 10 * x, 10 * y, 255));
            sheet.setpixel(6 + x - 1, y, rgba(20, 10 * x, 10 * y, 255));
        }
    spritetest::savePng(sheet, dir / "gem_2.png");
    amb::TexturePacker packer;
    // Cropping trims the transparent border, so extraction must put each block back at its place
    // in the cell.
    packer.setCrop(true);
    packer << amb::SpriteLoader(dir / "gem_2.png", 3, 4, 1);
    ASSERT_TRUE(packer.build(2048));
    amb::MetaTexture atlas(packer);
    // Writes the description as atlas.meta next to its picture; the copy below reuses that file.
    ASSERT_TRUE(atlas.save(dir / "atlas"));

    amb::MetaTexture loaded(dir / "atlas");
    // The sheet is sprite 1 after the placeholder.
    EXPECT_EQ(loaded.spriteIndex("gem"), 1);
    EXPECT_EQ(loaded.texture().width(), atlas.texture().width());
    EXPECT_EQ(loaded.texture().pixels(0).size(), atlas.texture().pixels(0).size());

    std::filesystem::create_directories(dir / "out");
    loaded.extractSprites(dir / "out");
    const amb::Image back(dir / "out/gem_2.png");
    ASSERT_EQ(back.width(), sheet.width());
    ASSERT_EQ(back.height(), sheet.height());
    // Pixel for pixel, so the blank border and the one-column shift of frame 1 must both come
    // back.
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            EXPECT_EQ(back.getpixel(x, y), sheet.getpixel(x, y)) << x << ", " << y;

    // A refused description leaves the atlas as it was.
    std::ofstream(dir / "bad.meta") << "METABIN truncated";
    amb::Image(4, 4).save(dir / "bad.png", "png");
    // The truncated description is refused; the checks below show the atlas loaded before is
    // untouched.
    EXPECT_FALSE(loaded.load(dir / "bad"));
    EXPECT_EQ(loaded.spriteIndex("gem"), 1);
    EXPECT_EQ(loaded.texture().width(), atlas.texture().width());

    // A description without its picture is refused too; failed writes are reported.
    std::filesystem::copy_file(dir / "atlas.meta", dir / "nopicture.meta");
    // atlas.meta is valid, but no nopicture picture exists, so the load fails and the texture
    // keeps its width.
    EXPECT_FALSE(loaded.load(dir / "nopicture"));
    EXPECT_EQ(loaded.texture().width(), atlas.texture().width());
    EXPECT_FALSE(atlas.save(dir / "no/such/folder/atlas"));
    // The description alone, through the base class's save, also reports the missing folder.
    EXPECT_FALSE(atlas.MetaTextureData::save(dir / "no/such/folder/atlas.meta"));

    // Names read from a ".meta" file never lead out of the extraction folder.
    amb::TexturePacker named;
    // Two sheets are given names that would lead outside the folder, one relative and one
    // absolute, plus one under the file's own name.
    named << amb::SpriteLoader(dir / "gem_2.png", "../escape", 0, 0, 0)
          << amb::SpriteLoader(dir / "gem_2.png", "/tmp/abs", 0, 0, 0) << amb::SpriteLoader(dir / "gem_2.png", 0, 0, 0);
    ASSERT_TRUE(named.build(2048));
    ASSERT_TRUE(amb::MetaTexture(named).save(dir / "named"));
    amb::MetaTexture fromFile(dir / "named");
    // The placeholder and three sheets.
    ASSERT_EQ(fromFile.spriteCount(), 4);
    std::filesystem::create_directories(dir / "out2");
    testing::internal::CaptureStderr();
    fromFile.extractSprites(dir / "out2");
    const std::string said = testing::internal::GetCapturedStderr();
    // Each refused name is written to stderr.
    EXPECT_NE(said.find("../escape"), std::string::npos) << said;
    EXPECT_NE(said.find("/tmp/abs"), std::string::npos) << said;
    EXPECT_FALSE(std::filesystem::exists(dir / "escape_2.png"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/abs_2.png"));
    EXPECT_TRUE(std::filesystem::exists(dir / "out2/gem_2.png"));
    // Only the sheet with an ordinary name is written: the folder holds exactly one file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "out2"), {}), 1);

    // An atlas from a packer whose build failed: only the placeholder, the empty texture.
    amb::TexturePacker unbuilt;
    // Nothing was built, yet the atlas still gets the placeholder sprite.
    amb::MetaTexture empty(unbuilt);
    EXPECT_EQ(empty.spriteCount(), 1);
    EXPECT_TRUE(empty.texture().empty());
}

} // namespace

namespace {

TEST(AssetListDraw, ListLoadsIntoRegisteredAtlasesThatDraw)
{
    amb::test::resetWindowState();
    amb::test::WindowPixels window;
    spritetest::ScratchDir dir;
    amb::Image arrow(2 * frameW, frameH);
    for (int f = 0; f < 2; ++f)
        for (int y = 0; y < frameH; ++y)
            for (int x = 0; x < frameW; ++x)
                arrow.setpixel(f * frameW + x, y, arrowTexel(f, x, y));
    // The same arrow sheet as in the fixture, here read through an asset list.
    spritetest::savePng(arrow, dir / "art/arrow_2.png");
    // A 6 by 6 sheet whose visible part is a 2 by 2 block at (1, 3).
    amb::Image dot(6, 6);
    for (int y = 3; y < 5; ++y)
        for (int x = 1; x < 3; ++x)
            dot.setpixel(x, y, rgba(250, 250, 0, 255));
    spritetest::savePng(dot, dir / "art/fx/dot.png");
    // Two atlases: "ui" without cropping, whose arrow has origin (2, 1), and "fx", with margin 2,
    // taking every file of the fx folder with a centred origin.
    std::ofstream(dir / "art/assets.xml") << R"(<metatexture name="ui" crop="0">
  <sprite name="arrow" file="arrow_2.png" offset="2 1"/>
</metatexture>
<metatexture name="fx" margin="2">
  <folder path="fx" offset="center"/>
</metatexture>
)";
    ASSERT_TRUE(amb::assetsLoadSprites(dir / "art/assets.xml"));
    // After loading, the list's first atlas is the current one.
    EXPECT_EQ(amb::metatextureGet(), amb::metatextureFind("ui"));
    // The sheet's two frames are found as in the fixture.
    EXPECT_EQ(amb::spriteGetNumber("arrow"), 2);

    amb::test::clearWindow(0, 0, 0, 1);
    amb::drawSprite("arrow", 1, 40, 50);
    window.read();
    for (int fy = 0; fy < frameH; ++fy)
        for (int fx = 0; fx < frameW; ++fx) {
            // Origin (2, 1) from the offset attribute: frame texel (fx, fy) lands on (40 - 2 + fx,
            // 50 - 1 + fy).
            const unsigned char* p = window.at(38 + fx, 49 + fy);
            const std::uint32_t t = arrowTexel(1, fx, fy);
            EXPECT_EQ(p[0], t & 255) << fx << ", " << fy;
            EXPECT_EQ(p[1], (t >> 8) & 255) << fx << ", " << fy;
        }

    // Cropped with a margin, the origin still is the centre of the 6 by 6
    // cell: the block lands at (x - 3 + 1, y - 3 + 3).
    amb::metatextureUse("fx");
    // Half of the 6-pixel cell width, regardless of the crop and the margin.
    EXPECT_EQ(amb::spriteGetXOffset("dot"), 3);
    amb::test::clearWindow(0, 0, 0, 1);
    amb::drawSprite("dot", 0, 20, 20);
    window.read();
    for (int y = 16; y < 24; ++y)
        for (int x = 16; x < 24; ++x) {
            // Block columns 20 - 3 + 1 = 18 and 19, rows 20 - 3 + 3 = 20 and 21; all else must be
            // black.
            const bool block = x >= 18 && x < 20 && y >= 20 && y < 22;
            EXPECT_EQ(window.at(x, y)[0], block ? 250 : 0) << x << ", " << y;
        }

    try {
        // Loading the same list again finds "ui" already registered and throws.
        amb::assetsLoadSprites(dir / "art/assets.xml");
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Metatexture ui already exists.");
    }
    // This test has no fixture TearDown, so it clears the atlases it registered.
    amb::metatextureClear();
}

} // namespace
