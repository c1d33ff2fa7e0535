// Colours placed at arbitrary positions and blended between them: the sky's
// colours over the day. Points are kept in the order added, never sorted, so
// callers add them by ascending position.
#pragma once

#include "color/color.h"

#include <vector>

#pragma GCC visibility push(default)
namespace amb {

class ColorRamp {
public:
    struct KeyPoint {
        float position;
        Color color;
    };

    // Appends a point with c's red, green and blue, opaque.
    void add(float position, const Color& c);
    void clear();

    // True without points, or at or beyond either end point.
    bool outside(float x) const;
    // The first point at or before it, the last at or after it, else {0, black}.
    KeyPoint outsidePoint(float x) const;
    // For x above the first point: the point before the first one at or
    // after x (index set to it); the first point (index 0) when none is.
    // Null, index 0, without points.
    const KeyPoint* find(float x, int& index) const;
    // The point after index, or the last point; null without points.
    const KeyPoint* findNext(int index) const;

    // End colours held outside the range, linear blend inside; opaque black
    // without points.
    Color color(float x) const;
    // Per channel cubic through color(x - d), color(x), color(x + d) and
    // color(x + 2d), taken halfway between x and x + d.
    Color colorBicubic(float x, float d) const;

private:
    std::vector<KeyPoint> m_points;
};

} // namespace amb
#pragma GCC visibility pop
