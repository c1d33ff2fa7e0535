// The alteration value table, the merge rule and the per-step tick.
#include "living/alterationStatus.h"

#include "assets_api/damageRecord.h"
#include "living/aliveObject.h"

#include <array>
#include <cstdio>

namespace {

// Holds a range of strengths for each alteration id and level, reduces each range to its midpoint,
// and applies the merge and tick rules. An Alteration fixes its m_value from alterationValue when
// it is built. AlterationStatus::add then compares records of the same id by that value, and only
// an appended record raises a flag bit. tick works in three passes: it runs down timed records,
// erases the expired ones and clears their flags, then applies regeneration, poison and burning to
// the owner.
struct Range {
    float low;
    float high;
};

using Row = std::array<Range, Alter::levelCount>;

// Value 0 at every level.
constexpr Row zero{};
// Each level's range is a single point, so its midpoint is that number; for example, level 2 of
// haste gives 1.39.
constexpr Row flat(float a, float b, float c, float d, float e, float f, float g)
{
    return Row{{{a, a}, {b, b}, {c, c}, {d, d}, {e, e}, {f, f}, {g, g}}};
}
// The midpoint at level 0 is (0.006 + 0.015) / 2 = 0.0105.
constexpr Row bonus{
    {{0.006f, 0.015f}, {0.016f, 0.03f}, {0.04f, 0.07f}, {0.08f, 0.15f}, {0.17f, 0.35f}, {0.4f, 0.7f}, {0.75f, 1.5f}}};
constexpr Row damage{
    {{0.06f, 0.15f}, {0.1f, 0.25f}, {0.2f, 0.35f}, {0.3f, 0.5f}, {0.45f, 0.7f}, {0.65f, 1.5f}, {1.f, 3.f}}};
constexpr Row critical{
    {{0.02f, 0.05f}, {0.04f, 0.07f}, {0.06f, 0.09f}, {0.08f, 0.13f}, {0.1f, 0.18f}, {0.13f, 0.2f}, {0.15f, 0.3f}}};
constexpr Row criticalDamage{
    {{0.05f, 0.25f}, {0.2f, 0.4f}, {0.3f, 0.6f}, {0.5f, 1.f}, {0.75f, 1.5f}, {1.f, 2.f}, {1.5f, 3.f}}};
// Level 0 gives 0.01, which tick multiplies by dt to get the heal or stamina per step.
constexpr Row regeneration{{{0.005f, 0.015f}, {0.005f, 0.02f}, {0.015f, 0.025f}, {0.02f, 0.03f}, {0.025f, 0.035f},
    {0.03f, 0.04f}, {0.035f, 0.045f}}};
constexpr Row elemental{
    {{0.1f, 0.2f}, {0.2f, 0.3f}, {0.3f, 0.4f}, {0.4f, 0.5f}, {0.5f, 0.6f}, {0.6f, 0.7f}, {0.7f, 1.f}}};
// Level 6 is the single point 0.7, only 0.05 above the 0.65 midpoint of level 5.
constexpr Row physical{
    {{0.1f, 0.2f}, {0.2f, 0.3f}, {0.3f, 0.4f}, {0.4f, 0.5f}, {0.5f, 0.6f}, {0.6f, 0.7f}, {0.7f, 0.7f}}};
// Level 0 gives (0.015 + 0.045) / 2 = 0.03 of life lost per frame unit.
constexpr Row poison{{{0.015f, 0.045f}, {0.015f, 0.06f}, {0.045f, 0.075f}, {0.06f, 0.09f}, {0.075f, 0.105f},
    {0.09f, 0.12f}, {0.105f, 0.135f}}};

// Rows by id 0 to 36.
constexpr std::array<Row, Alter::lastId + 1> table{
    zero,                                                             // 0 none
    flat(1, 2, 2, 2, 3, 3, 3),                                        // 1 giantbonus
    bonus, bonus,                                                     // 2 staminabonus, 3 lifebonus
    damage,                                                           // 4 damagebonus
    zero,                                                             // 5 recoilprotect
    critical, criticalDamage,                                         // 6, 7
    regeneration, regeneration,                                       // 8, 9
    elemental, elemental, elemental, elemental, elemental, elemental, // 10 to 15
    zero, zero, zero, zero, zero, zero,                               // 16 to 21 immunities
    physical, physical, physical, physical,                           // 22 to 25
    elemental,                                                        // 26 elementaldamagereduction
    flat(1.13f, 1.26f, 1.39f, 1.52f, 1.65f, 1.78f, 1.91f),            // 27 haste
    flat(0.93f, 0.86f, 0.79f, 0.72f, 0.65f, 0.58f, 0.51f),            // 28 slow
    zero, zero, zero, zero,                                           // 29 gold, 30 ghost, 31 invisibility, 32 burned
    poison,                                                           // 33 poisoned
    zero, zero, zero,                                                 // 34 frozen, 35 stone, 36 stopregenlife
};

// Only these five ids have a bit; every other id gives 0, so OR-ing or clearing its flag changes
// nothing. Burned has no bit.
std::uint32_t flagOf(AlterationId id)
{
    switch (id) {
    case Alter::Gold:
        return FlagGold;
    case Alter::Ghost:
        return FlagGhost;
    case Alter::Invisibility:
        return FlagInvisibility;
    case Alter::Frozen:
        return FlagFrozen;
    case Alter::Stone:
        return FlagStone;
    default:
        return 0;
    }
}

} // namespace

