// View projection and the statics of the last view applied.
#include "window/view.h"

#include "window/window.h"

#include <GL/gl.h>

namespace amb {

// The global view starts as a 640 by 480 world in an equal port at the origin, so currentView
// returns a usable view before any update.
View View::m_global_view(0, 0, 640, 480);
float View::m_mouse_x = 0.0f;
float View::m_mouse_y = 0.0f;

// The port sits at the window's top-left corner and takes the world size truncated to int: View(0,
// 0, 800.5, 600) gets an 800 by 600 port.
View::View(float x, float y, float width, float height)
    : View(x, y, width, height, 0, 0, static_cast<int>(width), static_cast<int>(height))
{
}

View::View(float x, float y, float width, float height, int xport, int yport, int widthPort, int heightPort)
    : m_x(x), m_y(y), m_width(width), m_height(height), m_xport(xport), m_yport(yport), m_widthPort(widthPort),
      m_heightPort(heightPort)
{
}

void View::setView(float x, float y, float width, float height)
{
    m_x = x;
    m_y = y;
    m_width = width;
    m_height = height;
}

void View::setViewport(int xport, int yport, int widthPort, int heightPort)
{
    m_xport = xport;
    m_yport = yport;
    m_widthPort = widthPort;
    m_heightPort = heightPort;
}

void View::translate(float dx, float dy)
{
    m_x += dx;
    m_y += dy;
}

void View::update(const Window& window) const
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The port's y is measured from the top, OpenGL's from the bottom.
    glViewport(m_xport, window.height() - m_yport - m_heightPort, m_widthPort, m_heightPort);
    // Bottom and top are passed swapped so that world y grows downward: y maps to the port's top
    // edge and y + height to its bottom.
    glOrtho(m_x, m_x + m_width, m_y + m_height, m_y, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The static is assigned even though update is const; currentView then returns that copy, not
    // this object.
    m_global_view = *this;
}

float View::mouse_x() { return m_mouse_x; }

float View::mouse_y() { return m_mouse_y; }

const View* View::currentView() { return &m_global_view; }

} // namespace amb
