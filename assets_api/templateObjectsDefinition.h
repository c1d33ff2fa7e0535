// The TemplateObjects definitions: which Decoration or Plant a pixel colour
// of a dungeon room's object picture stands for.
#pragma once

#include "assets_api/assetId.h"
#include "assets_api/definitionLoader.h"

#include <cstdint>
#include <map>
#include <string>

struct TemplateObjectsDefinition {
    std::string name;
    // Colour key (lowest red and green bits cleared by the reader of the
    // picture: they hold the flips) to Decoration or Plant.
    std::map<std::uint32_t, AssetId> objects;
};

DefinitionLoader loadTemplateObjectsDefinition;
