// The walking monsters' shared moves.
#include "monsters/walking.h"

#include "core/random.h"
#include "living/damageZone.h"
#include "monsters/drift.h"
#include "scene/instanceCreate.h"
#include "terra/dynamicForSlopes.h"

#include <algorithm>
#include <cassert>

namespace walking {

int giantSizeClass(const AlterationStatus& status)
{
    // Without the giant bonus the size class is 0.
    const Alteration* giant = status.find(Alter::GiantBonus);
    if (!giant)
        return 0;
    // The value minus 1, truncated: 2 gives class 1, 3 gives class 2, and anything under 2 gives
    // 0.
    const int size = static_cast<int>(giant->value() - 1.f);
    assert(size <= 2 && "size <= 2");
    // Outside debug builds the assert is gone, so the clamp alone keeps larger values at 2.
    return std::clamp(size, 0, 2);
}

float facingToward(const AliveObject& self, const AliveObject* target)
{
    // A coin on the parity of amb::rand.
    if (!target)
        return amb::rand() % 2 != 0 ? 1.f : -1.f;
    return target->position.x > self.position.x ? 1.f : -1.f;
}

// A walk lasts 100 to 149 frame units.
void Wander::startWalk() { walkTime = static_cast<float>(amb::rand() % 50 + 100); }

bool Wander::walkOver(float dt)
{
    walkTime -= dt;
    if (walkTime > 0)
        return false;
    // The rest span is drawn here, at 150 to 199, and restOver counts down the same field.
    walkTime = static_cast<float>(amb::rand() % 50 + 150);
    return true;
}

bool Wander::restOver(const AliveObject& self, float dt)
{
    walkTime -= dt;
    // A foe ends the rest early and can leave walkTime positive.
    return walkTime <= 0 || self.nearestFoe(400);
}

void Wander::chase(float& facing, const AliveObject& self, const AliveObject& target, float dt)
{
    // The facing is only re-aimed when the retarget timer has run out; in between it keeps the old
    // facing.
    if (retargetTime <= 0) {
        facing = facingToward(self, &target);
        retargetTime = static_cast<float>(amb::rand() % 10 + 10);
    } else {
        retargetTime -= dt;
    }
}

amb::Vec2 leapVelocity(const Monster& m, const amb::Rect& box, float dir, float wallRise, float acrossSpeed)
{
    // Without a wall ahead it leaps across at a fixed upward speed of 5.
    if (!m.wallAhead(box, dir))
        return amb::Vec2(acrossSpeed * dir, -5.f);
    const std::int32_t n = m.wallHeight(box, dir, 6);
    // Integer halving of the wall rows. Example: n = 4 with the default numbers gives (4 x dir,
    // -4.5 - 4.8 = -9.3).
    return amb::Vec2(static_cast<float>(n / 2 + 2) * dir, wallRise - 1.2f * static_cast<float>(n));
}

void leap(Monster& m, const amb::Rect& box, float facing, float wallRise, float acrossSpeed)
{
    const amb::Vec2 v = leapVelocity(m, box, facing, wallRise, acrossSpeed);
    m.setVelocity(v.x, v.y);
}

bool foeBelow(const AliveObject& self, const AliveObject* target)
{
    return target && target->position.y >= self.position.y + 48;
}

void step(terra::DynamicForSlopes& body, float dt, float push, float gravity, float frictionX, float frictionY)
{
    // The push acts along x only, with nothing along y.
    body.stepPhysics(dt, gravity, push, 0.f, frictionX, frictionY, 4.f, true);
    // After the step, a contact stops the velocity on that axis.
    stopAtContacts(body);
}

bool deadBody(terra::DynamicForSlopes& body, float& clock, float end, float dt)
{
    // With the zombi's end of 9, the body lasts about 41 frame units.
    clock += 0.22f * dt;
    if (clock >= end) {
        body.instanceDestroy();
        return true;
    }
    // This is reached only while the body still exists; once destroyed it never steps.
    step(body, dt, 0.f);
    return false;
}

amb::Pt2 feet(const terra::DynamicObject& o, const amb::Rect& box)
{
    // Half the width and the height are truncated to whole pixels before they are added to the
    // corner.
    return {o.position.x + static_cast<float>(static_cast<int>(box.width() / 2)),
        o.position.y + static_cast<float>(static_cast<int>(box.height()))};
}

const std::array<amb::Rect, 3>& blowSquares()
{
    static const std::array<amb::Rect, 3> squares = {
        amb::Rect(0, 0, 64, 64), amb::Rect(0, 0, 128, 128), amb::Rect(0, 0, 192, 192)};
    return squares;
}

void blowAhead(const AliveObject& owner, const DamageRecord& record, const amb::Rect& shape, float zx, float top,
    float reach, float facing, float k)
{
    const float kx = k * record.further[0];
    // Negated so that a positive second entry knocks the target upward.
    const float ky = -k * record.further[1];
    const amb::Pt2 origin = owner.boundingBox().center();
    const bool right = facing > 0;
    // The zone's position is the owner's box centre; facing left both the shape's start and the x
    // knockback are mirrored.
    amb::instanceCreate<DamageZone>(
        origin.x, origin.y, right ? zx : zx - reach, top, right ? kx : -kx, ky, &shape, record, true, 3u, 0.3f, 0.01f);
}

} // namespace walking
