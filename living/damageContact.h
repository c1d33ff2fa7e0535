// Monsters that hurt by touch keep one owner-driven damage zone each and apply it from their
// update; the zone goes with its owner.
#pragma once

#include "assets_api/damageRecord.h"

#include <cstdint>

namespace amb {
class InstanceContext;
class Shape;
} // namespace amb

class DamageZone;

class DamageContact {
public:
    // Creates the zone in the global context: 32 x 32 box, zero record, hit-all, mask 16, extra
    // invincibility 0.1, never acting by itself.
    DamageContact();
    DamageContact(const DamageContact&) = delete;
    DamageContact& operator=(const DamageContact&) = delete;
    // Destroys the zone when it still exists.
    virtual ~DamageContact();

    // Moves the zone to (x, y) (position and origin), gives it the shape, knock-back, record,
    // hit-all flag and mask, and applies it; false when nothing was hit or the zone is gone.
    bool apply(float x, float y, float knockbackX, float knockbackY, const amb::Shape* shape,
        const DamageRecord& record, bool hitAll, std::uint32_t targetMask);

    // The zone while it exists, else null.
    DamageZone* zone() const;

private:
    DamageZone* m_zone;
    unsigned m_zoneId;
    amb::InstanceContext* m_context;
};
