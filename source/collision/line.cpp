// Segment tests: crossing another segment and nearest point to a circle.
#include "collision/line.h"

#include "collision/disk.h"

#include <cmath>

namespace amb {

bool Line::intersect(float, float) const { return false; }

// Solves for where the two carrier lines meet. ua is the fraction along this segment and ub the
// fraction along l, which is placed at (+dx, +dy). Both must lie strictly between 0 and 1, so
// segments that only touch at an end point do not count. Example: (0,0)-(2,2) against (0,2)-(2,0)
// gives den -8 and ua = ub = 0.5, so the result is true.
bool Line::intersect(const Line& l, float dx, float dy) const
{
    const float px = x2 - x1, py = y2 - y1;
    const float q1x = l.x1 + dx, q1y = l.y1 + dy;
    const float qx = l.x2 - l.x1, qy = l.y2 - l.y1;
    const float den = qy * px - qx * py;
    // Parallel and collinear segments never cross.
    if (den == 0)
        return false;
    const float ua = (qx * (y1 - q1y) - qy * (x1 - q1x)) / den;
    const float ub = ((y1 - q1y) * px - (x1 - q1x) * py) / den;
    return ua > 0 && ua < 1 && ub > 0 && ub < 1;
}

bool Line::intersect(const Rect& r, float dx, float dy) const { return r.intersect(*this, -dx, -dy); }

// Projects the disk centre, taken at (-dx, -dy), onto the segment and clamps it to the end points.
// It then compares squared distances, so a disk that only touches counts. Example: (0,0)-(10,0)
// with radius 3 at (5,3) gives t 5 and nearest point (5,0), and 9 >= 9 is true.
bool Line::intersect(const Disk& d, float dx, float dy) const
{
    const float cx = d.x - dx, cy = d.y - dy;
    const float e = x2 - x1, f = y2 - y1;
    const float len = std::sqrt(e * e + f * f);
    float nx = x1, ny = y1;
    // A segment of length 0 is its first point (no division by zero).
    if (len > 0) {
        const float t = (e / len) * (cx - x1) + (f / len) * (cy - y1);
        if (t >= len) {
            nx = x2;
            ny = y2;
        } else if (t > 0) {
            nx = x1 + e / len * t;
            ny = y1 + f / len * t;
        }
    }
    const float ex = cx - nx, ey = cy - ny;
    return d.radius * d.radius >= ex * ex + ey * ey;
}

bool Line::intersect(const Mask&, float, float) const { return false; }

bool Line::intersect(const ConvexPolygon&, float, float) const { return false; }

bool Line::intersect(const Polygon&, float, float) const { return false; }

// The offset is negated because other sees this line at (-dx, -dy), and Line arguments are placed
// at the offset as given.
bool Line::collide(const Shape& other, float dx, float dy) const { return other.intersect(*this, -dx, -dy); }

Rect Line::boundingBox() const { return Rect(x1, y1, x2, y2); }

} // namespace amb
