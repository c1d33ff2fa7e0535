// The Ore definitions: deposits drawn over rock tiles and mined for their
// drops; the overlay grid's OreTile holds an index into them. Its table is
// StaticContainer<OreDefinition>.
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
    OreDefinition() = default;
    // A record known only by its hit points (the overlay grid's tests).
    explicit OreDefinition(std::int32_t hitPoints) : hitPoints(hitPoints) {}

    std::string name;
    std::int32_t sprite = 0;    // "ores" atlas
    std::int32_t hitPoints = 0; // copied into each OreTile
    std::vector<DropEntry> drops;
};

DefinitionLoader loadOreDefinition;

// Post-pack hook of "ores".
void linkOreSprites(const amb::MetaTextureData& atlas);
