// The mimic: once on the ground it hops toward the nearest foe in a loop of crouch, jump and
// landing, hurting what it touches in the air. Nothing in play creates it.
#pragma once

#include "collision/rect.h"
#include "living/damageContact.h"
#include "monsters/monster.h"
#include "terra/dynamicForSlopes.h"

#include <cstdint>

class Mimic : public Monster, public terra::DynamicForSlopes, public DamageContact {
public:
    enum State : std::int32_t { Wait = 0, Crouch = 1, Jump = 2, Land = 3, Die = 4 };
    // Mask and probe box; the position is its top-left corner.
    static const amb::Rect collisionBox;

    Mimic(std::int32_t level, float x, float y);

    bool canBeKnockedBack() const override { return m_state != Jump; }
    void onHurt() override;
    void onDeath() override;
    void update(float dt) override;
    void draw() const override;

    std::int32_t state() const { return m_state; }
    float facing() const { return m_facing; }
    float clock() const { return m_clock; }

private:
    // +1 toward a foe on the right within 400 px, -1 toward one on the left; unchanged without.
    void faceFoe();

    std::int32_t m_state = Wait;
    float m_facing = -1;
    float m_clock = 0;
};
