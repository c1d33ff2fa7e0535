// The player's thrown weapon of a Tossing definition: it flies out hitting monsters, turns back at
// a wall, at its first hit (unless it pierces) or when its outward time ends, and homes on its
// thrower until caught.
#pragma once

#include "collision/rect.h"
#include "living/bullet.h"

#include <cstdint>

struct TossingDefinition;

class Boomerang : public BulletBase {
public:
    static const amb::Rect hitBox;
    // Distance at which the thrower catches it.
    static constexpr float catchDistance = 16.f;

    // The thrower keeps the counter and raises it after the throw; both are found again by the
    // thrower's id before every use. A null thrower or counter is allowed.
    Boomerang(float x, float y, unsigned tossing, float angle, amb::Object* thrower, std::int32_t* counter);

    void step(float dt) override;
    void draw() const override;
    DamageRecord damage() const override;

    const TossingDefinition& def() const;
    bool returning() const { return m_outwardTime == -1.f; }
    float outwardTime() const { return m_outwardTime; }
    float velocityX() const { return m_velocityX; }
    float velocityY() const { return m_velocityY; }
    float angle() const { return m_angle; }

private:
    // The thrower while it still exists, else null.
    amb::Object* thrower() const;
    void comeBack();

    float m_velocityX;
    float m_velocityY;
    std::uint32_t m_tossing;
    float m_outwardTime;
    float m_angle = 0;
    amb::Object* m_thrower;
    std::uint32_t m_throwerId;
    std::int32_t* m_counter;
};
