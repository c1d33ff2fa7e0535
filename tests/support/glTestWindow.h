// A real window with an OpenGL context for the drawing tests, made once per test program (linking
// this library's window adds it), with the state the engine's window sets (texturing and alpha
// blending on) and a y-down pixel view.
#pragma once

#include "graphics/glContext.h"

#include <GL/gl.h>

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

private:
    std::vector<unsigned char> m_bytes;
};

} // namespace amb::test
