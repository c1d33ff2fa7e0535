// The Tossing definitions: thrown weapons such as boomerangs.
#pragma once

#include "assets_api/damageRecord.h"
#include "assets_api/definitionLoader.h"

#include <cstdint>
#include <string>

namespace amb {
class MetaTextureData;
}

struct TossingDefinition {
    std::string name;
    std::string displayName;
    std::string description;
    std::int32_t icon = 0;   // "icons" atlas
    std::int32_t sprite = 0; // "weapons" atlas
    DamageRecord damage;
    float speed = 0;
    std::uint8_t boomerangFlag = 0; // 1 when the written integer is not 0
    float range = 0;

    // The names the boomerang reads them by: its flight speed, whether it
    // passes through what it hits, and its outward time in frame units.
    float boomerangSpeed() const { return speed; }
    bool boomerangPierces() const { return boomerangFlag != 0; }
    float boomerangTime() const { return range; }
};

DefinitionLoader loadTossingDefinition;

// Post-pack hook of "weapons", after the swords': sprite centred.
void linkTossingSprites(amb::MetaTextureData& atlas);
