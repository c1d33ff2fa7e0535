// The id check behind every shared damage zone.
#include "living/zoneHandle.h"

#include "living/damageZone.h"
#include "scene/instanceContext.h"

// Returns null when nothing was held, when the zone was held under a context other than the
// current global one, or when that context no longer lists the zone's id.
DamageZone* ZoneHandle::get() const
{
    amb::InstanceContext* global = amb::InstanceContext::getGlobal();
    // The pointer alone cannot show that the zone still exists, so the id must still be listed in
    // the same global context.
    if (!m_zone || m_context != global || !global->instanceExists(m_id))
        return nullptr;
    return m_zone;
}

void ZoneHandle::hold(DamageZone& zone)
{
    m_zone = &zone;
    m_id = zone.id();
    m_context = zone.context();
}
