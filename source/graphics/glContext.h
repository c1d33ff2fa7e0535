// The OpenGL context of one window: its device context and rendering context, set up while the
// window is being created and released when it is destroyed.
#pragma once

#include "platform/platform.h"

namespace amb {

class GLContext {
public:
    GLContext() = default;
    // Copies share the handles; nothing changes owner.
    GLContext(const GLContext&) = default;
    GLContext& operator=(const GLContext&) = default;
    ~GLContext();

    // Chooses the pixel format and makes a rendering context current for the window; exits the
    // program when no pixel format fits. Returns whether the context became current.
    bool init(platform::WindowHandle window);
    bool makeCurrent();
    bool swapBuffers();
    // Deletes the rendering context and releases the device context; harmless when empty.
    void purge();
    // Forgets the handles without releasing anything.
    void reset();

    platform::WindowHandle window() const { return m_window; }
    platform::DeviceContext deviceContext() const { return m_deviceContext; }
    platform::RenderContext renderingContext() const { return m_renderingContext; }

private:
    platform::WindowHandle m_window = nullptr;
    platform::DeviceContext m_deviceContext = nullptr;
    platform::RenderContext m_renderingContext = nullptr;
};

} // namespace amb
