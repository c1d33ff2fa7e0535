// The free intersection tests: each forwards to the matching typed test.
// Compiled into the engine library only.
#include "collision/collision.h"

#ifdef AMB_LIBRARY_BUILD

namespace amb {

// Only the box runs the point test, with no offset.
bool Collision::intersect(float x, float y, const Rect& r) { return r.intersect(x, y); }
bool Collision::intersect(const Rect& a, const Rect& b, float dx, float dy) { return a.intersect(b, dx, dy); }
bool Collision::intersect(const Rect& a, const Line& b, float dx, float dy) { return a.intersect(b, dx, dy); }
bool Collision::intersect(const Rect& a, const Disk& b, float dx, float dy) { return a.intersect(b, dx, dy); }
bool Collision::intersect(const Rect& a, const Mask& b, float dx, float dy) { return a.intersect(b, dx, dy); }
// The polygon runs the test here, and it gets the same (dx, dy) that was passed in.
bool Collision::intersect(const Rect& a, const ConvexPolygon& b, float dx, float dy) { return b.intersect(a, dx, dy); }
// Same pattern as the convex case: the polygon tests against the box with the offset unchanged.
bool Collision::intersect(const Rect& a, const Polygon& b, float dx, float dy) { return b.intersect(a, dx, dy); }
bool Collision::intersect(const Line& a, const Line& b, float dx, float dy) { return a.intersect(b, dx, dy); }
bool Collision::intersect(const Line& a, const Disk& b, float dx, float dy) { return a.intersect(b, dx, dy); }
// Pairs with no typed test answer false outright. So through these functions a line never meets a
// mask or either polygon kind.
bool Collision::intersect(const Line&, const Mask&, float, float) { return false; }
bool Collision::intersect(const Line&, const ConvexPolygon&, float, float) { return false; }
bool Collision::intersect(const Line&, const Polygon&, float, float) { return false; }
bool Collision::intersect(const Disk& a, const Disk& b, float dx, float dy) { return a.intersect(b, dx, dy); }
// A disk likewise never meets a mask or a polygon of either kind here.
bool Collision::intersect(const Disk&, const Mask&, float, float) { return false; }
bool Collision::intersect(const Disk&, const ConvexPolygon&, float, float) { return false; }
bool Collision::intersect(const Disk&, const Polygon&, float, float) { return false; }
bool Collision::intersect(const Mask& a, const Mask& b, float dx, float dy) { return a.intersect(b, dx, dy); }
// A mask never meets a polygon of either kind here.
bool Collision::intersect(const Mask&, const ConvexPolygon&, float, float) { return false; }
bool Collision::intersect(const Mask&, const Polygon&, float, float) { return false; }
// Both outlines go through ConvexPolygon's separating-axis test.
bool Collision::intersect(const ConvexPolygon& a, const ConvexPolygon& b, float dx, float dy)
{
    return a.intersect(b, dx, dy);
}
// The general polygon runs the test, with the offset unchanged.
bool Collision::intersect(const ConvexPolygon& a, const Polygon& b, float dx, float dy)
{
    return b.intersect(a, dx, dy);
}
bool Collision::intersect(const Polygon& a, const Polygon& b, float dx, float dy) { return a.intersect(b, dx, dy); }

} // namespace amb

#endif // AMB_LIBRARY_BUILD
