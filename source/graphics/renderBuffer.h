// A render buffer object (GL_EXT_framebuffer_object) holding depth or stencil values for a
// frame buffer.
#pragma once

#include <GL/gl.h>

#pragma GCC visibility push(default)
namespace amb {

class RenderBuffer {
public:
    enum Type {
        Depth = 0,  // GL_DEPTH_COMPONENT, the depth attachment
        Stencil = 1 // GL_STENCIL_INDEX, the stencil attachment
    };

    // w by h of the type's storage (none for other types). Throws std::runtime_error
    // "FrameBufferObject not supported.\n" when the driver has no frame buffer objects.
    RenderBuffer(int w, int h, Type type);
    ~RenderBuffer();
    RenderBuffer(const RenderBuffer&) = delete;
    RenderBuffer& operator=(const RenderBuffer&) = delete;

    void bind() const;
    void unbind() const;
    GLuint name() const { return m_name; }
    Type type() const { return m_type; }

private:
    GLuint m_name = 0;
    Type m_type;
};

} // namespace amb
#pragma GCC visibility pop
