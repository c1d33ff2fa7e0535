// What the walkers with a figures table share (the zombi and its kin, the pouncers, the prowlers):
// size class, state, facing, clock and wander timer, the look every figures table opens with, and
// their hurt and death.
#pragma once

#include "collision/rect.h"
#include "monsters/monster.h"
#include "monsters/walking.h"
#include "terra/dynamicForSlopes.h"

#include <cstddef>
#include <cstdint>

class Walker : public Monster, public terra::DynamicForSlopes {
public:
    // What every walker's figures table opens with.
    struct Look {
        std::uint16_t type;
        const char* atlas;
        // One box per size class; the position is its top-left corner.
        const amb::Rect* boxes;
        std::int32_t dieState;
        std::size_t hurtSound, dieSound, attackSound;
    };

    // The hurt sound while alive.
    void onHurt() override;
    // Souls and loot, the death sound, then the die state from its start.
    void onDeath() override;

    int sizeClass() const { return m_sizeClass; }
    std::int32_t state() const { return m_state; }
    float facing() const { return m_facing; }
    float clock() const { return m_clock; }
    float walkTime() const { return m_wander.walkTime; }
    const amb::Rect& box() const { return m_look.boxes[m_sizeClass]; }

protected:
    // The most-derived class constructs terra::DynamicObject.
    Walker(const Look& look, std::int32_t level, std::int32_t state);

    const Look& m_look;
    int m_sizeClass = 0;
    std::int32_t m_state;
    float m_facing = -1;
    float m_clock = 0;
    walking::Wander m_wander;
};
