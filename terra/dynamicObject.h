// Moving objects: a scene object with a velocity and the placement test that
// the tile physics asks for every position it tries. A virtual base, so an
// object mixing several movement classes has one position and one velocity.
#pragma once

#include "scene/object.h"

namespace terra {

class DynamicObject : public amb::Object {
public:
    // The most-derived class calls this; velocity starts at (0, 0).
    DynamicObject(float x, float y, int objectIndex, const amb::Shape* mask);

    // Moves by the velocity without any collision test.
    virtual void move(float dt);
    virtual void setVelocity(float vx, float vy);
    // Adds (vx, vy) when add is set, else replaces the velocity.
    virtual void setVelocity(float vx, float vy, bool add);
    // Whether the object may stand with its position at (x, y); moving
    // classes answer with the engine's tile test.
    virtual bool placeFree(float x, float y) const;

    float vx = 0;
    float vy = 0;
};

} // namespace terra
