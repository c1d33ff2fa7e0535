// Pixel format, context creation and release through the platform layer.
#include "graphics/glContext.h"

#include <cstdio>
#include <cstdlib>

namespace amb {

// Copies share the handles, so destroying any one copy deletes the context and releases the device
// context that every other copy still holds.
GLContext::~GLContext() { purge(); }

bool GLContext::init(platform::WindowHandle window)
{
    m_window = window;
    m_deviceContext = platform::deviceContext(window);

    platform::PixelFormatRequest request;
    // Asks for a double-buffered, RGBA, OpenGL-capable window format with 16 colour bits and 32
    // depth bits.
    request.flags = platform::PFD_DRAW_TO_WINDOW | platform::PFD_SUPPORT_OPENGL | platform::PFD_DOUBLEBUFFER;
    request.rgba = true;
    request.colorBits = 16;
    request.depthBits = 32;

    int format = platform::choosePixelFormat(m_deviceContext, request);
    // Format 0 means nothing fits. The program ends with status 1 instead of going on without a
    // context.
    if (format == 0) {
        std::fprintf(stderr, "Pixel format is NULL\n");
        std::exit(1);
    }
    if (!platform::setPixelFormat(m_deviceContext, format, request)) {
        std::fprintf(stderr, "SetPixelFormat return NULL\n");
        std::exit(1);
    }
    m_renderingContext = platform::createContext(m_deviceContext);
    // A failed context creation asks the window to close but does not exit. makeCurrent is still
    // called with the null context, and its result becomes the return value.
    if (!m_renderingContext) {
        platform::sendMessage(window, platform::WM_CLOSE, 0, 0);
        std::fprintf(stderr, "Render Context is NULL\n");
    }
    return platform::makeCurrent(m_deviceContext, m_renderingContext);
}

bool GLContext::makeCurrent() { return platform::makeCurrent(m_deviceContext, m_renderingContext); }

bool GLContext::swapBuffers() { return platform::swapBuffers(m_deviceContext); }

void GLContext::purge()
{
    // The context is first detached from the thread. When detaching fails, the context is not
    // deleted, yet reset below forgets its handle all the same.
    if (m_renderingContext && platform::makeCurrent(nullptr, nullptr))
        platform::deleteContext(m_renderingContext);
    // The device context is released only when both the window and the device context are known.
    if (m_window && m_deviceContext)
        platform::releaseDeviceContext(m_window, m_deviceContext);
    reset();
}

void GLContext::reset()
{
    m_window = nullptr;
    m_deviceContext = nullptr;
    m_renderingContext = nullptr;
}

} // namespace amb
