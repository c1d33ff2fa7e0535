// The small walkers that leap at their prey: they wander and rest, scuttle toward a foe within
// 400 pixels, crouch at 90 and spring at it, hurting whatever they touch while airborne. The
// headcrab and the crawler run this with their own figures.
#pragma once

#include "collision/rect.h"
#include "living/damageContact.h"
#include "monsters/monster.h"
#include "monsters/walking.h"
#include "terra/dynamicForSlopes.h"

#include <cstddef>
#include <cstdint>

class Pouncer : public Monster, public terra::DynamicForSlopes, public DamageContact {
public:
    enum State : std::int32_t { Idle = 0, Rest = 1, Walk = 2, Crouch = 3, Leap = 4, Die = 6 };

    void onHurt() override;
    void onDeath() override;
    void update(float dt) override;
    void draw() const override;

    std::int32_t state() const { return m_state; }
    float facing() const { return m_facing; }
    float clock() const { return m_clock; }
    float walkTime() const { return m_wander.walkTime; }
    const amb::Rect& box() const { return *m_figures.box; }

protected:
    struct Figures {
        std::uint16_t type;
        const char* atlas;
        // The position is its top-left corner; the sprite stands on its bottom centre.
        const amb::Rect* box;
        float walkClockRate;
        float walkSpeed;
        float crouchEnd;  // the crouch clock at which it springs
        float flatLeapVx; // the spring's horizontal speed with no wall ahead
        bool leapHitsAll; // else only the nearest target
        float deadEnd;    // the death clock at which the body is gone
        std::size_t hurtSound, dieSound, attackSound;
    };

    // The most-derived class constructs terra::DynamicObject with the position, its object type
    // and the box.
    Pouncer(const Figures& figures, std::int32_t level);

private:
    void updateIdle();
    // The input speed of this frame.
    float updateWalk(float dt);
    float updateCrouch(float dt);
    float updateLeap(float dt);
    void play(std::size_t entry) const;

    const Figures& m_figures;
    std::int32_t m_state = Idle;
    walking::Wander m_wander;
    float m_facing = -1;
    float m_clock = 0;
};
