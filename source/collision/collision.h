// Free intersection tests, one per ordered pair of shape types, answering the
// same questions as the shapes' typed tests. Engine library only.
#pragma once

#include "collision/disk.h"
#include "collision/line.h"
#include "collision/mask.h"
#include "collision/polygon.h"

#pragma GCC visibility push(default)
namespace amb {

// Holds no state: every member is static, so callers use the class name and create no object.
class Collision {
public:
    // The point comes first and the box second, and no offset is taken.
    static bool intersect(float x, float y, const Rect& r);
    // (dx, dy) is handed to the shapes' typed tests exactly as those tests receive it.
    static bool intersect(const Rect& a, const Rect& b, float dx, float dy);
    static bool intersect(const Rect& a, const Line& b, float dx, float dy);
    static bool intersect(const Rect& a, const Disk& b, float dx, float dy);
    static bool intersect(const Rect& a, const Mask& b, float dx, float dy);
    static bool intersect(const Rect& a, const ConvexPolygon& b, float dx, float dy);
    static bool intersect(const Rect& a, const Polygon& b, float dx, float dy);
    static bool intersect(const Line& a, const Line& b, float dx, float dy);
    static bool intersect(const Line& a, const Disk& b, float dx, float dy);
    // This and the two declarations after it always answer false.
    static bool intersect(const Line& a, const Mask& b, float dx, float dy);
    static bool intersect(const Line& a, const ConvexPolygon& b, float dx, float dy);
    static bool intersect(const Line& a, const Polygon& b, float dx, float dy);
    static bool intersect(const Disk& a, const Disk& b, float dx, float dy);
    // A disk against a mask or either polygon always answers false.
    static bool intersect(const Disk& a, const Mask& b, float dx, float dy);
    static bool intersect(const Disk& a, const ConvexPolygon& b, float dx, float dy);
    static bool intersect(const Disk& a, const Polygon& b, float dx, float dy);
    static bool intersect(const Mask& a, const Mask& b, float dx, float dy);
    // A mask against either polygon always answers false.
    static bool intersect(const Mask& a, const ConvexPolygon& b, float dx, float dy);
    static bool intersect(const Mask& a, const Polygon& b, float dx, float dy);
    static bool intersect(const ConvexPolygon& a, const ConvexPolygon& b, float dx, float dy);
    static bool intersect(const ConvexPolygon& a, const Polygon& b, float dx, float dy);
    static bool intersect(const Polygon& a, const Polygon& b, float dx, float dy);
};

} // namespace amb
#pragma GCC visibility pop
