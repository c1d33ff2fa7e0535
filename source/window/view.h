// A world rectangle (y growing downward) shown in a port of the window; applying it sets the
// OpenGL projection, and the window maps the pointer into its world coordinates.
#pragma once

#pragma GCC visibility push(default)
namespace amb {

class Window;

class View {
public:
    View(float x, float y, float width, float height);
    View(float x, float y, float width, float height, int xport, int yport, int widthPort, int heightPort);

    void setView(float x, float y, float width, float height);
    void setViewport(int xport, int yport, int widthPort, int heightPort);
    void translate(float dx, float dy);

    float x() const { return m_x; }
    float y() const { return m_y; }
    float width() const { return m_width; }
    float height() const { return m_height; }
    float left() const { return m_x; }
    float top() const { return m_y; }
    float right() const { return m_x + m_width; }
    float bottom() const { return m_y + m_height; }
    int xport() const { return m_xport; }
    int yport() const { return m_yport; }
    int widthPort() const { return m_widthPort; }
    int heightPort() const { return m_heightPort; }

    // Sets the viewport (from the window's client height) and projection; becomes the global view.
    void update(const Window& window) const;

    static float mouse_x();
    static float mouse_y();
    static const View* currentView();

    static View m_global_view;
    static float m_mouse_x;
    static float m_mouse_y;

private:
    float m_x, m_y, m_width, m_height;
    int m_xport, m_yport, m_widthPort, m_heightPort;
};

} // namespace amb
#pragma GCC visibility pop
