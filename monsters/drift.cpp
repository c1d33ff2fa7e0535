// Probes and drift rules of the floating and flying monsters.
#include "monsters/drift.h"

#include "core/random.h"
#include "scene/object.h"
#include "terra/dynamicForSlopes.h"

#include <cmath>

namespace {

// A value in [-1, 1] from one draw.
float unitDraw() { return 1.f - 2.f * static_cast<float>(amb::rand()) / 32767.f; }

// The loop tests d = 0, 8, … up to reach inclusive and returns the first blocked distance. For a
// reach of 248 that is 32 spots. Because d = 0 is tested, an object already overlapping a tile
// returns 0. The none value lies beyond any possible hit, so callers can tell that nothing was
// found.
int firstBlocked(const amb::Object& o, int reach, int none, int dirX, bool down, bool slanted)
{
    for (int d = 0; d <= reach; d += 8) {
        const float x = o.position.x + static_cast<float>(dirX * d);
        // For a slanted side probe, y drops by d / 2 in integer division, so at d = 64 the probe
        // is 32 px lower.
        const float y = o.position.y + static_cast<float>(down ? d : (slanted ? d / 2 : 0));
        if (!o.tileFree(x, y))
            return d;
    }
    return none;
}

} // namespace

DriftProbes probeDrift(const amb::Object& object, bool slanted)
{
    DriftProbes p;
    p.below = firstBlocked(object, 248, 256, 0, true, false);
    p.left = firstBlocked(object, 64, 72, -1, false, slanted);
    p.right = firstBlocked(object, 64, 72, 1, false, slanted);
    return p;
}

amb::Vec2 unitOrZero(amb::Vec2 v)
{
    if (v.lengthSquared() > 0)
        v.normalize();
    return v;
}

amb::Vec2 randomDrift(const DriftProbes& probes)
{
    amb::Vec2 drift;
    drift.y = 0.6f * unitDraw();
    drift.x = unitDraw();
    if (probes.groundNear())
        drift.y = -std::fabs(drift.y);
    else if (probes.below > 254)
        drift.y = 2.f * std::fabs(drift.y);
    // When walls are near on both sides, x is shrunk to a third instead of picking a side.
    if (probes.leftNear() && probes.rightNear())
        drift.x /= 3.f;
    else if (probes.rightNear())
        drift.x = -std::fabs(drift.x);
    else if (probes.leftNear())
        drift.x = std::fabs(drift.x);
    // Normalising last means the doubling and shrinking change only the direction, not the length.
    return unitOrZero(drift);
}

void biasDrift(const DriftProbes& probes, amb::Vec2& drift)
{
    // The drift.y > -1 test stops the climb: y drops by 0.1 per frame until it reaches -1.
    if (probes.groundNear() && drift.y > -1.f)
        drift.y -= 0.1f;
    if (probes.leftNear() && probes.rightNear())
        drift.x *= 0.9f;
    else if (probes.rightNear())
        drift.x -= 0.1f;
    else if (probes.leftNear())
        drift.x += 0.1f;
}

void nudgeVelocity(float& vx, float& vy, const amb::Vec2& drift)
{
    // Only slow components get nudged. For example, vx = 0.5 with drift.x = 1 becomes 0.75, while
    // vx = 1.2 is left as it is.
    if (std::fabs(vx) < 1.f)
        vx += 0.25f * drift.x;
    if (std::fabs(vy) < 1.f)
        vy += 0.25f * drift.y;
}

void limitSpeed(float& vx, float& vy, float limit)
{
    const float length = std::sqrt(vx * vx + vy * vy);
    // For example, (6, 8) has length 10; with a limit of 5 it becomes (3, 4).
    if (length > limit) {
        vx *= limit / length;
        vy *= limit / length;
    }
}

void stopAtContacts(terra::DynamicForSlopes& mover)
{
    if (mover.contactUp || mover.contactDown)
        mover.vy = 0;
    if (mover.contactLeft || mover.contactRight)
        mover.vx = 0;
}
