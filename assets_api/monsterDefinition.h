// The Monster definitions: base life, souls, mass, knock-back, loot and
// attacks of each built-in monster type, scaled by the monster's level.
#pragma once

#include "assets_api/damageRecord.h"
#include "assets_api/definitionLoader.h"
#include "assets_api/dropEntry.h"

#include <cstdint>
#include <string>
#include <vector>

struct MonsterDefinition {
    std::string name;
    std::int32_t life = 0; // at level 0
    float souls = 0;       // at level 0
    float mass = 0;
    std::int32_t knockBack = 0; // non-zero: hits push the monster
    std::vector<DropEntry> drops;
    std::vector<DamageRecord> attacks;

    // life + life x 0.7 x level, truncated.
    std::int32_t lifeAtLevel(int level) const;
    // levelFactor[level] x souls + 0.99, truncated; levels 0 to 6.
    std::int32_t soulsAtLevel(int level) const;
    // The attack grown by 20% of itself per level, its level -1 effects at
    // this level, each effect kept on a roll of its chance; the zero damage
    // for an attack index past the list.
    DamageRecord attackDamage(int attack, int level) const;
};

// The table always holds one record per MonsterType; a node fills the record
// of the type its name maps to.
DefinitionLoader loadMonsterDefinition;
