// Convex polygon: outline editing, rotation and separating-axis tests.
// Compiled into the engine library only; the game's build has no polygons.
#include "collision/convexPolygon.h"

#ifdef AMB_LIBRARY_BUILD

#include "collision/polygon.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace amb {

namespace {

// Returns -1, 0 or 1.
int sign(float v) { return (v > 0) - (v < 0); }

// Signed length of t times the axis: positive when t points along the axis.
float signedLength(float ax, float ay, float t)
{
    // For a nonzero axis this equals t times the axis length, with a sign. For example, axis (3,
    // 4) with t = 2 gives 10, and with t = -2 gives -10. With t = 0 the signs differ, so the
    // result is -0.
    const float len = std::sqrt((ax * t) * (ax * t) + (ay * t) * (ay * t));
    const bool along = sign(ax * t) == sign(ax) && sign(ay * t) == sign(ay);
    return along ? len : -len;
}

void project(const std::vector<float>& points, float ax, float ay, float dx, float dy, float& lo, float& hi)
{
    lo = std::numeric_limits<float>::infinity();
    hi = -lo;
    // Each (x, y) pair is moved by (dx, dy) and then projected. With fewer than two floats, lo
    // stays at +infinity and hi at -infinity.
    for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
        const float t = ax * (points[i] + dx) + ay * (points[i + 1] + dy);
        const float v = signedLength(ax, ay, t);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
}

bool boxesOverlap(const Rect& a, const Rect& b, float dx, float dy) { return a.intersect(b, dx, dy); }

} // namespace

ConvexPolygon::ConvexPolygon(const float* points, int n, bool centre)
{
    set(points, n);
    // Centring runs after set, so it uses the box of the new outline.
    if (centre)
        center();
}

void ConvexPolygon::set(const float* points, int n)
{
    // An outline needs at least one point to close; nothing to append otherwise.
    if (!points || n <= 0)
        return;
    // Reads 2n floats, which the caller must supply. The new points are appended to any already
    // there rather than replacing them.
    m_vertices.insert(m_vertices.end(), points, points + 2 * static_cast<std::size_t>(n));
    m_vertices.push_back(points[0]);
    m_vertices.push_back(points[1]);
    updateBoundingBox();
}

void ConvexPolygon::clear() { m_vertices.clear(); }

void ConvexPolygon::updateBoundingBox()
{
    if (m_vertices.empty())
        return;
    // The box starts at the first point, so the min/max below never start from infinity.
    Rect b(m_vertices[0], m_vertices[1], m_vertices[0], m_vertices[1]);
    for (std::size_t i = 0; i + 1 < m_vertices.size(); i += 2) {
        b.x1 = std::min(b.x1, m_vertices[i]);
        b.x2 = std::max(b.x2, m_vertices[i]);
        b.y1 = std::min(b.y1, m_vertices[i + 1]);
        b.y2 = std::max(b.y2, m_vertices[i + 1]);
    }
    m_box = b;
}

void ConvexPolygon::center()
{
    if (m_vertices.empty())
        return;
    // translate subtracts, so passing the box centre moves that centre to the origin. For example,
    // a box from (10, 20) to (30, 60) has centre (20, 40) and ends up at (-10, -20) to (10, 20).
    translate((m_box.x1 + m_box.x2) * 0.5f, (m_box.y1 + m_box.y2) * 0.5f);
}

void ConvexPolygon::translate(float dx, float dy)
{
    for (std::size_t i = 0; i + 1 < m_vertices.size(); i += 2) {
        m_vertices[i] -= dx;
        m_vertices[i + 1] -= dy;
    }
    // The box is moved along with the points instead of being recomputed.
    m_box.translate(dx, dy);
}

void ConvexPolygon::scale(float sx, float sy)
{
    for (std::size_t i = 0; i + 1 < m_vertices.size(); i += 2) {
        m_vertices[i] *= sx;
        m_vertices[i + 1] *= sy;
    }
    m_box.scale(sx, sy);
}

void ConvexPolygon::rotate(float degrees)
{
    // Degrees become radians; the trigonometry is done in double and narrowed to float.
    const float r = degrees * 3.1415927f / 180.0f;
    const float c = static_cast<float>(std::cos(static_cast<double>(r)));
    const float s = static_cast<float>(std::sin(static_cast<double>(r)));
    for (std::size_t i = 0; i + 1 < m_vertices.size(); i += 2) {
        const float x = m_vertices[i], y = m_vertices[i + 1];
        // Standard rotation about the origin: for example, (1, 0) turned by 90 degrees becomes
        // about (0, 1).
        m_vertices[i] = c * x - s * y;
        m_vertices[i + 1] = s * x + c * y;
    }
    updateBoundingBox();
}

