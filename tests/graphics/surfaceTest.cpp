// Surfaces on the real driver: attachments by flags, drawing into a surface and then drawing the
// surface to the window, clearing, and the window state that setTarget and resetTarget keep.
#include "glTestWindow.h"

#include "graphics/glExtensions.h"
#include "graphics/surface.h"
#include "image/image.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using amb::Image;
using amb::Surface;
using amb::Texture;
using amb::test::imagePixel;
using amb::test::Rgba;
using amb::test::windowPixel;

class SurfaceTest : public amb::test::WindowTest {};

// Starts at -1 so that a query that writes nothing cannot pass for GL_NONE. It reads from the
// framebuffer that is bound at the time of the call, so callers use it between setTarget and
// resetTarget.
GLint attachmentType(GLenum attachment)
{
    GLint type = -1;
    amb::glGetFramebufferAttachmentParameterivEXT(
        GL_FRAMEBUFFER_EXT, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE_EXT, &type);
    return type;
}

// A result of 0 means the window's own framebuffer is bound. The starting value of -1 keeps a
// query that writes nothing from looking like 0.
GLint framebufferBinding()
{
    GLint name = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &name);
    return name;
}

// The corners go (x, y), (x + w, y), (x + w, y + h), (x, y + h), filled with the current colour.
// The callers turn texturing off first, so only that colour lands. For example, fillRect(0, 0, 64,
// 4) covers rows 0 to 3 across the whole 64-pixel width.
void fillRect(float x, float y, float w, float h)
{
    glBegin(GL_QUADS);
    glVertex2f(x, y);
    glVertex2f(x + w, y);
    glVertex2f(x + w, y + h);
    glVertex2f(x, y + h);
    glEnd();
}

TEST_F(SurfaceTest, AttachmentsFollowTheFlags)
{
    // flags goes to the Surface constructor. depth and stencil are the expected attachment object
    // types. complete says whether the framebuffer status is checked at all.
    struct Case {
        int flags;
        GLint depth, stencil;
        bool complete;
    };
    // Separate depth and stencil buffers together are legal but this driver refuses to render to them.
    const Case cases[] = {{0, GL_NONE, GL_NONE, true}, {1, GL_RENDERBUFFER_EXT, GL_NONE, true},
        {2, GL_NONE, GL_RENDERBUFFER_EXT, true}, {3, GL_RENDERBUFFER_EXT, GL_RENDERBUFFER_EXT, false}};
    for (const Case& c : cases) {
        // With flags 1 a depth renderbuffer is expected, with 2 a stencil one, with 3 both, and
        // with 0 only the colour texture.
        Surface surface(32, 16, c.flags);
        EXPECT_EQ(surface.width(), 32);
        EXPECT_EQ(surface.height(), 16);
        EXPECT_EQ(framebufferBinding(), 0) << "construction leaves the window bound";
        surface.setTarget();
        EXPECT_NE(framebufferBinding(), 0);
        EXPECT_EQ(attachmentType(GL_COLOR_ATTACHMENT0_EXT), GL_TEXTURE) << c.flags;
        GLint colour = 0;
        amb::glGetFramebufferAttachmentParameterivEXT(
            GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME_EXT, &colour);
        // The colour attachment is the very texture that surface.texture() returns, so whatever is
        // drawn into the surface is read through that texture.
        EXPECT_EQ(colour, static_cast<GLint>(surface.texture().glTex()));
        EXPECT_EQ(attachmentType(GL_DEPTH_ATTACHMENT_EXT), c.depth) << c.flags;
        EXPECT_EQ(attachmentType(GL_STENCIL_ATTACHMENT_EXT), c.stencil) << c.flags;
        if (c.complete) {
            EXPECT_EQ(amb::glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT), GLenum(GL_FRAMEBUFFER_COMPLETE_EXT))
                << c.flags;
        }
        // resetTarget must bind the window again, which the check for 0 below confirms on every
        // pass of the loop.
        surface.resetTarget();
        EXPECT_EQ(framebufferBinding(), 0);
    }
}

