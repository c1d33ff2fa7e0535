// The bat and the toxic bat: they flutter in random directions, changing course every half second
// to one second, hurt whatever they touch, and hang in place while their death plays.
#pragma once

#include "collision/rect.h"
#include "living/damageContact.h"
#include "monsters/monster.h"
#include "terra/dynamicForSlopes.h"

class Bat : public Monster, public terra::DynamicForSlopes, public DamageContact {
public:
    enum State : std::int32_t { Flying = 0, Dead = 2 };
    static const amb::Rect box;

    Bat(std::int32_t level, float x, float y, std::uint16_t type);

    void onHurt() override;
    void update(float dt) override;
    void onDeath() override;
    void draw() const override;

    std::int32_t state() const { return m_state; }
    float turnTimer() const { return m_turnTimer; }
    float frame() const { return m_frame; }
    float facing() const { return m_facing; }
    float wanderVx() const { return m_wanderVx; }
    float wanderVy() const { return m_wanderVy; }

private:
    std::int32_t m_state = Flying;
    float m_turnTimer = 0;
    float m_frame = 0;
    float m_facing = 1;
    float m_wanderVx = 0;
    float m_wanderVy = 0;
};
