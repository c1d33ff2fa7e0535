// Blending along an evenly spaced list of colours.
#include "color/colorGradient.h"

#include <algorithm>
#include <cmath>

namespace amb {

ColorGradient::ColorGradient(const std::vector<Color>& colors) : m_colors(colors) {}

void ColorGradient::add(Color c) { m_colors.push_back(c); }

Color ColorGradient::lerp(float t) const
{
    if (m_colors.empty())
        return Color();
    // Held to [0, 1] so that the index stays inside the list.
    t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
    const std::size_t n = m_colors.size();
    const float a = static_cast<float>(n - 1) * t;
    const std::size_t i = std::min(static_cast<std::size_t>(a), n - 1);
    if (i + 1 < n)
        return Color::lerp(m_colors[i], m_colors[i + 1], a - static_cast<float>(i));
    return m_colors[i];
}

} // namespace amb
