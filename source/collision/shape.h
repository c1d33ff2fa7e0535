// Abstract collision shape: a point test, one typed test per concrete shape
// displaced by an offset, collide() by double dispatch, and a bounding box.
#pragma once

#pragma GCC visibility push(default)
namespace amb {

class Line;
class Rect;
class Disk;
class Mask;
class ConvexPolygon;
class Polygon;

class Shape {
public:
    virtual ~Shape() = default;

    // The point (x, y), in this shape's coordinates, lies in the shape.
    virtual bool intersect(float x, float y) const = 0;
    // Rect, Line and polygon arguments sit at (+dx, +dy) in this shape's
    // coordinates; Disk and Mask arguments at (-dx, -dy).
    virtual bool intersect(const Line& l, float dx, float dy) const = 0;
    virtual bool intersect(const Rect& r, float dx, float dy) const = 0;
    virtual bool intersect(const Disk& d, float dx, float dy) const = 0;
    virtual bool intersect(const Mask& m, float dx, float dy) const = 0;
    virtual bool intersect(const ConvexPolygon& p, float dx, float dy) const = 0;
    virtual bool intersect(const Polygon& p, float dx, float dy) const = 0;
    // True when this shape overlaps other with other's origin at (dx, dy)
    // in this shape's coordinates.
    virtual bool collide(const Shape& other, float dx, float dy) const = 0;
    virtual Rect boundingBox() const = 0;
};

} // namespace amb
#pragma GCC visibility pop
