// The walkers' hurt and death.
#include "monsters/walker.h"

// Walker is not the most-derived class, so these DynamicObject arguments are skipped and the
// most-derived constructor's are used.
Walker::Walker(const Look& look, std::int32_t level, std::int32_t state)
    : terra::DynamicObject(0.f, 0.f, 0, nullptr), Monster(look.type, level), m_look(look), m_state(state)
{
}

void Walker::onHurt() { hurtSound(m_look.hurtSound); }

void Walker::onDeath()
{
    Monster::onDeath();
    playSound(m_look.dieSound);
    m_state = m_look.dieState;
    // Resetting the clock makes the die animation and deadBody's timing start from zero.
    m_clock = 0;
}
