// A one-line text field of a window: a left click on it takes the focus, and while focused it
// takes letters, digits and underscores from the window's text events and swallows the rest of
// the frame's input. The owner passes its origin to every call.
#pragma once

#include <string>

class TextField {
public:
    static constexpr float width = 180.f;

    void setup(float x, float y, const std::string& text);
    const std::string& text() const { return m_text; }
    bool focused() const { return m_focused; }

    void update(float originX, float originY);
    // The text in the small interface font, darker while focused.
    void draw(float originX, float originY) const;

private:
    void type(int code);

    float m_x = 0.f;
    float m_y = 0.f;
    std::string m_text;
    bool m_focused = false;
};
