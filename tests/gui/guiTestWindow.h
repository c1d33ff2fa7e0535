// One real window with its GL context for the interface tests of a program, made before the
// first test; the fonts and sprite atlases go before it at the end.
#pragma once

namespace amb {
class Window;
}

namespace guitest {

constexpr int windowWidth = 320;
constexpr int windowHeight = 200;

amb::Window& window();

// Red, green, blue of the back buffer at (x, y) from the top-left corner.
struct Rgb {
    int r = 0, g = 0, b = 0;
    bool lit() const { return r + g + b > 0; }
};
Rgb pixel(int x, int y);

} // namespace guitest