void ConvexPolygon::rotateFrom(const ConvexPolygon& src, float c, float s, float px, float py)
{
    // Copy first: src may be this polygon.
    const std::vector<float> points = src.m_vertices;
    // Resizing to the source's size drops any extra vertices this polygon had.
    m_vertices.resize(points.size(), 0.0f);
    for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
        // The pivot is subtracted before rotating and never added back, so the pivot ends up at
        // the origin.
        const float x = points[i] - px, y = points[i + 1] - py;
        m_vertices[i] = c * x - s * y;
        m_vertices[i + 1] = s * x + c * y;
    }
    updateBoundingBox();
}

void ConvexPolygon::rotate(const ConvexPolygon& src, float degrees) { rotate(src, degrees, 0.0f, 0.0f); }

void ConvexPolygon::rotate(const ConvexPolygon& src, float c, float s) { rotateFrom(src, c, s, 0.0f, 0.0f); }

void ConvexPolygon::rotate(const ConvexPolygon& src, float degrees, float px, float py)
{
    const float r = degrees * 3.1415927f / 180.0f;
    rotateFrom(src, static_cast<float>(std::cos(static_cast<double>(r))),
        static_cast<float>(std::sin(static_cast<double>(r))), px, py);
}

float ConvexPolygon::getMinimumTranslationVector(
    const std::vector<float>& other, float ax, float ay, float dx, float dy) const
{
    float min1, max1, min2, max2;
    project(m_vertices, ax, ay, 0.0f, 0.0f, min1, max1);
    project(other, ax, ay, dx, dy, min2, max2);
    // Total span minus both lengths. For example, own [0, 4] and other [3, 10] give 10 - 0 - 11 =
    // -1, an overlap of 1. Other [5, 10] gives a gap of 1. Touching at [4, 10] gives 0, which is
    // not > 0, so it counts as meeting.
    return std::max(max1, max2) - std::min(min1, min2) - ((max2 - min2) + (max1 - min1));
}

// Points and lines never meet a convex polygon here.
bool ConvexPolygon::intersect(float, float) const { return false; }

bool ConvexPolygon::intersect(const Line&, float, float) const { return false; }

bool ConvexPolygon::intersect(const Rect& r, float dx, float dy) const
{
    // An empty outline covers nothing.
    if (m_vertices.empty() || !boxesOverlap(m_box, r, dx, dy))
        return false;
    // The four corners go round the box. They need no closing point, since only their projections
    // are used.
    const std::vector<float> corners = {r.x1, r.y1, r.x2, r.y1, r.x2, r.y2, r.x1, r.y2};
    for (std::size_t i = 0; i + 3 < m_vertices.size(); i += 2) {
        // The edge normal is (-(y2 - y1), x2 - x1). Thanks to the stored closing point, the loop
        // also covers the last edge back to the start.
        const float ax = -(m_vertices[i + 3] - m_vertices[i + 1]), ay = m_vertices[i + 2] - m_vertices[i];
        if (getMinimumTranslationVector(corners, ax, ay, dx, dy) > 0)
            return false;
    }
    // The box's own axes come next. A gap on any axis, polygon or box, separates the shapes.
    static const float axes[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    for (const auto& a : axes)
        if (getMinimumTranslationVector(corners, a[0], a[1], dx, dy) > 0)
            return false;
    return true;
}

bool ConvexPolygon::intersect(const Disk&, float, float) const { return false; }

bool ConvexPolygon::intersect(const Mask&, float, float) const { return false; }

bool ConvexPolygon::intersect(const ConvexPolygon& b, float dx, float dy) const
{
    if (m_vertices.empty() || b.m_vertices.empty() || !boxesOverlap(m_box, b.m_box, dx, dy))
        return false;
    // Normals of both outlines are tried. Each time b's vertices, moved by (dx, dy), are projected
    // against this polygon.
    for (const std::vector<float>* edges : {&m_vertices, &b.m_vertices}) {
        const std::vector<float>& v = *edges;
        for (std::size_t i = 0; i + 3 < v.size(); i += 2) {
            const float ax = -(v[i + 3] - v[i + 1]), ay = v[i + 2] - v[i];
            if (getMinimumTranslationVector(b.m_vertices, ax, ay, dx, dy) > 0)
                return false;
        }
    }
    return true;
}

// The general polygon runs the test with the offset negated.
bool ConvexPolygon::intersect(const Polygon& p, float dx, float dy) const { return p.intersect(*this, -dx, -dy); }

// Double dispatch: the other shape's typed overload runs with this polygon and the negated offset.
bool ConvexPolygon::collide(const Shape& other, float dx, float dy) const { return other.intersect(*this, -dx, -dy); }

Rect ConvexPolygon::boundingBox() const { return m_box; }

} // namespace amb

#endif // AMB_LIBRARY_BUILD
