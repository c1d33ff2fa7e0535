// Off-screen surfaces: construction of the frame buffer and its attachments, switching the
// target with the matrices and viewport saved and restored, clearing and drawing.
#include "graphics/surface.h"

#include "graphics/openBatch.h"
#include "image/image.h"

namespace amb {

// Members are built in declaration order: the frame buffer first, which throws when unsupported,
// then the w by h colour texture. Both exist before the first attach.
Surface::Surface(int w, int h, int flags) : m_color(w, h)
{
    // Members already made are released by their destructors when a later step throws.
    m_frameBuffer.attach(m_color);
    if (flags & DepthBuffer) {
        m_depth = std::make_unique<RenderBuffer>(w, h, RenderBuffer::Depth);
        m_frameBuffer.attach(*m_depth);
    }
    if (flags & StencilBuffer) {
        m_stencil = std::make_unique<RenderBuffer>(w, h, RenderBuffer::Stencil);
        m_frameBuffer.attach(*m_stencil);
    }
}

Surface::~Surface()
{
    // The render buffers are freed first, then the texture. The frame buffer member is destroyed
    // last, after this body has run.
    m_depth.reset();
    m_stencil.reset();
    m_color.destroy();
}

void Surface::setTarget()
{
    closeOpenBatch();
    // Every call overwrites the saved state. A second setTarget before resetTarget would therefore
    // lose the window's matrices and viewport.
    m_frameBuffer.bind();
    glGetFloatv(GL_PROJECTION_MATRIX, m_savedProjection);
    glGetFloatv(GL_MODELVIEW_MATRIX, m_savedModelview);
    glGetIntegerv(GL_VIEWPORT, m_savedViewport);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glViewport(0, 0, width(), height());
    // One unit per pixel with y growing upward. On a 256 by 128 surface, a point at (10, 5) lands
    // in texture row 5, column 10.
    glOrtho(0.0, width(), 0.0, height(), 0.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void Surface::resetTarget()
{
    closeOpenBatch();
    // Always returns to the window (frame buffer 0), never to a frame buffer bound before.
    m_frameBuffer.unbind();
    glMatrixMode(GL_PROJECTION);
    glViewport(m_savedViewport[0], m_savedViewport[1], m_savedViewport[2], m_savedViewport[3]);
    glLoadMatrixf(m_savedProjection);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(m_savedModelview);
}

void Surface::clearTo(float r, float g, float b)
{
    closeOpenBatch();
    // Wraps its own setTarget and resetTarget, so it must not be called while the surface is
    // already the target.
    setTarget();
    glClearColor(r, g, b, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    resetTarget();
}

void Surface::clear() { clearTo(0.0f, 0.0f, 0.0f); }

// Each channel from 0 to 255 maps to 0 to 1; for example, 128 gives about 0.502.
void Surface::clear(int r, int g, int b) { clearTo(r / 255.0f, g / 255.0f, b / 255.0f); }

void Surface::clear(double r, double g, double b)
{
    clearTo(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b));
}

void Surface::draw(double x, double y) const { m_color.draw(static_cast<float>(x), static_cast<float>(y)); }

// Level 0 read back with rows in the order the texture stores them.
Image Surface::pixels() const { return m_color.pixels(0); }

} // namespace amb
