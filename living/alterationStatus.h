// Timed and permanent effects on a living object (alterations): their strengths by id and level,
// the merge rule when one is added again, and the per-step run-down, regeneration, poison and
// burning. Other effects act where the living-object code reads them.
#pragma once

#include "assets_api/alterationId.h"

#include <cstdint>
#include <vector>

class AliveObject;
struct DamageEffect;

namespace Alter {
// Ids in the order of alterationIdByName.
enum : AlterationId {
    None = 0,
    GiantBonus = 1,
    StaminaBonus,
    LifeBonus,
    DamageBonus,
    RecoilProtect,
    CriticalBonus,
    CriticalDamageBonus,
    StaminaRegeneration,
    LifeRegeneration,
    FireResistance,
    IceResistance,
    RockResistance,
    ThunderResistance,
    LightResistance,
    ShadowResistance,
    FireImmunity,
    IceImmunity,
    RockImmunity,
    ThunderImmunity,
    LightImmunity,
    ShadowImmunity,
    BluntResistance,
    StabbingResistance,
    CuttingResistance,
    ExplosiveResistance,
    ElementalDamageReduction,
    Haste,
    Slow,
    Gold,
    Ghost,
    Invisibility,
    Burned,
    Poisoned,
    Frozen,
    Stone,
    StopRegenLife,
};
constexpr AlterationId lastId = StopRegenLife;
constexpr int levelCount = 7;
} // namespace Alter

// Flag bits a status gains when such an alteration is appended.
enum AlterationFlag : std::uint32_t {
    FlagFrozen = 1,
    FlagGold = 2,
    FlagStone = 4,
    FlagGhost = 8,
    FlagInvisibility = 16,
};

// The strength of an alteration: the middle of its table entry; 0 for an id past 36 or a level
// outside 0..6 (definitions and saves may carry either).
float alterationValue(AlterationId id, int level);
// Whether the value table has a row and a column for (id, level).
bool alterationInTable(AlterationId id, int level);

class Alteration {
public:
    // Timed: runs down from duration (frame units).
    Alteration(AlterationId id, std::uint8_t level, float duration);
    // Permanent: never runs down.
    Alteration(AlterationId id, std::uint8_t level);

    AlterationId id() const { return m_id; }
    std::uint8_t level() const { return m_level; }
    bool isPermanent() const { return m_permanent != 0; }
    float value() const { return m_value; }
    float remaining() const { return m_remaining; }
    float total() const { return m_total; }
    // The HUD's gauge; 0 for a record without a total.
    float remainingRatio() const { return m_total != 0 ? m_remaining / m_total : 0.f; }

private:
    friend class AlterationStatus;

    AlterationId m_id;
    std::uint8_t m_level;
    std::uint8_t m_permanent;
    float m_value;
    float m_remaining;
    float m_total;
};

class AlterationStatus {
public:
    // The first record of that id, or null.
    Alteration* find(AlterationId id);
    const Alteration* find(AlterationId id) const;
    bool hasFlag(std::uint32_t bits) const { return (m_flags & bits) != 0; }
    std::uint32_t flags() const { return m_flags; }
    const std::vector<Alteration>& alterations() const { return m_alterations; }

    // A stronger record replaces a present one of the same id (its permanence kept), an equal
    // one only lengthens it; a new id is appended and may raise a flag. Records whose id or
    // level is outside the value table are ignored.
    void add(const Alteration& alteration);
    // A timed record of the effect's id and level lasting its seconds; outside the table: nothing.
    void addFromDamage(const DamageEffect& effect);
    // Once per owner step with the unscaled frame factor; nothing while the owner is dead.
    void tick(AliveObject& owner, float dt);

private:
    std::vector<Alteration> m_alterations;
    std::uint32_t m_flags = 0;
};
