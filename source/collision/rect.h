// Axis-aligned box {x1, y1, x2, y2}, holding x1 < x <= x2 and y1 < y <= y2;
// also the engine's plain rectangle value.
#pragma once

#include "collision/shape.h"
#include "core/pt2.h"

#pragma GCC visibility push(default)
namespace amb {

class Rect : public Shape {
public:
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;

    Rect() = default;
    Rect(float x1, float y1, float x2, float y2) : x1(x1), y1(y1), x2(x2), y2(y2) {}
    Rect(const Rect&) = default;
    Rect& operator=(const Rect&) = default;

    float width() const { return x2 - x1; }
    float height() const { return y2 - y1; }
    Pt2 center() const { return Pt2((x1 + x2) * 0.5f, (y1 + y2) * 0.5f); }
    // Moves the rectangle by (-dx, -dy).
    void translate(float dx, float dy);
    Rect translate(float dx, float dy) const;
    void scale(float sx, float sy);

    bool intersect(float x, float y) const override;
    bool intersect(const Line& l, float dx, float dy) const override;
    bool intersect(const Rect& r, float dx, float dy) const override;
    bool intersect(const Disk& d, float dx, float dy) const override;
    bool intersect(const Mask& m, float dx, float dy) const override;
    bool intersect(const ConvexPolygon& p, float dx, float dy) const override;
    bool intersect(const Polygon& p, float dx, float dy) const override;
    bool collide(const Shape& other, float dx, float dy) const override;
    Rect boundingBox() const override;
};

} // namespace amb
#pragma GCC visibility pop
