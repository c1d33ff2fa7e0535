// Projectiles (and ground magma) apply their damage through one zone that they all share: each
// one places it on its own shape and fires it in the same step, so it carries nothing over.
#pragma once

#include "assets_api/damageRecord.h"

#include <cstdint>

namespace amb {
class Shape;
}

class DamageZone;

class DamageZoneAttached {
public:
    // Makes the shared zone when there is none in the global context.
    DamageZoneAttached();
    DamageZoneAttached(const DamageZoneAttached&) = delete;
    DamageZoneAttached& operator=(const DamageZoneAttached&) = delete;
    virtual ~DamageZoneAttached() = default;

    virtual DamageRecord damage() const = 0;

    void place(float x, float y, float knockbackX, float knockbackY, const amb::Shape* shape, std::uint32_t targetMask);
    bool fire(bool hitAll);

    // The shared zone, made again when the one made before was purged with its context.
    static DamageZone& sharedZone();
};
