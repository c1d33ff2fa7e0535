// Linear and cubic blending between positioned colours.
#include "color/colorRamp.h"

#include <algorithm>
#include <cmath>

namespace amb {

// Only the colour's alpha is replaced; points are neither sorted nor merged, so a second point at
// an existing position is simply appended after it.
void ColorRamp::add(float position, const Color& c) { m_points.push_back({position, Color(c.r, c.g, c.b, 255)}); }

void ColorRamp::clear() { m_points.clear(); }

bool ColorRamp::outside(float x) const
{
    // The comparisons include the end points, so a ramp with one point counts as outside for every
    // x. color() therefore never blends between two points at one position.
    return m_points.empty() || x <= m_points.front().position || x >= m_points.back().position;
}

ColorRamp::KeyPoint ColorRamp::outsidePoint(float x) const
{
    if (!m_points.empty()) {
        if (x <= m_points.front().position)
            return m_points.front();
        if (x >= m_points.back().position)
            return m_points.back();
    }
    // Reached only without points; color() returns black for that case before calling here.
    return {0.0f, Color()};
}

const ColorRamp::KeyPoint* ColorRamp::find(float x, int& index) const
{
    index = 0;
    if (m_points.empty())
        return nullptr;
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        // A linear scan from the front, which relies on the ascending order of the points.
        if (m_points[i].position >= x) {
            // A first point at or after x has nothing before it.
            if (i == 0)
                break;
            index = static_cast<int>(i - 1);
            return &m_points[i - 1];
        }
    }
    // Called from color() with x strictly between the end points, the loop has always returned
    // before reaching this line.
    return &m_points.front();
}

const ColorRamp::KeyPoint* ColorRamp::findNext(int index) const
{
    if (m_points.empty())
        return nullptr;
    // An index of -1 also gives 0, because it is cast to the largest size_t and adding 1 wraps to
    // 0.
    const std::size_t next = index < -1 ? 0 : static_cast<std::size_t>(index) + 1;
    return next < m_points.size() ? &m_points[next] : &m_points.back();
}

Color ColorRamp::color(float x) const
{
    if (m_points.empty())
        return Color();
    if (outside(x))
        return outsidePoint(x).color;
    int index = 0;
    const KeyPoint* p = find(x, index);
    const KeyPoint* q = findNext(index);
    // Example: points at 0 (black) and 10 (white) and x = 2.5 give index 0 and the next point, so
    // the blend weight is 2.5 / 10 = 0.25.
    return Color::lerp(p->color, q->color, (x - p->position) / (q->position - p->position));
}

Color ColorRamp::colorBicubic(float x, float d) const
{
    const Color c0 = color(x - d), c1 = color(x), c2 = color(x + d), c3 = color(x + 2.0f * d);
    Color out;
    for (int i = 0; i < 4; ++i) {
        const float y0 = c0[i], y1 = c1[i], y2 = c2[i], y3 = c3[i];
        const float a0 = y3 - y2 - y0 + y1;
        const float a1 = y0 - y1 - a0;
        const float a2 = y2 - y0;
        const float a3 = y1;
        // This is the cubic a0·t³ + a1·t² + a2·t + a3 at t = 0.5. Four equal samples of 100 give
        // a0 = a1 = a2 = 0, so v = 100.
        const float v = a0 / 8.0f + a1 / 4.0f + a2 / 2.0f + a3;
        // The cubic can overshoot its samples, so v is clamped to 0..255, and NaN becomes 0 before
        // the narrowing cast.
        out[i] = static_cast<unsigned char>(std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 255.0f));
    }
    return out;
}

} // namespace amb
