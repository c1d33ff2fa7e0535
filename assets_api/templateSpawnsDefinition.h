// The TemplateSpawns definitions: what a pixel colour of a dungeon room's
// spawn picture stands for (two numbers and a list of monsters).
#pragma once

#include "assets_api/assetId.h"
#include "assets_api/definitionLoader.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One monster of a spawn entry.
struct SpawnMonster {
    std::int32_t number = 0;
    AssetId monster; // its index is the MonsterType
};

struct SpawnEntry {
    std::int32_t value1 = 0;
    std::int32_t value2 = 0;
    std::vector<SpawnMonster> monsters;
};

struct TemplateSpawnsDefinition {
    std::string name;
    std::map<std::uint32_t, SpawnEntry> spawns; // by colour key
};

DefinitionLoader loadTemplateSpawnsDefinition;
