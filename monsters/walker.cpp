// The walking monsters' shared steps.
#include "monsters/walker.h"

#include "core/random.h"
#include "monsters/drift.h"
#include "monsters/monster.h"
#include "terra/dynamicForSlopes.h"

bool stepDeadBody(terra::DynamicForSlopes& body, float& clock, float end, float dt)
{
    clock += 0.22f * dt;
    if (clock >= end) {
        body.instanceDestroy();
        return true;
    }
    body.stepPhysics(dt, 0.34f, 0.f, 0.f, 0.05f, 0.1f, 4.f, true);
    return false;
}

bool restStep(const AliveObject& self, float& clock, float& restTime, float dt)
{
    clock += 0.2f * dt;
    restTime -= dt;
    return restTime <= 0 || self.nearestFoe(400);
}

bool walkRunsOut(float& clock, float& walkTime, float dt)
{
    walkTime -= dt;
    if (walkTime > 0)
        return false;
    clock = 0;
    walkTime = static_cast<float>(amb::rand() % 50 + 150);
    return true;
}

void turnToward(const AliveObject& self, const AliveObject& target, float& facing, float& retargetTime, float dt)
{
    if (retargetTime <= 0) {
        facing = target.position.x > self.position.x ? 1.f : -1.f;
        retargetTime = static_cast<float>(amb::rand() % 10 + 10);
    } else {
        retargetTime -= dt;
    }
}

void leap(Monster& self, const amb::Rect& box, float facing, float flatVx, float wallLift)
{
    if (self.wallAhead(box, facing)) {
        const int n = self.wallHeight(box, facing, 6);
        self.setVelocity(static_cast<float>(n / 2 + 2) * facing, -wallLift - 1.2f * static_cast<float>(n));
    } else {
        self.setVelocity(flatVx * facing, -5);
    }
}

void walkStep(terra::DynamicForSlopes& body, float input, float dt)
{
    body.stepPhysics(dt, 0.34f, input, 0.f, 0.05f, 0.1f, 4.f, true);
    stopAtContacts(body);
}
