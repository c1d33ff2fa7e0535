// The four projectile motions.
#include "living/bulletMotion.h"

#include "math/mathFunctions.h"
#include "terra/dynamic.h"

#include <algorithm>
#include <cmath>

// Moves a terra::Dynamic each step by one of four motions: a straight line, a line with turning,
// acceleration and cosine wobble, a gravity arc, or a bounce. Each motion keeps its own velocity
// or angle state, and direction() and speed() read that state. makeBulletMotion picks the motion
// by type code from a parameter list whose first entry is the angle. It returns null for an
// unknown type or a list too short for that type.
void BulletDirectional::step(terra::Dynamic& p, float dt)
{
    const float s = dt * speed();
    const float d = direction();
    p.position.x += amb::lendirx(s, d);
    p.position.y += amb::lendiry(s, d);
}

BulletDirectionalExt::BulletDirectionalExt(
    float angle, float angularSpeed, float directionWobble, float speed, float acceleration, float speedWobble)
    : BulletDirectional(angle, speed), m_angularSpeed(angularSpeed), m_directionWobble(directionWobble),
      m_acceleration(acceleration), m_speedWobble(speedWobble)
{
}

void BulletDirectionalExt::step(terra::Dynamic& p, float dt)
{
    // The wobble phase grows by 0.3 per frame unit, and cos of it offsets both the direction and
    // the speed.
    m_phase += 0.3f * dt;
    // The base speed is capped at 20; the speed wobble is added on top of that cap.
    m_speed = std::min(20.f, m_speed + m_acceleration * dt);
    m_angle += m_angularSpeed * dt;
    BulletDirectional::step(p, dt);
}

float BulletDirectionalExt::direction() const { return m_angle + std::cos(m_phase) * m_directionWobble; }

float BulletDirectionalExt::speed() const { return m_speed + std::cos(m_phase) * m_speedWobble; }

BulletGravity::BulletGravity(float angle, float speed, float gravity)
    : m_vx(amb::lendirx(speed, angle)), m_vy(amb::lendiry(speed, angle)), m_gravity(gravity)
{
}

void BulletGravity::step(terra::Dynamic& p, float dt)
{
    m_vy += m_gravity * dt;
    p.position.x += m_vx * dt;
    p.position.y += m_vy * dt;
}

float BulletGravity::direction() const { return amb::pointDirection(0, 0, m_vx, m_vy); }

float BulletGravity::speed() const { return std::sqrt(m_vx * m_vx + m_vy * m_vy); }

BulletBounce::BulletBounce(float angle, float speed, float minimumBounceX, float minimumBounceY)
    : m_vx(amb::lendirx(speed, angle)), m_vy(amb::lendiry(speed, angle)), m_minimumX(minimumBounceX),
      m_minimumY(minimumBounceY)
{
}

void BulletBounce::step(terra::Dynamic& p, float dt)
{
    m_vy += 0.2f * dt;
    const float s = speed();
    // Velocity is scaled back to 20 keeping its direction; for example, (16, 16) of length about
    // 22.6 becomes about (14.1, 14.1).
    if (s > 20.f) {
        m_vx *= 20.f / s;
        m_vy *= 20.f / s;
    }
    p.moveAndCollide(dt, m_vx, m_vy);
    if (p.contactUp || p.contactDown)
        m_vy = amb::sign(-0.8f * m_vy) * std::max(m_minimumY, std::fabs(0.8f * m_vy));
    if (p.contactLeft || p.contactRight)
        m_vx = amb::sign(-0.8f * m_vx) * std::max(m_minimumX, std::fabs(0.8f * m_vx));
}

float BulletBounce::direction() const { return amb::pointDirection(0, 0, m_vx, m_vy); }

float BulletBounce::speed() const { return std::sqrt(m_vx * m_vx + m_vy * m_vy); }

std::unique_ptr<BulletMotion> makeBulletMotion(int type, const std::vector<float>& m, float speed)
{
    switch (type) {
    case 0:
        if (m.size() >= 1)
            return std::make_unique<BulletDirectional>(m[0], speed);
        break;
    case 1:
        if (m.size() >= 5)
            return std::make_unique<BulletDirectionalExt>(m[0], m[1], m[2], speed, m[3], m[4]);
        break;
    case 2:
        if (m.size() >= 2)
            return std::make_unique<BulletGravity>(m[0], speed, m[1]);
        break;
    case 3:
        if (m.size() >= 3)
            return std::make_unique<BulletBounce>(m[0], speed, m[1], m[2]);
        break;
    default:
        break;
    }
    return nullptr;
}
