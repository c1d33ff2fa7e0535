// A damage zone kept across frames by a program-wide owner and found again by id: it is gone
// once its context purged or destroyed it, and the owner then makes a new one.
#pragma once

namespace amb {
class InstanceContext;
}

class DamageZone;

class ZoneHandle {
public:
    // The zone while it is still listed in the global context, else null.
    DamageZone* get() const;
    // Remembers the zone with its id and context.
    void hold(DamageZone& zone);

private:
    DamageZone* m_zone = nullptr;
    unsigned m_id = 0;
    amb::InstanceContext* m_context = nullptr;
};
