// The Ground definitions: small decorations (grass, moss) drawn over the
// surface of blocks; the overlay grid's GroundTile holds an index into them.
#pragma once

#include "assets_api/definitionLoader.h"

#include <cstdint>
#include <string>

namespace amb {
class MetaTextureData;
}

struct GroundDefinition {
    std::string name;
    // The four size variants in the "grounds" atlas, by name + "1x0",
    // "1x1", "2x1", "3x1"; -1 for a variant without a picture.
    std::int32_t sprite1x0 = -1;
    std::int32_t sprite1x1 = -1;
    std::int32_t sprite2x1 = -1;
    std::int32_t sprite3x1 = -1;
};

DefinitionLoader loadGroundDefinition;

// Post-pack hook of "grounds".
void linkGroundSprites(const amb::MetaTextureData& atlas);
