// Circle of centre (x, y) and a radius; boundaries count as inside.
#pragma once

#include "collision/rect.h"

#pragma GCC visibility push(default)
namespace amb {

class Disk : public Shape {
public:
    float x = 0, y = 0, radius = 0;

    Disk() = default;
    Disk(float x, float y, float radius) : x(x), y(y), radius(radius) {}
    Disk(const Disk&) = default;
    Disk& operator=(const Disk&) = default;

    // Moves the disk by (-dx, -dy).
    void translate(float dx, float dy);

    bool intersect(float px, float py) const override;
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
