// Damage zones: scene objects with a shape, a damage record, a target team mask and a knock-back
// rule, which pick the living objects they overlap (by team, life and line of sight) and hit
// them. Timed zones act on their own each step; owner-driven ones (duration -1) when applied.
#pragma once

#include "assets_api/damageRecord.h"
#include "collision/disk.h"
#include "math/vec2.h"
#include "scene/object.h"

#include <cstdint>

namespace terra {
class ChunkMap;
}

class AliveObject;

class DamageZoneBase : public amb::Object {
public:
    DamageZoneBase(float originX, float originY, float x, float y, const amb::Shape* shape, const DamageRecord& record,
        bool hitAll, std::uint32_t targetMask, float extraInvincibility, float duration);

    // A timed zone hits every step until its age reaches its duration, then destroys itself.
    void step(float dt) override;
    void draw() const override {}
    virtual void hit(AliveObject& target) = 0;

    // Applies the zone now; true when at least one target was hit.
    bool hitTargets();

    const DamageRecord& record() const { return m_record; }
    float extraInvincibility() const { return m_extraInvincibility; }
    std::uint32_t targetMask() const { return m_targetMask; }
    bool hitAll() const { return m_hitAll; }
    float age() const { return m_age; }
    float duration() const { return m_duration; }
    float originX() const { return m_originX; }
    float originY() const { return m_originY; }

    // What the owners of reusable zones change before applying them.
    void setLineOfSight(bool on) { m_lineOfSight = on; }
    void setHitAll(bool on) { m_hitAll = on; }
    void setTargetMask(std::uint32_t mask) { m_targetMask = mask; }
    void setRecord(const DamageRecord& record) { m_record = record; }
    // Position and origin both.
    void placeAt(float x, float y);

private:
    float m_originX;
    float m_originY;
    float m_age = 0;
    float m_duration;
    DamageRecord m_record;
    float m_extraInvincibility;
    std::uint32_t m_targetMask;
    bool m_hitAll;
    bool m_lineOfSight = true;
};

// Knocks every target by one fixed vector.
class DamageZone : public DamageZoneBase {
public:
    DamageZone(float originX, float originY, float x, float y, float knockbackX, float knockbackY,
        const amb::Shape* shape, const DamageRecord& record, bool hitAll, std::uint32_t targetMask,
        float extraInvincibility, float duration);

    void hit(AliveObject& target) override;
    void setKnockback(float x, float y)
    {
        m_knockbackX = x;
        m_knockbackY = y;
    }

private:
    float m_knockbackX;
    float m_knockbackY;
};

// A disk that hits all and knocks outward, harder toward its rim.
class DamageZoneCircular : public DamageZoneBase {
public:
    DamageZoneCircular(float x, float y, float radius, float forceAtCentre, float forceAtRadius,
        const DamageRecord& record, std::uint32_t targetMask, float extraInvincibility, float duration);

    void hit(AliveObject& target) override;
    // The knock-back a target centred at (cx, cy) receives.
    amb::Vec2 knockbackAt(float cx, float cy) const;

private:
    float m_radius;
    float m_forceAtCentre;
    float m_forceAtRadius;
    amb::Disk m_disk;
};

// Walks from `from` toward `to` in steps over the world's tiles; blocked when a full-square tile
// of a solid front block lies on the way. Returns the offset walked (zero for a zero length).
amb::Vec2 lineOfSight(const terra::ChunkMap& world, amb::Vec2 from, amb::Vec2 to, float step, bool& blocked);
