// A visible window with an OpenGL context for drawing tests, a y-down pixel
// projection like the game's views, and read-back of the back buffer.
#pragma once

#include "graphics/glContext.h"
#include "platform/platform.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace spritetest {

class GLTestWindow {
public:
    static constexpr int width = 128;
    static constexpr int height = 128;

    GLTestWindow()
    {
        using namespace amb::platform;
        current() = &m_context;
        static bool registered = registerClass("SpriteGLTest", proc, moduleHandle());
        if (!registered)
            return;
        m_window =
            createWindow("SpriteGLTest", "sprites", WS_VISIBLE | WS_CAPTION, 10, 10, width, height, moduleHandle());
        if (!m_window || !m_context.renderingContext())
            return;
        glViewport(0, 0, width, height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, width, height, 0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_DEPTH_TEST);
        glColor4f(1, 1, 1, 1);
        m_ready = true;
    }
    ~GLTestWindow()
    {
        m_context.purge();
        if (m_window)
            amb::platform::destroyWindow(m_window);
    }
    GLTestWindow(const GLTestWindow&) = delete;
    GLTestWindow& operator=(const GLTestWindow&) = delete;

    bool ready() const { return m_ready; }

    // Clears to opaque black.
    void clear()
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // The back buffer as rows from the top, RGBA bytes.
    void readBack()
    {
        glFinish();
        m_pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, m_pixels.data());
    }

    // One pixel of the last read-back, (x, y) from the top-left corner.
    const unsigned char* pixel(int x, int y) const
    {
        return &m_pixels[(static_cast<std::size_t>(height - 1 - y) * width + x) * 4];
    }

private:
    static amb::GLContext*& current()
    {
        static amb::GLContext* context = nullptr;
        return context;
    }
    static amb::platform::LResult proc(
        amb::platform::WindowHandle window, std::uint32_t message, amb::platform::WParam w, amb::platform::LParam l)
    {
        if (message == amb::platform::WM_CREATE && current())
            current()->init(window);
        return amb::platform::defWindowProc(window, message, w, l);
    }

    amb::GLContext m_context;
    amb::platform::WindowHandle m_window = nullptr;
    bool m_ready = false;
    std::vector<unsigned char> m_pixels;
};

} // namespace spritetest
