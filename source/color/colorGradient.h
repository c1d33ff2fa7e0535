// Colours evenly spaced over [0, 1] and blended between neighbours: the
// colour of a particle over its life.
#pragma once

#include "color/color.h"

#include <vector>

#pragma GCC visibility push(default)
namespace amb {

class ColorGradient {
public:
    ColorGradient() = default;
    explicit ColorGradient(const std::vector<Color>& colors);

    void add(Color c);

    // The blend at t; opaque black when empty. t outside [0, 1] counts as
    // the nearer end.
    Color lerp(float t) const;

    // No range check: the caller keeps i below the colour count.
    Color& at(unsigned i) { return m_colors[i]; }
    const Color& at(unsigned i) const { return m_colors[i]; }
    const std::vector<Color>& colors() const { return m_colors; }

private:
    std::vector<Color> m_colors;
};

} // namespace amb
#pragma GCC visibility pop
