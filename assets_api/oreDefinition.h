// The Ore definitions: deposits drawn over rock tiles and mined for their
// drops; the overlay grid's OreTile holds an index into them.
#pragma once

#include "assets_api/definitionLoader.h"
#include "assets_api/dropEntry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace amb {
class MetaTextureData;
}

struct OreDefinition {
    std::string name;
    std::int32_t sprite = 0;    // "ores" atlas
    std::int32_t hitPoints = 0; // copied into each OreTile
    std::vector<DropEntry> drops;
};

DefinitionLoader loadOreDefinition;

// Post-pack hook of "ores".
void linkOreSprites(const amb::MetaTextureData& atlas);
