// The Block definitions: the materials of the tiles. A tile's front and back
// ids are indices into this table; ids 0 to 4 are reserved records.
#pragma once

#include "assets_api/assetId.h"
#include "assets_api/definitionLoader.h"
#include "assets_api/dropEntry.h"
#include "color/color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace amb {
class MetaTextureData;
}

struct BlockDefinition {
    std::string name;
    std::string displayName;
    std::string description;
    std::int32_t icon = 0;     // "icons" atlas, by name
    std::int32_t dropIcon = 0; // "icons" atlas, by name + "_drop"
    std::int32_t sprite = 0;   // "blocks" atlas
    std::int32_t drawPriority = 0;
    amb::Color lightAbsorption;
    std::int32_t hitPoints = 0; // 255: never breaks
    amb::Color debrisColor;
    amb::Color color2;
    amb::Color color3;
    bool wallHidden = false; // no key sets it
    bool zombiSpawn = false;
    AssetId sound;
    bool crumbles = false;
    float forceX = 0;
    float speedLimitX = 0; // shared by force and acceleration
    float forceY = 0;
    float speedLimitY = 0;
    float accelerationX = 0;
    float accelerationY = 0;
    std::vector<DropEntry> drops;
};

// The five reserved ids padded in first; then one record per Block node.
DefinitionLoader loadBlockDefinition;

// Post-pack hook of "blocks": every record's sprite by its name.
void linkBlockSprites(const amb::MetaTextureData& atlas);
