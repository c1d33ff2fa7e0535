// Pixel format, context creation and release through the platform layer.
#include "graphics/glContext.h"

#include <cstdio>
#include <cstdlib>

namespace amb {

GLContext::~GLContext() { purge(); }

bool GLContext::init(platform::WindowHandle window)
{
    window_ = window;
    deviceContext_ = platform::deviceContext(window);

    platform::PixelFormatRequest request;
    request.flags = platform::PFD_DRAW_TO_WINDOW | platform::PFD_SUPPORT_OPENGL | platform::PFD_DOUBLEBUFFER;
    request.rgba = true;
    request.colorBits = 16;
    request.depthBits = 32;

    int format = platform::choosePixelFormat(deviceContext_, request);
    if (format == 0) {
        std::fprintf(stderr, "Pixel format is NULL\n");
        std::exit(1);
    }
    if (!platform::setPixelFormat(deviceContext_, format, request)) {
        std::fprintf(stderr, "SetPixelFormat return NULL\n");
        std::exit(1);
    }
    renderingContext_ = platform::createContext(deviceContext_);
    if (!renderingContext_) {
        platform::sendMessage(window, platform::WM_CLOSE, 0, 0);
        std::fprintf(stderr, "Render Context is NULL\n");
    }
    return platform::makeCurrent(deviceContext_, renderingContext_);
}

bool GLContext::makeCurrent() { return platform::makeCurrent(deviceContext_, renderingContext_); }

bool GLContext::swapBuffers() { return platform::swapBuffers(deviceContext_); }

void GLContext::purge()
{
    if (renderingContext_ && platform::makeCurrent(nullptr, nullptr))
        platform::deleteContext(renderingContext_);
    if (window_ && deviceContext_)
        platform::releaseDeviceContext(window_, deviceContext_);
    reset();
}

void GLContext::reset()
{
    window_ = nullptr;
    deviceContext_ = nullptr;
    renderingContext_ = nullptr;
}

} // namespace amb
