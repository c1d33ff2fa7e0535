// Box tests: point, box overlap and segment against box; the other shapes'
// tests are reached through their own overloads.
#include "collision/rect.h"

#include "collision/convexPolygon.h"
#include "collision/disk.h"
#include "collision/line.h"
#include "collision/mask.h"
#include "collision/polygon.h"

#include <algorithm>
#include <cmath>

namespace amb {

void Rect::translate(float dx, float dy)
{
    x1 -= dx;
    x2 -= dx;
    y1 -= dy;
    y2 -= dy;
}

Rect Rect::translate(float dx, float dy) const { return Rect(x1 - dx, y1 - dy, x2 - dx, y2 - dy); }

void Rect::scale(float sx, float sy)
{
    x1 *= sx;
    x2 *= sx;
    y1 *= sy;
    y2 *= sy;
}

bool Rect::intersect(float x, float y) const { return x1 < x && x <= x2 && y1 < y && y <= y2; }

bool Rect::intersect(const Line& l, float dx, float dy) const
{
    const float px = l.x1 + dx, py = l.y1 + dy;
    const float qx = l.x2 + dx, qy = l.y2 + dy;
    const float lo = std::max(std::min(px, qx), x1);
    const float hi = std::min(std::max(px, qx), x2);
    if (lo > hi)
        return false;
    float ya, yb;
    if (std::fabs(static_cast<double>(qx - px)) > 1e-7) {
        const float m = (qy - py) / (qx - px);
        ya = py + (lo - px) * m;
        yb = py + (hi - px) * m;
    } else {
        ya = py;
        yb = qy;
    }
    if (ya > yb)
        std::swap(ya, yb);
    return std::max(ya, y1) <= std::min(yb, y2);
}

bool Rect::intersect(const Rect& r, float dx, float dy) const
{
    return x2 > r.x1 + dx && r.x2 + dx > x1 && y2 > r.y1 + dy && r.y2 + dy > y1;
}

bool Rect::intersect(const Disk& d, float dx, float dy) const { return d.intersect(*this, dx, dy); }

bool Rect::intersect(const Mask& m, float dx, float dy) const { return m.intersect(*this, dx, dy); }

bool Rect::intersect(const ConvexPolygon& p, float dx, float dy) const
{
#ifdef AMB_LIBRARY_BUILD
    return p.intersect(*this, -dx, -dy);
#else
    // The game's build has no polygons, so none can be asked about.
    (void)p, (void)dx, (void)dy;
    return false;
#endif
}

bool Rect::intersect(const Polygon& p, float dx, float dy) const
{
#ifdef AMB_LIBRARY_BUILD
    return p.intersect(*this, -dx, -dy);
#else
    // The game's build has no polygons, so none can be asked about.
    (void)p, (void)dx, (void)dy;
    return false;
#endif
}

bool Rect::collide(const Shape& other, float dx, float dy) const { return other.intersect(*this, -dx, -dy); }

Rect Rect::boundingBox() const { return *this; }

} // namespace amb
