// Render buffer objects through the entry points of the extension table.
#include "graphics/renderBuffer.h"

#include "graphics/glExtensions.h"

#include <stdexcept>

namespace amb {

RenderBuffer::RenderBuffer(int w, int h, Type type) : m_type(type)
{
    // Made alone, before any frame buffer, the entry points would still be null.
    if (!Extension::get().load(Extension::FramebufferObject))
        throw std::runtime_error("FrameBufferObject not supported.\n");
    glGenRenderbuffersEXT(1, &m_name);
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, m_name);
    if (type == Depth)
        glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT, w, h);
    else if (type == Stencil)
        glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_STENCIL_INDEX, w, h);
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
}

RenderBuffer::~RenderBuffer() { glDeleteRenderbuffersEXT(1, &m_name); }

void RenderBuffer::bind() const { glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, m_name); }

void RenderBuffer::unbind() const { glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0); }

} // namespace amb
