// The TemplateTiles definitions: which Block a pixel colour of a dungeon
// room's tile picture stands for.
#pragma once

#include "assets_api/assetId.h"
#include "assets_api/definitionLoader.h"

#include <cstdint>
#include <map>
#include <string>

struct TemplateTilesDefinition {
    std::string name;
    // Colour key red + green x 256 + blue x 65536 to Block.
    std::map<std::uint32_t, AssetId> tiles;
};

DefinitionLoader loadTemplateTilesDefinition;

// Groups of red, green, blue and a definition name from the node's children
// into a colour table; a colour given twice keeps the later name. Shared by
// the tile and object tables.
void readColorTable(amb::StringTree* asset, std::map<std::uint32_t, AssetId>& table);

// The colour key of a pixel colour, alpha ignored.
inline std::uint32_t colorKey(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return static_cast<std::uint32_t>(red) | static_cast<std::uint32_t>(green) << 8 |
        static_cast<std::uint32_t>(blue) << 16;
}
