// Velocity handling of moving objects.
#include "terra/dynamicObject.h"

namespace terra {

DynamicObject::DynamicObject(float x, float y, int objectIndex, const amb::Shape* mask)
    : amb::Object(x, y, objectIndex, mask)
{
}

void DynamicObject::move(float dt)
{
    // Example: vx = 60 and dt = 0.5 move x by 30.
    position.x += vx * dt;
    position.y += vy * dt;
}

void DynamicObject::setVelocity(float vx, float vy)
{
    this->vx = vx;
    this->vy = vy;
}

void DynamicObject::setVelocity(float vx, float vy, bool add)
{
    if (add) {
        this->vx += vx;
        this->vy += vy;
    } else {
        // This goes through the virtual two-argument overload, so a derived override of it applies
        // here too.
        setVelocity(vx, vy);
    }
}

// Every position is free here, so a class that does not override this never collides.
bool DynamicObject::placeFree(float, float) const { return true; }

} // namespace terra