TEST_F(SurfaceTest, DrawnIntoThenDrawnToTheWindow)
{
    // A 64 by 32 surface with flags 0 should add only its colour texture: 64 * 32 * 4 = 8192
    // bytes.
    const int vramBefore = Texture::globalVramUsage();
    {
        Surface surface(64, 32, 0);
        EXPECT_EQ(Texture::globalVramUsage(), vramBefore + 64 * 32 * 4);
        // The clear is called before setTarget. Its blue comes back below with alpha 0, so the
        // three-argument clear leaves alpha at zero.
        surface.clear(0, 0, 255);
        surface.setTarget();
        glDisable(GL_TEXTURE_2D);
        glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
        fillRect(0.0f, 0.0f, 64.0f, 4.0f); // y grows upward from row 0
        glColor4f(0.0f, 1.0f, 0.0f, 1.0f);
        // This is a 4 by 4 green square in the far corner, covering x 60 to 63 and y 28 to 31.
        fillRect(60.0f, 28.0f, 4.0f, 4.0f);
        glEnable(GL_TEXTURE_2D);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        surface.resetTarget();

        // Read-back row y is the row drawn at y. (0, 0) and (63, 3) lie in the red strip, (10, 4)
        // is just above it and still cleared, and (62, 30) is in the green square.
        Image pixels = surface.pixels();
        ASSERT_EQ(pixels.width(), 64);
        ASSERT_EQ(pixels.height(), 32);
        EXPECT_EQ(imagePixel(pixels.getpixel(0, 0)), (Rgba{255, 0, 0, 255}));
        EXPECT_EQ(imagePixel(pixels.getpixel(63, 3)), (Rgba{255, 0, 0, 255}));
        EXPECT_EQ(imagePixel(pixels.getpixel(10, 4)), (Rgba{0, 0, 255, 0}));
        EXPECT_EQ(imagePixel(pixels.getpixel(62, 30)), (Rgba{0, 255, 0, 255}));

        // Drawn into the y-down window view, row 0 lands on top.
        glDisable(GL_BLEND);
        // With blending off, the surface's texels go to the window as they are. Drawn at (100,
        // 50), the 64 by 32 surface covers x 100 to 163 and y 50 to 81.
        surface.draw(100.0, 50.0);
        glEnable(GL_BLEND);
        EXPECT_EQ(windowPixel(100, 50), (Rgba{255, 0, 0, 255}));
        EXPECT_EQ(windowPixel(163, 53), (Rgba{255, 0, 0, 255}));
        // Only blue is compared here, because these texels were cleared with alpha 0.
        EXPECT_EQ(windowPixel(120, 54).b, 255);
        // (163, 81) is surface pixel (63, 31), the green corner. The three pixels after it lie
        // just right of, left of and below the drawn area.
        EXPECT_EQ(windowPixel(163, 81), (Rgba{0, 255, 0, 255}));
        EXPECT_EQ(windowPixel(164, 81), (Rgba{0, 0, 0, 255}));
        EXPECT_EQ(windowPixel(99, 50), (Rgba{0, 0, 0, 255}));
        EXPECT_EQ(windowPixel(100, 82), (Rgba{0, 0, 0, 255}));
    }
    // Leaving the block destroys the surface, and its texture's bytes leave the global count.
    EXPECT_EQ(Texture::globalVramUsage(), vramBefore);
}

TEST_F(SurfaceTest, TargetSavesAndRestoresTheWindowState)
{
    Surface surface(16, 8, 0);
    glMatrixMode(GL_MODELVIEW);
    // The translation makes the window's modelview differ from identity, so a reset inside the
    // surface and a restore afterwards can both be seen.
    glTranslatef(3.0f, 5.0f, 0.0f);
    std::array<float, 16> projection{}, modelview{};
    std::array<GLint, 4> viewport{};
    glGetFloatv(GL_PROJECTION_MATRIX, projection.data());
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview.data());
    glGetIntegerv(GL_VIEWPORT, viewport.data());

    // Inside the surface the viewport spans the surface's own 16 by 8, and the modelview has no
    // translation left.
    surface.setTarget();
    std::array<GLint, 4> inside{};
    glGetIntegerv(GL_VIEWPORT, inside.data());
    EXPECT_EQ(inside, (std::array<GLint, 4>{0, 0, 16, 8}));
    std::array<float, 16> identity{};
    glGetFloatv(GL_MODELVIEW_MATRIX, identity.data());
    // Element 12 is the x translation of the column-major matrix. It would read 3 if the window's
    // modelview had been carried over.
    EXPECT_EQ(identity[12], 0.0f);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    // The three values saved before setTarget must all come back unchanged, and the matrix mode
    // must stay GL_MODELVIEW.
    surface.resetTarget();

    std::array<float, 16> projectionAfter{}, modelviewAfter{};
    std::array<GLint, 4> viewportAfter{};
    glGetFloatv(GL_PROJECTION_MATRIX, projectionAfter.data());
    glGetFloatv(GL_MODELVIEW_MATRIX, modelviewAfter.data());
    glGetIntegerv(GL_VIEWPORT, viewportAfter.data());
    EXPECT_EQ(projectionAfter, projection);
    EXPECT_EQ(modelviewAfter, modelview);
    EXPECT_EQ(viewportAfter, viewport);
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
}

TEST_F(SurfaceTest, ClearColoursAndTheClearColourLeftSet)
{
    Surface surface(8, 8, 0);
    struct Case {
        void (*clear)(Surface&);
        Rgba expected;
    };
    const Case cases[] = {
        {[](Surface& s) { s.clear(); }, {0, 0, 0, 0}},
        {[](Surface& s) { s.clear(255, 128, 0); }, {255, 128, 0, 0}},
        {[](Surface& s) { s.clear(0.0, 1.0, 1.0); }, {0, 255, 255, 0}},
    };
    // Integer arguments run from 0 to 255 and double arguments from 0 to 1, so 1.0 reads back as
    // 255. Every form leaves alpha at 0. Two opposite corners show that the whole 8 by 8 surface
    // was cleared.
    for (const Case& c : cases) {
        c.clear(surface);
        Image pixels = surface.pixels();
        EXPECT_EQ(imagePixel(pixels.getpixel(0, 0)), c.expected);
        EXPECT_EQ(imagePixel(pixels.getpixel(7, 7)), c.expected);
    }
    // The surface's clear leaves its clear colour in GL state rather than putting the previous one
    // back, and that is what the checks below rely on.
    surface.clear();
    // The array starts at all ones so that the zeros can only come from the query.
    float clearColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
    EXPECT_EQ(clearColour[0], 0.0f);
    EXPECT_EQ(clearColour[1], 0.0f);
    EXPECT_EQ(clearColour[2], 0.0f);
    EXPECT_EQ(clearColour[3], 0.0f);
    glClear(GL_COLOR_BUFFER_BIT); // the window now clears to black too
    EXPECT_EQ(windowPixel(5, 5).r, 0);
}

} // namespace
