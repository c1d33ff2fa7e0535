// Textures on the real driver: the video memory count, uploads and read-back, mipmap depth,
// binding, filtering, pictures that do not load, and quads drawn where and as they should be.
#include "glTestWindow.h"

#include "graphics/glExtensions.h"
#include "graphics/texture.h"
#include "image/image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using amb::Image;
using amb::Texture;
using amb::test::imagePixel;
using amb::test::Rgba;
using amb::test::windowPixel;

// Red sits in the low byte and alpha in the high byte. Drawn to the window, RED reads back as
// (255, 0, 0, 255).
constexpr std::uint32_t RED = 0xFF0000FF;
constexpr std::uint32_t GREEN = 0xFF00FF00;
constexpr std::uint32_t BLUE = 0xFFFF0000;
constexpr std::uint32_t WHITE = 0xFFFFFFFF;

// 8 by 4: left half red on the top two rows, green below; right half blue on top, white below.
Image quadrants()
{
    Image image(8, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            image.setpixel(x, y, x < 4 ? (y < 2 ? RED : GREEN) : (y < 2 ? BLUE : WHITE));
    return image;
}

// The fixture adds nothing to WindowTest. It gives these tests their own name.
class TextureTest : public amb::test::WindowTest {};

// This reads the texture bound to GL_TEXTURE_2D on the active unit only.
GLint boundTexture()
{
    GLint name = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    return name;
}

// It binds the texture, reads one parameter and then binds 0, whatever was bound before. That is
// why tests that call it afterwards expect boundTexture() to be 0.
GLint texParameter(const Texture& texture, GLenum parameter)
{
    glBindTexture(GL_TEXTURE_2D, texture.glTex());
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, parameter, &value);
    glBindTexture(GL_TEXTURE_2D, 0);
    return value;
}

TEST_F(TextureTest, VideoMemoryCountFollowsCreationResizingAndDestruction)
{
    const int before = Texture::globalVramUsage();
    {
        // 256 * 128 texels at 4 bytes each gives 131072.
        Texture texture(256, 128);
        EXPECT_FALSE(texture.empty());
        EXPECT_EQ(texture.width(), 256);
        EXPECT_EQ(texture.height(), 128);
        EXPECT_EQ(texture.vramUsage(), 131072);
        EXPECT_EQ(Texture::globalVramUsage(), before + 131072);
        // destroy drops the size to 0 and takes the bytes back out of the global count.
        texture.destroy();
        EXPECT_TRUE(texture.empty());
        EXPECT_EQ(texture.width(), 0);
        EXPECT_EQ(Texture::globalVramUsage(), before);
        texture.destroy(); // empty: nothing changes
        EXPECT_EQ(Texture::globalVramUsage(), before);
    }
    {
        Texture texture(64, 64);
        const GLuint name = texture.glTex();
        // The storage shrinks from 64 * 64 * 4 = 16384 bytes to 32 * 32 * 4 = 4096, and the GL
        // name stays the same.
        texture.create(32, 32);
        EXPECT_EQ(texture.glTex(), name) << "re-creating keeps the GL name";
        EXPECT_EQ(Texture::globalVramUsage(), before + 4096);

        // A picture of a different size resizes the texture: 100 * 50 * 4 = 20000 bytes.
        texture.setPixels(Image(100, 50), false);
        EXPECT_EQ(texture.width(), 100);
        EXPECT_EQ(texture.height(), 50);
        EXPECT_EQ(Texture::globalVramUsage(), before + 20000);
        EXPECT_EQ(texture.pixels(0).width(), 100);
    }
    // Both textures have gone out of scope, so the count is back to where it started.
    EXPECT_EQ(Texture::globalVramUsage(), before);
    // 7 * 3 * 4 = 84. The count is worked out from the arguments alone, here on an empty texture.
    EXPECT_EQ(Texture().vramUsage(7, 3, true), 84);
}

