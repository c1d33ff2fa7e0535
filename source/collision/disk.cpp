// Circle tests against points, boxes and other circles (boundaries inclusive).
#include "collision/disk.h"

#include "collision/line.h"

#include <algorithm>

namespace amb {

void Disk::translate(float dx, float dy)
{
    x -= dx;
    y -= dy;
}

// Squared distances avoid a square root; a point on the rim counts as inside.
bool Disk::intersect(float px, float py) const { return radius * radius >= (x - px) * (x - px) + (y - py) * (y - py); }

bool Disk::intersect(const Line& l, float dx, float dy) const { return l.intersect(*this, dx, dy); }

bool Disk::intersect(const Rect& r, float dx, float dy) const
{
    // The nearest point of the box to the shifted centre is found by clamping. For example, centre
    // (0, 0), radius 5 and box (3, 4)-(10, 10) give nearest (3, 4); distance squared is 25 <= 25,
    // so they meet.
    const float cx = x - dx, cy = y - dy;
    const float nx = std::min(std::max(cx, r.x1), r.x2);
    const float ny = std::min(std::max(cy, r.y1), r.y2);
    return radius * radius >= (cx - nx) * (cx - nx) + (cy - ny) * (cy - ny);
}

bool Disk::intersect(const Disk& d, float dx, float dy) const
{
    const float sum = radius + d.radius;
    // The offset is added to the centre difference; touching rims count as meeting.
    const float ex = x - d.x + dx, ey = y - d.y + dy;
    return sum * sum >= ex * ex + ey * ey;
}

bool Disk::intersect(const Mask&, float, float) const { return false; }

bool Disk::intersect(const ConvexPolygon&, float, float) const { return false; }

bool Disk::intersect(const Polygon&, float, float) const { return false; }

// The other shape's typed overload runs with this disk, and the offset is passed unchanged.
bool Disk::collide(const Shape& other, float dx, float dy) const { return other.intersect(*this, dx, dy); }

Rect Disk::boundingBox() const { return Rect(x - radius, y - radius, x + radius, y + radius); }

} // namespace amb
