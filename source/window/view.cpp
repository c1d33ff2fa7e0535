// View projection and the statics of the last view applied.
#include "window/view.h"

#include "window/window.h"

#include <GL/gl.h>

namespace amb {

View View::m_global_view(0, 0, 640, 480);
float View::m_mouse_x = 0.0f;
float View::m_mouse_y = 0.0f;

View::View(float x, float y, float width, float height)
    : View(x, y, width, height, 0, 0, static_cast<int>(width), static_cast<int>(height))
{
}

View::View(float x, float y, float width, float height, int xport, int yport, int widthPort, int heightPort)
    : x_(x), y_(y), width_(width), height_(height), xport_(xport), yport_(yport), widthPort_(widthPort),
      heightPort_(heightPort)
{
}

void View::setView(float x, float y, float width, float height)
{
    x_ = x;
    y_ = y;
    width_ = width;
    height_ = height;
}

void View::setViewport(int xport, int yport, int widthPort, int heightPort)
{
    xport_ = xport;
    yport_ = yport;
    widthPort_ = widthPort;
    heightPort_ = heightPort;
}

void View::translate(float dx, float dy)
{
    x_ += dx;
    y_ += dy;
}

void View::update(const Window& window) const
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The port's y is measured from the top, OpenGL's from the bottom.
    glViewport(xport_, window.height() - yport_ - heightPort_, widthPort_, heightPort_);
    glOrtho(x_, x_ + width_, y_ + height_, y_, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    m_global_view = *this;
}

float View::mouse_x() { return m_mouse_x; }

float View::mouse_y() { return m_mouse_y; }

const View* View::currentView() { return &m_global_view; }

} // namespace amb