bool alterationInTable(AlterationId id, int level)
{
    return id <= Alter::lastId && level >= 0 && level < Alter::levelCount;
}

// For example, damagebonus at level 6 gives (1 + 3) / 2 = 2; any pair outside the table gives 0.
float alterationValue(AlterationId id, int level)
{
    if (!alterationInTable(id, level))
        return 0.f;
    const Range& r = table[id][static_cast<std::size_t>(level)];
    return (r.low + r.high) * 0.5f;
}

// m_total keeps the starting duration so remainingRatio can report the fraction left.
Alteration::Alteration(AlterationId id, std::uint8_t level, float duration)
    : m_id(id), m_level(level), m_permanent(0), m_value(alterationValue(id, level)), m_remaining(duration),
      m_total(duration)
{
}

// remaining and total are 0, so remainingRatio returns 0 and tick never counts this record down.
Alteration::Alteration(AlterationId id, std::uint8_t level)
    : m_id(id), m_level(level), m_permanent(1), m_value(alterationValue(id, level)), m_remaining(0), m_total(0)
{
}

// Linear search. Records are appended only in add after this search fails, so each id has at most
// one record.
Alteration* AlterationStatus::find(AlterationId id)
{
    for (Alteration& a : m_alterations)
        if (a.m_id == id)
            return &a;
    return nullptr;
}

const Alteration* AlterationStatus::find(AlterationId id) const
{
    // find only reads, so the cast lets one body serve both overloads.
    return const_cast<AlterationStatus*>(this)->find(id);
}

void AlterationStatus::add(const Alteration& a)
{
    if (!alterationInTable(a.m_id, a.m_level))
        return;
    if (Alteration* present = find(a.m_id)) {
        // A stronger record takes over value, timing and level but not m_permanent. A timed record
        // merged into a permanent one therefore still never runs down. For example, level 0
        // lifebonus (0.0105) is replaced by level 2 (0.055).
        if (a.m_value > present->m_value) {
            present->m_value = a.m_value;
            present->m_remaining = a.m_remaining;
            present->m_total = a.m_total;
            present->m_level = a.m_level;
        } else if (a.m_value == present->m_value && a.m_remaining > present->m_remaining) {
            present->m_remaining = a.m_remaining;
            present->m_total = a.m_total;
        }
        return;
    }
    m_alterations.push_back(a);
    // Flags rise only here, so a merge never changes them.
    m_flags |= flagOf(a.m_id);
}

void AlterationStatus::addFromDamage(const DamageEffect& effect)
{
    if (!alterationInTable(effect.alteration, effect.level))
        return;
    // Seconds times 60 gives frame units, so 2.5 s lasts 150. The check runs on the unnarrowed
    // level, so a level of 256 is refused instead of wrapping to 0 in the cast.
    add(Alteration(effect.alteration, static_cast<std::uint8_t>(effect.level), effect.duration * 60.f));
}

void AlterationStatus::tick(AliveObject& owner, float dt)
{
    if (!owner.isAlive())
        return;
    // All timed records are counted down before any removal, so every record loses the same dt
    // this step.
    for (Alteration& a : m_alterations)
        if (!a.isPermanent())
            a.m_remaining -= dt;
    // i advances only when nothing is erased, because erase shifts the next record into slot i.
    for (std::size_t i = 0; i < m_alterations.size();) {
        const Alteration& a = m_alterations[i];
        if (a.isPermanent() || a.m_remaining > 0) {
            ++i;
            continue;
        }
        // id is copied first because a refers to the element that erase destroys.
        const AlterationId id = a.m_id;
        m_alterations.erase(m_alterations.begin() + static_cast<std::ptrdiff_t>(i));
        // A gold or ghost body ends with its record, unless another of that id is still there.
        if (!find(id))
            m_flags &= ~flagOf(id);
        owner.heal(0);
        owner.addStamina(0);
    }
    // By index: a death hook run by the damage below may add records. A death ends the walk, so
    // nothing later in the list heals the dead owner back to life.
    for (std::size_t i = 0; i < m_alterations.size() && owner.isAlive(); ++i) {
        // Copied by value: heal or loseLife may add records and reallocate the vector, which would
        // leave a reference dangling.
        const Alteration a = m_alterations[i];
        switch (a.m_id) {
        case Alter::LifeRegeneration:
            // StopRegenLife blocks only life regeneration; stamina regeneration still runs.
            if (!find(Alter::StopRegenLife))
                owner.heal(dt * a.m_value);
            break;
        case Alter::StaminaRegeneration:
            owner.addStamina(dt * a.m_value);
            break;
        case Alter::Poisoned:
            std::printf("%d %f\n", static_cast<int>(a.m_level), static_cast<double>(a.m_value));
            // With level 0 (value 0.03) and dt 1, the owner loses 0.03 life this step.
            owner.loseLife(dt * a.m_value);
            break;
        case Alter::Burned:
            // The loss is scaled by one minus the owner's resistance entry 4.
            owner.loseLife(dt * (1.f - owner.effectiveResistances().get(4)) * a.m_value);
            break;
        default:
            break;
        }
    }
}
