// The shared projectile zone, found again by id after every purge.
#include "living/damageZoneAttached.h"

#include "collision/rect.h"
#include "living/damageZone.h"
#include "living/zoneHandle.h"
#include "scene/instanceCreate.h"

namespace {

// Only a placeholder mask until place replaces it with the caller's shape.
const amb::Rect attachedBox(0, 0, 32, 32);

ZoneHandle shared;

} // namespace

DamageZone& DamageZoneAttached::sharedZone()
{
    if (DamageZone* zone = shared.get())
        return *zone;
    // Owner-driven (duration -1), so it never acts on its own step and hits only when fire calls
    // hitTargets.
    DamageZone* made = amb::instanceCreate<DamageZone>(
        0.f, 0.f, 0.f, 0.f, 0.f, 0.f, &attachedBox, DamageRecord(), true, 16u, 0.1f, -1.f);
    shared.hold(*made);
    return *made;
}

DamageZoneAttached::DamageZoneAttached() { sharedZone(); }

void DamageZoneAttached::place(
    float x, float y, float knockbackX, float knockbackY, const amb::Shape* shape, std::uint32_t targetMask)
{
    DamageZone& z = sharedZone();
    // Only the pointer is stored, so the shape must still exist when fire runs.
    z.mask = shape;
    z.placeAt(x, y);
    z.setKnockback(knockbackX, knockbackY);
    z.setRecord(damage());
    z.setTargetMask(targetMask);
}

bool DamageZoneAttached::fire(bool hitAll)
{
    DamageZone& z = sharedZone();
    // Applies whatever place set last, so place must come first in the same step.
    z.setHitAll(hitAll);
    return z.hitTargets();
}
