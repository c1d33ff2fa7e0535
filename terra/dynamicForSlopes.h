// Slope-walking movement (the player, monsters, dropped items): climbs one-
// and two-pixel steps, keeps grounded objects on the ground, slides off
// corners, and carries sub-pixel remainders from one move to the next.
#pragma once

#include "terra/dynamicObject.h"
#include "terra/solidObject.h"

namespace terra {

class DynamicForSlopes : public virtual DynamicObject, public SolidObject {
public:
    // The ground flag of the last move; no test.
    bool onGround() override;
    // Velocity is read, never changed.
    virtual void moveAndCollide(float dt, float extraVx, float extraVy);
    // Whether the object stands: supported below and still supported one
    // pixel to either side.
    virtual bool probeGround();

    // Gravity and frictions for one frame, then moveAndCollide. The extra
    // velocity counts for this move only; the last flag is not read.
    void stepPhysics(float dt, float gravity, float extraVx, float extraVy, float frictionX, float frictionY,
        float groundFactor, bool unused);

    // Sub-pixel remainders, each in (-1, 1); never reset by the physics.
    float remX = 0;
    float remY = 0;
    std::uint8_t ground = 0;

protected:
    // The most-derived class constructs DynamicObject, so the values given
    // here are never used.
    DynamicForSlopes() : DynamicObject(0.0f, 0.0f, 0, nullptr) {}

private:
    // placeFree at the current position moved by (dx, dy).
    bool freeAt(float dx, float dy) const { return placeFree(position.x + dx, position.y + dy); }
    // For j = 1, 2, 3: at the first j with something j pixels below, moves
    // down j - 1 and answers true.
    bool snapDown();
};

} // namespace terra
