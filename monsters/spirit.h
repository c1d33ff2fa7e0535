// The ghost: it flies through walls on a straight course toward where it last saw its prey,
// overshoots, halts, turns and sets out again. A hit makes it flicker out and back, harmless and
// shielded meanwhile; nothing knocks it back.
#pragma once

#include "collision/rect.h"
#include "living/damageContact.h"
#include "monsters/monster.h"

#include <cstdint>

class Spirit : public Monster, public DamageContact {
public:
    enum State : std::int32_t { Appear = 0, Move = 1, Shift = 2, Dead = 3 };
    // Centred on the position.
    static const amb::Rect box;

    Spirit(std::int32_t level, float x, float y);

    bool canBeKnockedBack() const override { return false; }
    void onHurt() override;
    void update(float dt) override;
    void onDeath() override;
    void draw() const override;

    // Toward the nearest foe within 800 pixels, or on to the right without one.
    void chooseTarget();

    std::int32_t state() const { return m_state; }
    float facing() const { return m_facing; }
    float frame() const { return m_frame; }
    float hitTimer() const { return m_hitTimer; }
    float moveVx() const { return m_moveVx; }
    float moveVy() const { return m_moveVy; }
    float targetX() const { return m_targetX; }
    float targetY() const { return m_targetY; }

private:
    // Past the target point in its facing direction and 400 pixels or more from it.
    bool overshot() const;

    std::int32_t m_state = Appear;
    float m_facing = 1;
    float m_frame = 0;
    float m_hitTimer = -1;
    float m_moveVx = 0;
    float m_moveVy = 0;
    float m_targetX = 0;
    float m_targetY = 0;
};
