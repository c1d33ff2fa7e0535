// The fourmilion: hidden in the ground, it shoots up when prey passes over it, bites upward for a
// moment and sinks back; dead, it sinks back and fades. Nothing in play creates it.
#pragma once

#include "collision/rect.h"
#include "living/damageContact.h"
#include "monsters/monster.h"
#include "terra/dynamicForSlopes.h"

#include <cstdint>

class Fourmilion : public Monster, public terra::DynamicForSlopes, public DamageContact {
public:
    enum State : std::int32_t { Hidden = 0, Rising = 1, Biting = 2, Sinking = 3 };
    static const amb::Rect collisionBox;
    // Its box stretched 32 px upward.
    static const amb::Rect biteBox;

    Fourmilion(std::int32_t level, float x, float y);

    void onHurt() override;
    void onDeath() override;
    void update(float dt) override;
    void draw() const override;

    // A living object of another team right above, its bottom less than 150 px over the top.
    bool preyAbove() const;

    std::int32_t state() const { return m_state; }
    std::int32_t stateTimer() const { return m_stateTimer; }
    float homeY() const { return m_homeY; }
    float alpha() const { return m_alpha; }

private:
    // Whole frames; true once the count is out.
    bool countDown(float dt);

    std::int32_t m_state = Hidden;
    std::int32_t m_stateTimer = 0;
    float m_homeY;
    float m_alpha = 1;
};