TEST_F(TextureTest, UploadReadBackAndSubUpload)
{
    const Image source = quadrants();
    // The upload has no mipmaps, so level 0 alone holds the pixels and the read-back must match
    // exactly.
    Texture texture(source, false);
    Image back = texture.pixels(0);
    ASSERT_EQ(back.width(), 8);
    ASSERT_EQ(back.height(), 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(back.getpixel(x, y), source.getpixel(x, y)) << x << "," << y;
    EXPECT_EQ(texture.mipmapLevel(), 0);
    EXPECT_EQ(texture.pixels(1).width(), 0) << "no level 1 without mipmaps";

    Image blue(8, 4);
    blue.fill(BLUE);
    // The picture is the same 8 by 4 as the texture, so every pixel of level 0 turns blue.
    texture.setPixels(blue, true);
    back = texture.pixels(0);
    EXPECT_EQ(back.getpixel(0, 0), BLUE);
    EXPECT_EQ(back.getpixel(7, 3), BLUE);
    EXPECT_FALSE(texture.isBound()) << "temporary binding ends with the operation";
    EXPECT_EQ(boundTexture(), 0);

    // An empty texture gets a GL name of its own rather than writing into texture 0.
    Texture empty;
    empty.setPixels(source, true);
    EXPECT_FALSE(empty.empty());
    // (4, 0) lies in the top right quadrant, which is blue.
    EXPECT_EQ(empty.pixels(0).getpixel(4, 0), BLUE);
}

TEST_F(TextureTest, MipmapDepthAndLevels)
{
    Image image(256, 256);
    image.fill(GREEN);
    Texture texture(image, true);
    // 256 is 2^8, so the levels run from 0 to 8 and the deepest one is reported.
    EXPECT_EQ(texture.mipmapLevel(), 8);
    // A texture built with mipmaps gets trilinear minification and linear magnification.
    EXPECT_EQ(texParameter(texture, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(texParameter(texture, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    Image level8 = texture.pixels(8);
    ASSERT_EQ(level8.width(), 1);
    ASSERT_EQ(level8.height(), 1);
    EXPECT_EQ(level8.getpixel(0, 0), GREEN);
    // Level 3 is 256 >> 3 = 32 wide, and the one-colour picture stays green all the way down.
    Image level3 = texture.pixels(3);
    EXPECT_EQ(level3.width(), 32);
    EXPECT_EQ(level3.getpixel(31, 31), GREEN);
    // A level beyond the deepest comes back as an empty image of size 0.
    EXPECT_EQ(texture.pixels(9).width(), 0);
    EXPECT_EQ(texture.pixels(9).size(), 0u);

    // A long side makes deeper levels than the short one: those keep one row, as the driver does.
    Texture wide(Image(256, 64), true);
    // The 256 side sets the depth at 8. At level 7 the width is 256 >> 7 = 2, and the height,
    // which would be 64 >> 7 = 0, stays at 1.
    EXPECT_EQ(wide.mipmapLevel(), 8);
    Image deep = wide.pixels(7);
    EXPECT_EQ(deep.width(), 2);
    EXPECT_EQ(deep.height(), 1);

    // Re-created without mipmaps: only level 0 remains.
    texture.create(image, false);
    EXPECT_EQ(texture.mipmapLevel(), 0);
    EXPECT_EQ(texture.pixels(1).width(), 0);
    EXPECT_EQ(texture.pixels(0).width(), 256);
}

TEST_F(TextureTest, BindingOnceAndUnbindingOnlyWhatIsBound)
{
    Texture a(4, 4), b(4, 4);
    a.bind(0);
    EXPECT_TRUE(a.isBound());
    EXPECT_EQ(boundTexture(), static_cast<GLint>(a.glTex()));
    // This binds b directly in GL, behind Texture's back. a still counts itself as bound, so its
    // next bind(0) does not bind again, and b stays bound.
    glBindTexture(GL_TEXTURE_2D, b.glTex());
    a.bind(0); // already bound: no second bind
    EXPECT_EQ(boundTexture(), static_cast<GLint>(b.glTex()));
    // Binding a again brings GL back in line with what a believes.
    glBindTexture(GL_TEXTURE_2D, a.glTex());

    // b does not count itself as bound, so its unbind leaves a's binding alone.
    b.unbind(); // not bound: nothing
    EXPECT_EQ(boundTexture(), static_cast<GLint>(a.glTex()));
    a.unbind();
    EXPECT_FALSE(a.isBound());
    EXPECT_EQ(boundTexture(), 0);

    ASSERT_TRUE(Texture::useMultitexturing());
    // bind(2) leaves unit 2 active with a bound there. unbind then releases unit 2 and makes unit
    // 0 active again.
    a.bind(2);
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, GL_TEXTURE2);
    EXPECT_EQ(boundTexture(), static_cast<GLint>(a.glTex()));
    a.unbind();
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, GL_TEXTURE0);
    // Switching to unit 2 only to read its binding, then back to unit 0 for the tests that follow.
    amb::glActiveTextureARB(GL_TEXTURE2);
    EXPECT_EQ(boundTexture(), 0) << "unit 2 released";
    amb::glActiveTextureARB(GL_TEXTURE0);
}

TEST_F(TextureTest, FilteringTable)
{
    // This is indexed by the Filter value, so values 0 to 5 must map in this order.
    const GLint expected[] = {GL_NEAREST, GL_LINEAR, GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST_MIPMAP_LINEAR,
        GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_LINEAR};
    Texture texture(8, 8);
    for (int f = 0; f < 6; ++f) {
        texture.setMinFiltering(static_cast<Texture::Filter>(f));
        EXPECT_EQ(texParameter(texture, GL_TEXTURE_MIN_FILTER), expected[f]) << f;
    }
    // The arguments are minification first and magnification second, as the two checks below show.
    texture.setFiltering(Texture::Linear, Texture::Nearest);
    EXPECT_EQ(texParameter(texture, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(texParameter(texture, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    texture.setMagFiltering(Texture::Linear);
    EXPECT_EQ(texParameter(texture, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    // None of the filter setters leaves the texture bound.
    EXPECT_EQ(boundTexture(), 0);

    const float maxAnisotropy = Texture::anisotropyMaxValue();
    ASSERT_TRUE(amb::Extension::get().supported(amb::Extension::AnisotropicFilter));
    EXPECT_GE(maxAnisotropy, 2.0f);
    // 2 is within the maximum checked just above, so the value read back should be exactly 2.
    texture.anisotropySet(2.0f);
    glBindTexture(GL_TEXTURE_2D, texture.glTex());
    GLfloat anisotropy = 0.0f;
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, &anisotropy);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(anisotropy, 2.0f);
}

TEST_F(TextureTest, DrawPutsRowZeroOnTopAtThePosition)
{
    // The 8 by 4 picture drawn at (10, 20) covers x 10 to 17 and y 20 to 23, with its row 0 at y
    // 20.
    Texture texture(quadrants(), false);
    texture.draw(10.0f, 20.0f);
    const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
    const Rgba black{0, 0, 0, 255};
    EXPECT_EQ(windowPixel(10, 20), red);
    EXPECT_EQ(windowPixel(13, 21), red);
    EXPECT_EQ(windowPixel(10, 22), green);
    EXPECT_EQ(windowPixel(14, 20), blue);
    EXPECT_EQ(windowPixel(17, 23), white);
    // Each of these four pixels lies one step outside an edge of the drawn area.
    EXPECT_EQ(windowPixel(9, 20), black);
    EXPECT_EQ(windowPixel(18, 20), black);
    EXPECT_EQ(windowPixel(10, 19), black);
    EXPECT_EQ(windowPixel(10, 24), black);
    EXPECT_EQ(boundTexture(), 0) << "draw binds for itself only";

    // The current colour tints, blending mixes with what is there.
    glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
    // The current colour multiplies the texels. White at (107, 103) becomes red, and blue at (104,
    // 100) becomes black because its red channel is 0.
    texture.draw(100.0f, 100.0f);
    EXPECT_EQ(windowPixel(107, 103), red);
    EXPECT_EQ(windowPixel(104, 100), black);
    glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
    // Half-alpha white over the red from the previous draw. Red stays 255, and green and blue come
    // out at 0.5 * 255 + 0.5 * 0, which is about 128.
    texture.draw(100.0f, 100.0f);
    const Rgba mixed = windowPixel(107, 102); // half white over the red-tinted white
    EXPECT_EQ(mixed.r, 255);
    EXPECT_NEAR(mixed.g, 128, 1);
    EXPECT_NEAR(mixed.b, 128, 1);

    // Drawn while bound, it stays bound.
    texture.bind(0);
    // The texture was bound before the draw, so the draw leaves it bound instead of binding 0.
    texture.draw(40.0f, 40.0f);
    EXPECT_EQ(boundTexture(), static_cast<GLint>(texture.glTex()));
    texture.unbind();
}

TEST_F(TextureTest, PictureFilesThatLoadAndThatDoNot)
{
    // The picture is written out and loaded back, so the checks go through the real loader.
    const std::string path = ::testing::TempDir() + "ambrel_texture_test.png";
    ASSERT_TRUE(quadrants().save(path, "png"));
    Texture loaded(path, false);
    EXPECT_EQ(loaded.width(), 8);
    EXPECT_EQ(loaded.pixels(0).getpixel(7, 3), WHITE);
    std::remove(path.c_str());

    const int before = Texture::globalVramUsage();
    // Two cases: a path that does not exist and a file under the test data directory named
    // broken.png.
    for (const std::string& file :
        {std::string("tests/graphics/data/missing.png"), std::string(AMB_TEST_DATA) + "/broken.png"}) {
        // The error text is captured, so the test can check that it names the file that failed.
        testing::internal::CaptureStderr();
        Texture texture(file, false);
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_NE(message.find("Failed to load image " + file), std::string::npos) << message;
        EXPECT_EQ(texture.width(), 0);
        EXPECT_EQ(texture.height(), 0);
        // A failed load adds nothing to the video memory count.
        EXPECT_EQ(Texture::globalVramUsage(), before);
        EXPECT_EQ(texture.pixels(0).size(), 0u);
        texture.draw(0.0f, 0.0f);              // draws nothing
        texture.setPixels(quadrants(), false); // and stays usable
        EXPECT_EQ(texture.width(), 8);
        EXPECT_EQ(texture.pixels(0).getpixel(0, 0), RED);
    }
    // Nothing was drawn at the origin by the textures that failed to load.
    EXPECT_EQ(windowPixel(0, 0), (Rgba{0, 0, 0, 255}));

    testing::internal::CaptureStderr();
    Texture mipmapped("tests/graphics/data/missing.png", true);
    // The error text is captured only to keep it out of the test output.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(mipmapped.width(), 0);
    EXPECT_EQ(mipmapped.mipmapLevel(), -1) << "the driver reports no level with pixels";
    EXPECT_EQ(mipmapped.pixels(0).size(), 0u);
}

TEST_F(TextureTest, MoveConstructionTakesTheTexture)
{
    Texture source(quadrants(), false);
    const GLuint name = source.glTex();
    // The count is read after the source exists, so the move must neither add nor remove bytes.
    const int before = Texture::globalVramUsage();
    source.bind(1);
    Texture moved(std::move(source));
    EXPECT_EQ(moved.glTex(), name);
    EXPECT_EQ(moved.width(), 8);
    // The bound state moves along with the GL name, and the source ends up empty and not bound.
    EXPECT_TRUE(moved.isBound());
    EXPECT_TRUE(source.empty());
    EXPECT_FALSE(source.isBound());
    EXPECT_EQ(source.width(), 0);
    EXPECT_EQ(Texture::globalVramUsage(), before);
    moved.unbind(); // on unit 0, the new texture's unit
    // Unit 1 still holds the name bound by source.bind(1), so it is released here and unit 0 made
    // active again.
    amb::glActiveTextureARB(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    amb::glActiveTextureARB(GL_TEXTURE0);
}

#ifdef AMB_GAME_BUILD
TEST_F(TextureTest, CopiesUploadTheirOwnPixels)
{
    Texture source(quadrants(), false);
    const int before = Texture::globalVramUsage();
    // A copy gets a GL name of its own and uploads its own 8 * 4 * 4 = 128 bytes.
    Texture copy(source);
    EXPECT_NE(copy.glTex(), source.glTex());
    EXPECT_EQ(copy.width(), 8);
    EXPECT_EQ(copy.height(), 4);
    EXPECT_EQ(copy.mipmapLevel(), 0);
    EXPECT_EQ(Texture::globalVramUsage(), before + 128);
    // (4, 2) lies in the bottom right quadrant, which is white.
    EXPECT_EQ(copy.pixels(0).getpixel(4, 2), WHITE);

    // Assignment reuses the target's name; the copy does not follow later changes of the source.
    Texture target(2, 2);
    const GLuint targetName = target.glTex();
    // Assigning keeps the target's name, takes the source's size and pixels, and does not follow
    // later changes to the source.
    target = source;
    EXPECT_EQ(target.glTex(), targetName);
    EXPECT_EQ(target.width(), 8);
    Image blue(8, 4);
    blue.fill(BLUE);
    source.setPixels(blue, true);
    EXPECT_EQ(target.pixels(0).getpixel(0, 0), RED);
    target = target; // self-assignment keeps the pixels
    EXPECT_EQ(target.pixels(0).getpixel(0, 0), RED);

    Image green(16, 16);
    green.fill(GREEN);
    // 16 is 2^4, so the picture has levels 0 to 4, and a copy must keep all of them.
    Texture mipmapped(green, true);
    Texture mipmappedCopy(mipmapped);
    EXPECT_EQ(mipmappedCopy.mipmapLevel(), 4);
    EXPECT_EQ(mipmappedCopy.pixels(4).getpixel(0, 0), GREEN);
}

TEST_F(TextureTest, MoveAssignmentReleasesWhatTheTargetHeld)
{
    Texture source(quadrants(), false);
    Texture target(64, 64);
    const GLuint sourceName = source.glTex();
    const int before = Texture::globalVramUsage();
    // The target's 64 * 64 * 4 = 16384 bytes leave the count, and the moved texture brings none of
    // its own.
    target = std::move(source);
    EXPECT_EQ(target.glTex(), sourceName);
    EXPECT_EQ(target.width(), 8);
    EXPECT_TRUE(source.empty());
    EXPECT_EQ(source.width(), 0);
    EXPECT_EQ(Texture::globalVramUsage(), before - 64 * 64 * 4);
    Texture& alias = target;
    // Moving the texture into itself through an alias keeps its name and its pixels.
    target = std::move(alias);
    EXPECT_EQ(target.glTex(), sourceName);
    target.draw(0.0f, 0.0f);
    // The top left quadrant of the picture is red, so a draw at the origin shows red at (0, 0).
    EXPECT_EQ(windowPixel(0, 0), (Rgba{255, 0, 0, 255}));
}
#endif

} // namespace
