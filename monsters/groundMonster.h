// A walking monster steered like the player: its AI sets left, right and primary bits of an input
// mask and the ground-monster states read them to walk, turn, jump and attack. Subclasses fill in
// the speeds, the jump and the sounds.
#pragma once

#include "living/input.h"
#include "living/reversable.h"
#include "monsters/monster.h"
#include "terra/dynamicForSlopes.h"

#include <cstdint>

class GroundMonster : public Reversable, public Monster, public terra::DynamicForSlopes {
public:
    // The most-derived class constructs terra::DynamicObject with the position, its object type
    // and its mask. Faces right, no bits, no walk.
    GroundMonster(std::uint16_t type, std::int32_t level);

    void onHurt() override;
    // One physics step with the walk the current state asks for.
    void update(float dt) override;

    // Upward speed at the start of a jump.
    virtual float jumpSpeed() const { return 0.f; }
    virtual float walkSpeed() const { return 1.f; }
    // Factor on the walk speed while in the air.
    virtual float airControl() const { return 1.f; }
    virtual bool canJump() const { return false; }
    virtual void playHurtSound() {}
    virtual void playDieSound() {}
    virtual void playAttackSound() {}

    // The AI: toward the nearest foe within 600 px until within one and a half widths of it, then
    // the primary bit while it is within verticalReach up or down. Nothing in the air.
    void think(std::int32_t verticalReach);

    // There is room above when the monster could stand one pixel higher.
    bool roomAbove() const { return placeFree(position.x, position.y - 1.f); }

    // Past the wind-up of an attack: a one-frame 64 x 64 blow in front of the monster.
    void swing(const DamageRecord& record);

    Input input;
    // An extra velocity of every move, not the object's own.
    float walkVelocity = 0.f;
};
