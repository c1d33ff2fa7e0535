// Union of convex parts. Part of the engine library only.
#pragma once

#include "collision/convexPolygon.h"

#include <vector>

#pragma GCC visibility push(default)
namespace amb {

class Polygon : public Shape {
public:
    // Part i takes counts[i] points from points, the parts one after another.
    Polygon(const float* points, const int* counts, int partCount, bool centre);
    Polygon(const Polygon&) = default;
    // Assignment leaves the target as it is: polygons are built, never reassigned.
    Polygon& operator=(const Polygon&) { return *this; }

    void updateBoundingBox();
    void center();
    // Moves the polygon by (-dx, -dy).
    void translate(float dx, float dy);
    void rotate(const Polygon& src, float degrees);
    const std::vector<ConvexPolygon>& parts() const { return m_parts; }

    bool intersect(float x, float y) const override;
    bool intersect(const Line& l, float dx, float dy) const override;
    bool intersect(const Rect& r, float dx, float dy) const override;
    bool intersect(const Disk& d, float dx, float dy) const override;
    bool intersect(const Mask& m, float dx, float dy) const override;
    bool intersect(const ConvexPolygon& p, float dx, float dy) const override;
    bool intersect(const Polygon& p, float dx, float dy) const override;
    bool collide(const Shape& other, float dx, float dy) const override;
    Rect boundingBox() const override;

private:
    std::vector<ConvexPolygon> m_parts;
    Rect m_box;
};

} // namespace amb
#pragma GCC visibility pop
