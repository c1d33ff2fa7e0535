// Invulnerability on the wall clock.
#include "living/invincible.h"

#include "living/wallClock.h"
#include "window/framerate.h"

bool Invincible::isInvincible() const
{
    // Elapsed seconds are scaled by deltaTime before the test. With duration 1, 0.4 s elapsed and
    // a factor of 2, the scaled time is 0.8, so the object is still invincible.
    const double elapsed = static_cast<double>(wallClockNanoseconds() - m_start) / 1e9;
    return m_duration >= elapsed * amb::deltaTime();
}

void Invincible::start(float seconds)
{
    m_duration = seconds;
    m_start = wallClockNanoseconds();
}
