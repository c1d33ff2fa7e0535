// The Edible definitions and the permanent bonuses of eating them: the
// player's base maximum life and stamina and which kinds have given theirs.
#pragma once

#include "assets_api/assetId.h"
#include "assets_api/damageRecord.h"
#include "assets_api/definitionLoader.h"
#include "assets_api/monsterType.h"

#include <cstdint>
#include <string>
#include <vector>

struct EdibleDefinition {
    std::string name;
    std::string displayName;
    std::string descriptionText;
    std::int32_t icon = 0;     // "icons" atlas, by name
    std::int32_t ownIndex = 0; // set by initEdibles
    bool smallMask = false;
    AssetId sound;
    std::int32_t maxHpBonus = 0; // the first time this kind is eaten
    std::int32_t maxSpBonus = 0;
    float lifeRestore = 0;    // fraction of the maximum life
    float staminaRestore = 0; // fraction of the maximum stamina
    bool teleport = false;
    std::vector<DamageEffect> effects;
    std::vector<MonsterType> spawn;

    // The description, with the bonuses while this kind has not given them.
    std::string description() const;
};

DefinitionLoader loadEdibleDefinition;

// 50 and 20 at start and after resetEdibleBonuses.
extern std::int32_t playerMaxHp;
extern std::int32_t playerMaxSp;
// One bit per Edible: set once its bonus is taken, or when it has none.
extern std::vector<bool> edibleEaten;

// False for an index past the bits.
bool isEdibleEaten(unsigned i);
// Takes the kind's bonus the first time only.
void eatEdible(unsigned i);
void resetEdibleBonuses();
// After the load: one bit per Edible (existing bits kept), kinds without a
// bonus marked eaten, own indices set.
void initEdibles();
