// Frame buffer objects through the entry points of the extension table.
#include "graphics/frameBuffer.h"

#include "graphics/glExtensions.h"
#include "graphics/renderBuffer.h"
#include "graphics/texture.h"

#include <stdexcept>

namespace amb {

namespace {

// Every frame buffer call goes through entry points fetched here. Once the kind is loaded, load
// answers true at once, so every constructor can call it cheaply. The throw comes before
// glGenFramebuffersEXT, so a null entry point is never called.
void loadFramebufferObjects()
{
    if (!Extension::get().load(Extension::FramebufferObject))
        throw std::runtime_error("FrameBufferObject not supported.\n");
}

} // namespace

FrameBuffer::FrameBuffer()
{
    loadFramebufferObjects();
    glGenFramebuffersEXT(1, &m_name);
    // With this extension the first bind is what makes the object behind the generated name. The
    // buffer then stays bound, so later drawing goes off-screen until something binds frame buffer
    // 0.
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, m_name);
}

FrameBuffer::~FrameBuffer() { glDeleteFramebuffersEXT(1, &m_name); }

void FrameBuffer::bind() const { glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, m_name); }

void FrameBuffer::unbind() const { glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0); }

void FrameBuffer::attach(const Texture& texture) const
{
    // Ends with frame buffer 0 bound, whichever buffer was bound before. Attaching while a surface
    // is the target would therefore send later drawing to the window.
    bind();
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, texture.glTex(), 0);
    unbind();
}

void FrameBuffer::attach(const RenderBuffer& buffer) const
{
    bind();
    // A render buffer of any other type attaches nothing, although the frame buffer is still bound
    // and unbound.
    if (buffer.type() == RenderBuffer::Depth)
        glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, buffer.name());
    else if (buffer.type() == RenderBuffer::Stencil)
        glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_STENCIL_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, buffer.name());
    unbind();
}

} // namespace amb
