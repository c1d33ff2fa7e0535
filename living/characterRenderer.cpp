// The paper doll's pose and attack clocks.
#include "living/characterRenderer.h"

namespace {

// Frames per frame unit of each pose; the dash poses hold their frame.
float poseSpeed(std::int32_t pose)
{
    switch (pose) {
    case 2:
        return 0.2f;
    case 3:
    case 4:
        return 0.3f;
    case 7:
    case 8:
    case 9:
    case 10:
        return 0.2f;
    default:
        return 0.f;
    }
}

} // namespace

void CharacterRenderer::setPose(std::int32_t pose)
{
    m_pose = pose;
    m_poseClock = pose == 5 ? 1.f : 0.f;
}

void CharacterRenderer::startAttack(std::int32_t attack, float speed)
{
    m_attack = attack;
    m_attackSpeed = speed;
    m_attackClock = attack >= 1 && attack <= 3 ? 0.01f : 0.f;
}

void CharacterRenderer::step(float dt)
{
    m_poseClock += dt * poseSpeed(m_pose);
    if (m_attack >= 1 && m_attack <= 3 && m_attackClock > 0) {
        m_attackClock += dt * m_attackSpeed * 0.3f;
        if (m_attackClock >= 6) {
            m_attackClock = 0;
            m_attack = 0;
        }
    }
    if (m_attack == 4 || m_attack == 5)
        m_attack = 0;
}
