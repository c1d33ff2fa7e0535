// How projectiles move: each owns one motion that moves it every step and tells the direction it
// flies in (it is drawn rotated by it). Types as spells number them: 0 straight, 1 straight with
// turn, acceleration and wobble, 2 ballistic, 3 ballistic bouncing off tiles.
#pragma once

#include <memory>
#include <vector>

namespace terra {
class Dynamic;
}

class BulletMotion {
public:
    BulletMotion() = default;
    BulletMotion(const BulletMotion&) = delete;
    BulletMotion& operator=(const BulletMotion&) = delete;
    virtual ~BulletMotion() = default;

    virtual void step(terra::Dynamic& projectile, float dt) = 0;
    // Degrees, counter-clockwise with y down.
    virtual float direction() const = 0;
    // Pixels per frame unit.
    virtual float speed() const = 0;
};

class BulletDirectional : public BulletMotion {
public:
    BulletDirectional(float angle, float speed) : m_angle(angle), m_speed(speed) {}

    // Straight along direction() at speed(), which a subclass may wobble; no tile collision.
    void step(terra::Dynamic& projectile, float dt) override;
    float direction() const override { return m_angle; }
    float speed() const override { return m_speed; }

protected:
    float m_angle;
    float m_speed;
};

class BulletDirectionalExt : public BulletDirectional {
public:
    BulletDirectionalExt(
        float angle, float angularSpeed, float directionWobble, float speed, float acceleration, float speedWobble);

    // Speed grows by the acceleration up to 20; the angle turns by the angular speed.
    void step(terra::Dynamic& projectile, float dt) override;
    float direction() const override;
    float speed() const override;

private:
    float m_angularSpeed;
    float m_directionWobble;
    float m_acceleration;
    float m_speedWobble;
    float m_phase = 0;
};

class BulletGravity : public BulletMotion {
public:
    BulletGravity(float angle, float speed, float gravity);

    void step(terra::Dynamic& projectile, float dt) override;
    float direction() const override;
    float speed() const override;

    float vx() const { return m_vx; }
    float vy() const { return m_vy; }

protected:
    float m_vx;
    float m_vy;

private:
    float m_gravity;
};

class BulletBounce : public BulletMotion {
public:
    BulletBounce(float angle, float speed, float minimumBounceX, float minimumBounceY);

    // Falls at 0.2, at most 20 fast, moved by the tile physics; each contact reflects the
    // crossing component at 80 %, never below its minimum.
    void step(terra::Dynamic& projectile, float dt) override;
    float direction() const override;
    float speed() const override;

    float vx() const { return m_vx; }
    float vy() const { return m_vy; }

private:
    float m_vx;
    float m_vy;
    float m_minimumX;
    float m_minimumY;
};

// A motion of a type with its parameters (angle first) and a speed; null for an unknown type or
// a parameter list too short for the type.
std::unique_ptr<BulletMotion> makeBulletMotion(int type, const std::vector<float>& parameters, float speed);
