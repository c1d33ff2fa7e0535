// The small walkers that leap at their prey: they wander and rest, scuttle toward a foe within
// 400 pixels, crouch at 90 and spring at it, hurting whatever they touch while airborne. The
// headcrab and the crawler run this with their own figures.
#pragma once

#include "living/damageContact.h"
#include "monsters/walker.h"

#include <cstddef>
#include <cstdint>

class Pouncer : public Walker, public DamageContact {
public:
    enum State : std::int32_t { Idle = 0, Rest = 1, Walk = 2, Crouch = 3, Leap = 4, Die = 6 };

    void update(float dt) override;
    void draw() const override;

protected:
    // One size class: the sprite stands on the bottom centre of the box.
    struct Figures : Look {
        float walkClockRate;
        float walkSpeed;
        float crouchEnd;  // the crouch clock at which it springs
        float flatLeapVx; // the spring's horizontal speed with no wall ahead
        bool leapHitsAll; // else only the nearest target
        float deadEnd;    // the death clock at which the body is gone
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

    const Figures& m_figures;
};
