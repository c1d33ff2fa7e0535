// A point in pixels: the position of an Entity2d and the centre of a Rect.
#pragma once

#pragma GCC visibility push(default)
namespace amb {

struct Pt2 {
    float x;
    float y;

    Pt2(float x, float y) : x(x), y(y) {}
};

} // namespace amb
#pragma GCC visibility pop
