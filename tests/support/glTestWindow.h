// A real window with an OpenGL context for the drawing tests, made once per test program (linking
// this library's window adds it), with the state the engine's window sets (texturing and alpha
// blending on) and a y-down pixel view.
#pragma once

#include "graphics/glContext.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

namespace amb::test {

constexpr int WINDOW_WIDTH = 256;
constexpr int WINDOW_HEIGHT = 192;

// RGBA bytes of one pixel.
struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgba& p)
{
    return out << '(' << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ')';
}

// Puts back the window's state: frame buffer 0, the y-down view, white colour, blending.
void resetWindowState();
void clearWindow(float r, float g, float b, float a);
// The back buffer's pixel at (x, y) counted from the top-left corner.
Rgba windowPixel(int x, int y);
// Pixel of an image word (bytes red, green, blue, alpha).
Rgba imagePixel(std::uint32_t word);

// The whole back buffer read at once, for checks of many pixels.
class WindowPixels {
public:
    void read();
    // RGBA bytes of (x, y) counted from the top-left corner, as of the last read.
    const unsigned char* at(int x, int y) const;
    bool operator==(const WindowPixels&) const = default;

private:
    std::vector<unsigned char> m_bytes;
};

// A drawing test's fixture: each test starts on the window's state, cleared to one colour, and
// leaves no GL error behind.
class WindowTest : public ::testing::Test {
protected:
    explicit WindowTest(float r = 0.0f, float g = 0.0f, float b = 0.0f) : m_clear{r, g, b} {}
    void SetUp() override
    {
        resetWindowState();
        clearWindow(m_clear[0], m_clear[1], m_clear[2], 1.0f);
    }
    void TearDown() override { EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)); }

private:
    float m_clear[3];
};

} // namespace amb::test
