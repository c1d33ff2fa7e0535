// The game clock: the fraction of the day (0 midnight, 0.5 noon), the days completed, the
// once-per-hour and once-per-day signals of the last step, and the rainy-day draw made at every
// midnight. A day lasts about 86 393 frame units (24 minutes at 60 frames per second).
#pragma once

#include <cstdint>

class GameTime {
public:
    // Day fraction gained per frame unit at speed 1.
    static constexpr double rate = 1.1575e-05;

    // Clears the signals, advances the fraction, raises the hour and day signals it crossed.
    void update(float dt);

    float dayFraction() const { return m_time; }
    // Clamped to [0, 1]; also the previous fraction, so a loaded time signals no hour.
    void setDayFraction(float fraction);
    std::int32_t dayCount() const { return m_days; }
    void setDayCount(std::int32_t days) { m_days = days; }
    bool hourChanged() const { return m_hourChanged; }
    bool dayChanged() const { return m_dayChanged; }
    bool isRainyDay() const { return m_rainyDay; }
    // 19:12 to 20:24.
    bool isDusk() const;
    // 20:24 to 06:14.
    bool isNight() const;
    void setSpeed(float speed) { m_speed = speed; }
    float speed() const { return m_speed; }

private:
    float m_time = 0.5f;
    float m_previous = 1.0f;
    float m_speed = 1.0f;
    std::int32_t m_days = 0;
    bool m_hourChanged = false;
    bool m_dayChanged = false;
    bool m_rainyDay = false;
};
