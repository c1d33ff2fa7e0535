// Segment from (x1, y1) to (x2, y2).
#pragma once

#include "collision/rect.h"

#pragma GCC visibility push(default)
namespace amb {

// A segment shape. Its Rect test is handed to Rect's segment test, and collide passes the line to
// the other shape's Line overload.
class Line : public Shape {
public:
    // All zero by default: a segment of length 0 at the origin, which the Disk test treats as that
    // single point.
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;

    Line() = default;
    Line(float x1, float y1, float x2, float y2) : x1(x1), y1(y1), x2(x2), y2(y2) {}
    Line(const Line&) = default;
    Line& operator=(const Line&) = default;

    bool intersect(float x, float y) const override;
    bool intersect(const Line& l, float dx, float dy) const override;
    bool intersect(const Rect& r, float dx, float dy) const override;
    bool intersect(const Disk& d, float dx, float dy) const override;
    bool intersect(const Mask& m, float dx, float dy) const override;
    bool intersect(const ConvexPolygon& p, float dx, float dy) const override;
    bool intersect(const Polygon& p, float dx, float dy) const override;
    bool collide(const Shape& other, float dx, float dy) const override;
    // The end points as stored, not ordered.
    Rect boundingBox() const override;
};

} // namespace amb
#pragma GCC visibility pop
