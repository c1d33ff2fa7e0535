// Cameras that place the game's view over the world once per frame; the game
// uses CameraFollows, which trails a point with a keypad-steered look-ahead.
#pragma once

namespace amb {
class View;
}

class Camera {
public:
    virtual ~Camera() = default;
    // (x, y) is the top-left corner the caller wants for the view.
    virtual void update(
        amb::View& view, float dt, float left, float top, float right, float bottom, float x, float y) = 0;

    // Keeps the view inside the bounds; later rules win when the view is wider than them.
    static void clampView(amb::View& view, float left, float top, float right, float bottom);
};

class CameraFollows : public Camera {
public:
    void update(amb::View& view, float dt, float left, float top, float right, float bottom, float x, float y) override;

    void lookUp();
    void recentre();
    void lookDown();

    float offset() const { return m_offset; }

private:
    float m_offset = -70.f;
    float m_side = 0.f;
    bool m_recentring = false;
};

class CameraFreeFly : public Camera {
public:
    explicit CameraFreeFly(float speed) : m_speed(speed) {}
    void update(amb::View& view, float dt, float left, float top, float right, float bottom, float x, float y) override;

private:
    float m_speed;
};

class CameraLocked : public Camera {
public:
    CameraLocked(float x, float y) : m_x(x), m_y(y) {}
    void update(amb::View& view, float dt, float left, float top, float right, float bottom, float x, float y) override;

private:
    float m_x;
    float m_y;
};
