// Base of every monster: its type and level, and what the Monster definitions derive from them
// (life, mass, knock-back, souls, loot, attack damage), the permanent alterations drawn for its
// level, and the terrain probes walking monsters jump by.
#pragma once

#include "assets_api/damageRecord.h"
#include "assets_api/monsterType.h"
#include "living/aliveObject.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace amb {
class Rect;
}

struct MonsterDefinition;

// What a monster may draw at construction; the order is the draw's.
extern const std::array<AlterationId, 23> monsterSpawnAlterations;

class Monster : public AliveObject {
public:
    // The most-derived class constructs terra::DynamicObject with the position, its object type
    // and its mask. Draws `level` distinct permanent alterations at strength `level`, then sets
    // life to the base maximum.
    Monster(std::uint16_t type, std::int32_t level);

    std::uint16_t type() const { return m_type; }
    std::int32_t level() const { return m_level; }
    const MonsterDefinition& definition() const;

    float baseMaxLife() const override;
    float baseMaxStamina() const override { return 0.f; }
    std::int32_t kindId() const override { return m_type; }
    float mass() const override;
    bool canBeKnockedBack() const override;
    // Souls and loot at the centre of the box; each class then plays its own death.
    void onDeath() override;

    std::int32_t souls() const;
    // Attack i of the definition at this level, through this monster's own damage bonuses.
    DamageRecord attackDamage(std::int32_t i) const;
    // Giants come only in the slime, zombi, scorpion and yeti kinds.
    bool acceptsAlteration(AlterationId id) const;

    // Free at one box width ahead and also one box height below that: a drop.
    bool cliffAhead(const amb::Rect& box, float dir) const;
    // Not free one box width ahead.
    bool wallAhead(const amb::Rect& box, float dir) const;
    // The first of n rows of 16 pixels up at which the spot ahead is free; n - 1 when none is.
    std::int32_t wallHeight(const amb::Rect& box, float dir, std::int32_t n) const;

protected:
    // The monster sound bank's entry, placed at the position with the game's distance rule.
    void playSound(std::size_t entry) const;
    // The same with a distance rule of its own.
    void playSound(std::size_t entry, float minDistance, float attenuation) const;
    // The entry on a new source given no position nor distance rule (OpenAL's defaults), as the
    // few monsters heard that way play theirs.
    void playSoundUnplaced(std::size_t entry) const;
    // The entry while alive: the hurt sound of a blow that did not kill.
    void hurtSound(std::size_t entry) const;

private:
    // The "giantbonus" value, or 1 without it.
    float giantFactor() const;

    std::uint16_t m_type;
    std::int32_t m_level;
};
