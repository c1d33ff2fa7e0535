// A world rectangle (y growing downward) shown in a port of the window; applying it sets the
// OpenGL projection, and the window maps the pointer into its world coordinates.
#pragma once

namespace amb {

class Window;

class View {
public:
    View(float x, float y, float width, float height);
    View(float x, float y, float width, float height, int xport, int yport, int widthPort, int heightPort);

    void setView(float x, float y, float width, float height);
    void setViewport(int xport, int yport, int widthPort, int heightPort);
    void translate(float dx, float dy);

    float x() const { return x_; }
    float y() const { return y_; }
    float width() const { return width_; }
    float height() const { return height_; }
    float left() const { return x_; }
    float top() const { return y_; }
    float right() const { return x_ + width_; }
    float bottom() const { return y_ + height_; }
    int xport() const { return xport_; }
    int yport() const { return yport_; }
    int widthPort() const { return widthPort_; }
    int heightPort() const { return heightPort_; }

    // Sets the viewport (from the window's client height) and projection; becomes the global view.
    void update(const Window& window) const;

    static float mouse_x();
    static float mouse_y();
    static const View* currentView();

    static View m_global_view;
    static float m_mouse_x;
    static float m_mouse_y;

private:
    float x_, y_, width_, height_;
    int xport_, yport_, widthPort_, heightPort_;
};

} // namespace amb
