// The clock's step, hour and day crossings.
#include "common/time.h"

#include "core/random.h"

#include <cassert>
#include <cmath>

namespace {

constexpr float hour = 1.f / 24.f;

long long hourOf(float t) { return static_cast<long long>(std::floor(t / hour)); }

} // namespace

void GameTime::update(float dt)
{
    m_hourChanged = false;
    m_dayChanged = false;
    m_time = static_cast<float>(static_cast<double>(m_time) + rate * m_speed * dt);
    // Before the day wraps, so the midnight step also signals its hour.
    if (hourOf(m_time) > hourOf(m_previous))
        m_hourChanged = true;
    if (m_time >= 1.f) {
        m_time -= 1.f;
        ++m_days;
        m_dayChanged = true;
        m_rainyDay = (amb::rand() & 3) == 0;
    }
    assert(m_time >= 0.f && "_time >= 0.f");
    m_previous = m_time;
}

void GameTime::setDayFraction(float fraction)
{
    // Not-a-number from a damaged save counts as midnight.
    const float v = std::isnan(fraction) ? 0.f : (fraction < 0.f ? 0.f : (fraction > 1.f ? 1.f : fraction));
    m_time = v;
    m_previous = v;
}

bool GameTime::isDusk() const { return m_time >= 0.8f && m_time < 0.85f; }

bool GameTime::isNight() const { return (m_time >= 0.85f && m_time <= 1.f) || (m_time >= 0.f && m_time <= 0.26f); }
