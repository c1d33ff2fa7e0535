// An off-screen render target: a frame buffer with a colour texture and optional depth and
// stencil render buffers. The game draws its world into one and then draws it to the window.
#pragma once

#include "graphics/frameBuffer.h"
#include "graphics/renderBuffer.h"
#include "graphics/texture.h"

#include <memory>

#pragma GCC visibility push(default)
namespace amb {

class Image;

class Surface {
public:
    enum Flags { DepthBuffer = 1, StencilBuffer = 2 };

    // w by h; flags 1 adds a depth buffer, 2 a stencil buffer. Throws std::runtime_error
    // "FrameBufferObject not supported.\n" when the driver has no frame buffer objects.
    Surface(int w, int h, int flags);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // Draws into the surface from here to resetTarget, y growing upward from texture row 0;
    // saves the projection, modelview and viewport that resetTarget restores. Not nestable.
    void setTarget();
    void resetTarget();

    // Clears to the colour with alpha 0; the clear colour stays set, also for the window.
    void clear();
    void clear(int r, int g, int b);
    void clear(double r, double g, double b);

    // Texture row 0 on top: what was drawn near y = 0 shows at the top edge.
    void draw(double x, double y) const;
    int width() const { return m_color.width(); }
    int height() const { return m_color.height(); }
    const Texture& texture() const { return m_color; }
    Image pixels() const;

private:
    void clearTo(float r, float g, float b);

    FrameBuffer m_frameBuffer;
    Texture m_color;
    std::unique_ptr<RenderBuffer> m_depth;
    std::unique_ptr<RenderBuffer> m_stencil;
    float m_savedProjection[16] = {};
    float m_savedModelview[16] = {};
    int m_savedViewport[4] = {};
};

} // namespace amb
#pragma GCC visibility pop
