// The Sword definitions: every hand-held tool and weapon (swords, pickaxes,
// axes), told apart by their dig and cut powers.
#pragma once

#include "assets_api/damageRecord.h"
#include "assets_api/definitionLoader.h"

#include <cstdint>
#include <string>

namespace amb {
class MetaTextureData;
}

struct SwordDefinition {
    std::string name;
    std::string displayName;
    std::string description;
    std::int32_t icon = 0;   // "icons" atlas
    std::int32_t sprite = 0; // "weapons" atlas
    DamageRecord damage;
    float number1 = 0;
    float useAnimationSpeed = 0;
    std::int32_t useValue = 0;
    std::int32_t digPower = 0; // -1: none, passed on as 0
    std::int32_t value3 = 0;
    std::int32_t cutPower = 0; // non-zero: cuts trees
};

DefinitionLoader loadSwordDefinition;

// Post-pack hook of "weapons": sprite by name, origin at (7, height / 2).
void linkSwordSprites(amb::MetaTextureData& atlas);
