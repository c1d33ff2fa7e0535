// Pixel-by-pixel movement that stops dead on contact (projectiles).
#pragma once

#include "terra/dynamicObject.h"
#include "terra/solidObject.h"

namespace terra {

class Dynamic : public virtual DynamicObject, public SolidObject {
public:
    // Not placeFree one pixel below.
    bool onGround() override;
    // Moves by dt x (velocity + extra): whole pixels on x then y, a blocked
    // axis zeroing its velocity and setting its contact flag; then the
    // fractional parts of the axes still moving, when free.
    virtual void moveAndCollide(float dt, float extraVx, float extraVy);

protected:
    // The most-derived class constructs DynamicObject, so the values given
    // here are never used.
    Dynamic() : DynamicObject(0.0f, 0.0f, 0, nullptr) {}
};

// A projectile that reflects its velocity off what it hits.
class DynamicBouncing : public Dynamic {
public:
    // moveAndCollide without extra velocity, then each blocked axis takes
    // back its velocity from before the move, reversed.
    void bounce(float dt);

    float spin = 0;

protected:
    DynamicBouncing() : DynamicObject(0.0f, 0.0f, 0, nullptr) {}
};

} // namespace terra
