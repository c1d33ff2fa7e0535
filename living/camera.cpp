// Camera placement: the look-ahead offset moves 3 pixels per frame unit and
// stops once past its limit, so it may overshoot by less than one step.
#include "living/camera.h"

#include "window/input.h"
#include "window/view.h"

namespace {
constexpr int vk_numpad7 = 103;
constexpr int vk_numpad8 = 104;
constexpr int vk_numpad9 = 105;
// These bound the look-ahead offset that is added to y: up to 70 pixels above the followed point
// and 75 below it.
constexpr float offsetTop = -70.f;
constexpr float offsetBottom = 75.f;
} // namespace

void Camera::clampView(amb::View& view, float left, float top, float right, float bottom)
{
    // Each test sees the view as the previous one left it. With bounds 0 to 100 and a width of
    // 150, x ends at 100 - 150 = -50.
    if (view.x() < left)
        view.setView(left, view.y(), view.width(), view.height());
    if (view.y() < top)
        view.setView(view.x(), top, view.width(), view.height());
    if (view.x() + view.width() >= right)
        view.setView(right - view.width(), view.y(), view.width(), view.height());
    if (view.y() + view.height() >= bottom)
        view.setView(view.x(), bottom - view.height(), view.width(), view.height());
}

void CameraFollows::lookUp()
{
    m_side = -1.f;
    m_recentring = false;
}

void CameraFollows::recentre() { m_recentring = true; }

void CameraFollows::lookDown()
{
    m_side = 1.f;
    m_recentring = false;
}

void CameraFollows::update(
    amb::View& view, float dt, float left, float top, float right, float bottom, float x, float y)
{
    // At dt 1 the offset moves 3 pixels a step. Looking down from -70, it reaches 74 after 48
    // steps and 77 after the 49th, where it stops.
    const float step = 3.f * dt;
    if (amb::keyPressed(vk_numpad7))
        lookUp();
    if (amb::keyPressed(vk_numpad8))
        recentre();
    // Numpad 9 sets the downward side and moves the offset in this same frame. Otherwise
    // recentring outranks the side, and a side of 0 or -1 drifts the offset up toward -70.
    if (amb::keyPressed(vk_numpad9)) {
        lookDown();
        if (m_offset < offsetBottom)
            m_offset += step;
    } else if (m_recentring) {
        // Clamped so that recentring stops exactly at 0: an offset of 2 with a step of 3 becomes
        // 0, not -1.
        if (m_offset > 0.f)
            m_offset = m_offset - step < 0.f ? 0.f : m_offset - step;
        else if (m_offset < 0.f)
            m_offset = m_offset + step > 0.f ? 0.f : m_offset + step;
    } else if (m_side > 0.f) {
        if (m_offset < offsetBottom)
            m_offset += step;
    } else if (m_offset > offsetTop) {
        m_offset -= step;
    }
    view.setView(x, y + m_offset, view.width(), view.height());
    clampView(view, left, top, right, bottom);
}

void CameraFreeFly::update(amb::View& view, float dt, float left, float top, float right, float bottom, float, float)
{
    // Truncated to whole pixels before Shift doubles it. Speed 4 at dt 0.2 gives 0.8, so the view
    // does not move that frame.
    float s = static_cast<float>(static_cast<int>(dt * m_speed));
    if (amb::keyCheck(amb::vk_shift))
        s *= 2.f;
    if (amb::keyCheck(amb::vk_right))
        view.translate(s, 0.f);
    if (amb::keyCheck(amb::vk_left))
        view.translate(-s, 0.f);
    if (amb::keyCheck(amb::vk_down))
        view.translate(0.f, s);
    if (amb::keyCheck(amb::vk_up))
        view.translate(0.f, -s);
    clampView(view, left, top, right, bottom);
}

void CameraLocked::update(amb::View& view, float, float left, float top, float right, float bottom, float, float)
{
    // The dt and the point it is given are ignored; only the bounds can move the view off its
    // fixed corner.
    view.setView(m_x, m_y, view.width(), view.height());
    clampView(view, left, top, right, bottom);
}
