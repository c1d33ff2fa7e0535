// The touch-damage zone of a monster, reached through its id.
#include "living/damageContact.h"

#include "collision/rect.h"
#include "living/damageZone.h"
#include "scene/instanceCreate.h"

namespace {

const amb::Rect contactBox(0, 0, 32, 32);

} // namespace

DamageContact::DamageContact()
    : m_zone(amb::instanceCreate<DamageZone>(
          0.f, 0.f, 0.f, 0.f, 0.f, 0.f, &contactBox, DamageRecord(), true, 16u, 0.1f, -1.f)),
      m_zoneId(m_zone->id()), m_context(m_zone->context())
{
}

DamageContact::~DamageContact()
{
    // A purge may have deleted the zone already; then its id is no longer listed.
    if (DamageZone* z = zone())
        z->instanceDestroy();
}

DamageZone* DamageContact::zone() const
{
    return (m_context && m_context->instanceExists(m_zoneId)) ? m_zone : nullptr;
}

bool DamageContact::apply(float x, float y, float knockbackX, float knockbackY, const amb::Shape* shape,
    const DamageRecord& record, bool hitAll, std::uint32_t targetMask)
{
    DamageZone* z = zone();
    if (!z)
        return false;
    z->placeAt(x, y);
    z->setKnockback(knockbackX, knockbackY);
    z->mask = shape;
    z->setRecord(record);
    z->setHitAll(hitAll);
    z->setTargetMask(targetMask);
    return z->hitTargets();
}
