// Convex outline tested with separating axes. Part of the engine library
// only: the game's build compiles no polygon code.
#pragma once

#include "collision/rect.h"

#include <vector>

#pragma GCC visibility push(default)
namespace amb {

class ConvexPolygon : public Shape {
public:
    ConvexPolygon() = default;
    // n points (2n floats); the outline is stored closed (first point again).
    ConvexPolygon(const float* points, int n, bool centre);
    ConvexPolygon(const ConvexPolygon&) = default;
    ConvexPolygon& operator=(const ConvexPolygon&) = default;

    // Appends a closed outline of n points and recomputes the box.
    void set(const float* points, int n);
    // Removes every vertex; the box stays.
    void clear();
    void updateBoundingBox();
    // Moves the points so that the box is centred on the origin.
    void center();
    // Moves the polygon by (-dx, -dy).
    void translate(float dx, float dy);
    // Scales points and box; the box is not recomputed.
    void scale(float sx, float sy);
    void rotate(float degrees);
    void rotate(const ConvexPolygon& src, float degrees);
    void rotate(const ConvexPolygon& src, float c, float s);
    // Rotates about (px, py), which becomes the new origin.
    void rotate(const ConvexPolygon& src, float degrees, float px, float py);
    // Gap (positive) or minus the overlap of this polygon and the points of
    // other moved by (dx, dy), projected on the axis (ax, ay).
    float getMinimumTranslationVector(const std::vector<float>& other, float ax, float ay, float dx, float dy) const;
    const std::vector<float>& vertices() const { return m_vertices; }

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
    void rotateFrom(const ConvexPolygon& src, float c, float s, float px, float py);

    std::vector<float> m_vertices;
    Rect m_box;
};

} // namespace amb
#pragma GCC visibility pop
