// A frame buffer object (GL_EXT_framebuffer_object): an off-screen render target to which a
// colour texture and depth or stencil render buffers are attached.
#pragma once

#include <GL/gl.h>

#pragma GCC visibility push(default)
namespace amb {

class Texture;
class RenderBuffer;

class FrameBuffer {
public:
    // Loads the frame buffer entry points and leaves the new frame buffer bound; throws
    // std::runtime_error "FrameBufferObject not supported.\n" when the driver has none.
    FrameBuffer();
    ~FrameBuffer();
    FrameBuffer(const FrameBuffer&) = delete;
    FrameBuffer& operator=(const FrameBuffer&) = delete;

    void bind() const;
    // Binds frame buffer 0: the window.
    void unbind() const;
    // Level 0 of the texture as colour attachment 0.
    void attach(const Texture& texture) const;
    // A depth or stencil render buffer at the attachment point of its type.
    void attach(const RenderBuffer& buffer) const;

    GLuint name() const { return m_name; }

private:
    GLuint m_name = 0;
};

} // namespace amb
#pragma GCC visibility pop
