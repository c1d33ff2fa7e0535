// The Drop definitions: materials that blocks, ores, plants and monsters
// drop; some are seeds that grow into a Plant where they land.
#pragma once

#include "assets_api/assetId.h"
#include "assets_api/definitionLoader.h"

#include <cstdint>
#include <string>

struct DropDefinition {
    std::string name;
    std::string displayName;
    std::string descriptionText;
    std::int32_t icon = 0;     // "icons" atlas, by name
    std::int32_t dropIcon = 0; // "icons" atlas, by name + "_drop": the item lying in the world
    bool smallMask = false;
    AssetId seed; // the Plant it grows into; void: not a seed

    // Tooltip text: the description, then "\n(Material)".
    std::string description() const;
};

DefinitionLoader loadDropDefinition;
