// Slider: pressing on the track and dragging the knob.
#include "gui/slider.h"

#include "sprite/sprites.h"
#include "window/input.h"
#include "window/view.h"

#include <algorithm>

void Slider::setup(float x, float y, float min, float max)
{
    m_x = x;
    m_y = y;
    m_min = min;
    m_max = max;
    m_knob = 0;
    m_dragging = false;
}

float Slider::value() const
{
    // Linear in the knob: with bounds 0 and 10, knob 9 gives 0 + 9 / 45 × 10 = 2, and knob 0 gives
    // the minimum.
    return m_min + static_cast<float>(m_knob) / static_cast<float>(trackWidth) * (m_max - m_min);
}

bool Slider::isOver(float originX, float originY) const
{
    const float dx = amb::View::mouse_x() - originX, dy = amb::View::mouse_y() - originY;
    return m_x <= dx && dx <= m_x + trackWidth && m_y <= dy && dy <= m_y + trackHeight;
}

void Slider::update(float originX, float originY)
{
    const float dx = amb::View::mouse_x() - originX;
    // A fresh press over the track starts a drag and puts the knob under the pointer at once; a
    // held button that began off the track moves nothing.
    if (amb::mousePressed(amb::mb_left) && isOver(originX, originY)) {
        m_dragging = true;
        m_knob = static_cast<int>(dx - m_x);
    } else if (!amb::mouseCheck(amb::mb_left)) {
        // Releasing the button ends the drag, so the next move needs a new press on the track.
        m_dragging = false;
    } else if (m_dragging) {
        // Past either end the knob stays on the track.
        m_knob = std::clamp(static_cast<int>(dx - m_x), 0, trackWidth - 1);
    }
}

void Slider::draw(float originX, float originY) const
{
    amb::drawSprite("slider", static_cast<unsigned>(m_knob), originX + m_x, originY + m_y);
}
