// Polygon made of convex parts: a box check, then the parts' own tests.
// Compiled into the engine library only; the game's build has no polygons.
#include "collision/polygon.h"

#ifdef AMB_LIBRARY_BUILD

#include <algorithm>
#include <cmath>

namespace amb {

// Points are x, y pairs, so each part moves start on by 2 * n floats, and a negative count is read
// as 0. Example: counts {3, 4} give part 0 floats 0 to 5, and part 1 starts at float 6. Null input
// or partCount <= 0 leaves no parts and the default zero box.
Polygon::Polygon(const float* points, const int* counts, int partCount, bool centre)
{
    if (points && counts && partCount > 0) {
        m_parts.reserve(static_cast<std::size_t>(partCount));
        std::size_t start = 0;
        for (int i = 0; i < partCount; ++i) {
            const int n = std::max(counts[i], 0);
            m_parts.emplace_back(points + start, n, false);
            start += 2 * static_cast<std::size_t>(n);
        }
    }
    updateBoundingBox();
    if (centre)
        center();
}

// The box is the union of the parts' boxes. With no parts, the previous box is kept.
void Polygon::updateBoundingBox()
{
    if (m_parts.empty())
        return;
    m_box = m_parts[0].boundingBox();
    for (std::size_t i = 1; i < m_parts.size(); ++i) {
        const Rect b = m_parts[i].boundingBox();
        m_box.x1 = std::min(m_box.x1, b.x1);
        m_box.y1 = std::min(m_box.y1, b.y1);
        m_box.x2 = std::max(m_box.x2, b.x2);
        m_box.y2 = std::max(m_box.y2, b.y2);
    }
}

void Polygon::center()
{
    if (m_parts.empty())
        return;
    // translate moves by minus its arguments, so the box centre lands on the origin. Example: box
    // (2, 2, 6, 4) has centre (4, 3) and becomes (-2, -1, 2, 1).
    const Pt2 c = m_box.center();
    translate(c.x, c.y);
}

void Polygon::translate(float dx, float dy)
{
    for (ConvexPolygon& part : m_parts)
        part.translate(dx, dy);
    // The box moves with the parts, so it needs no rebuild here, unlike in rotate.
    m_box.translate(dx, dy);
}

void Polygon::rotate(const Polygon& src, float degrees)
{
    // Sine and cosine are computed once and shared by every part. When src is this polygon, its
    // parts are rotated in place from themselves; otherwise the part count is first matched to
    // src.
    const float r = degrees * 3.1415927f / 180.0f;
    const float c = static_cast<float>(std::cos(static_cast<double>(r)));
    const float s = static_cast<float>(std::sin(static_cast<double>(r)));
    if (&src != this)
        m_parts.resize(src.m_parts.size());
    for (std::size_t i = 0; i < m_parts.size(); ++i)
        m_parts[i].rotate(src.m_parts[i], c, s);
    // Rotation changes the extents, so the box is rebuilt from the rotated parts.
    updateBoundingBox();
}

bool Polygon::intersect(float, float) const { return false; }

bool Polygon::intersect(const Line&, float, float) const { return false; }

bool Polygon::intersect(const Rect& r, float dx, float dy) const
{
    if (!m_box.intersect(r, dx, dy))
        return false;
    for (const ConvexPolygon& part : m_parts)
        if (part.intersect(r, dx, dy))
            return true;
    return false;
}

bool Polygon::intersect(const Disk&, float, float) const { return false; }

bool Polygon::intersect(const Mask&, float, float) const { return false; }

bool Polygon::intersect(const ConvexPolygon& p, float dx, float dy) const
{
    if (!m_box.intersect(p.boundingBox(), dx, dy))
        return false;
    for (const ConvexPolygon& part : m_parts)
        if (part.intersect(p, dx, dy))
            return true;
    return false;
}

bool Polygon::intersect(const Polygon& p, float dx, float dy) const
{
    // The box test rejects most pairs before the nested loop, which costs this polygon's part
    // count times p's part count in part tests.
    if (!m_box.intersect(p.m_box, dx, dy))
        return false;
    for (const ConvexPolygon& part : m_parts)
        for (const ConvexPolygon& other : p.m_parts)
            if (part.intersect(other, dx, dy))
                return true;
    return false;
}

bool Polygon::collide(const Shape& other, float dx, float dy) const { return other.intersect(*this, -dx, -dy); }

Rect Polygon::boundingBox() const { return m_box; }

} // namespace amb

#endif // AMB_LIBRARY_BUILD
