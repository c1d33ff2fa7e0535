// The ChestDrop definitions: loot lists that chests fill themselves from.
#pragma once

#include "assets_api/definitionLoader.h"
#include "assets_api/dropEntry.h"

#include <string>
#include <vector>

struct ChestDropDefinition {
    std::string name;
    std::vector<DropEntry> drops;
};

DefinitionLoader loadChestDropDefinition;
