// A horizontal slider of a window: a knob dragged along a 45-pixel track gives a value between
// two bounds. The owner passes its origin to every call.
#pragma once

class Slider {
public:
    static constexpr int trackWidth = 45;
    static constexpr int trackHeight = 8;

    void setup(float x, float y, float min, float max);
    float value() const;
    int knob() const { return m_knob; }
    bool dragging() const { return m_dragging; }

    bool isOver(float originX, float originY) const;
    void update(float originX, float originY);
    // The "slider" sprite of the current atlas, one frame per knob position.
    void draw(float originX, float originY) const;

private:
    float m_x = 0.f;
    float m_y = 0.f;
    int m_knob = 0;
    float m_min = 0.f;
    float m_max = 0.f;
    bool m_dragging = false;
};
