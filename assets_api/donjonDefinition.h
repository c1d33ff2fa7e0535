// The Donjon definitions: the room pictures a dungeon is assembled from, in
// sets of four pictures per entry.
#pragma once

#include "assets_api/definitionLoader.h"

#include <cstdint>
#include <string>
#include <vector>

struct DonjonRoomFiles {
    // Folder of the definition file + the name given: spawn, object, tile
    // and layout pictures, in this order.
    std::string file1;
    std::string file2;
    std::string file3;
    std::string file4;
    std::int32_t level = 0;
};

struct DonjonDefinition {
    std::string name;
    // First entry: entrances; second: exits; then middle rooms by level.
    std::vector<DonjonRoomFiles> entries;
};

// A missing room picture prints "Unable to load <path>" and ends the program
// with exit code 1.
DefinitionLoader loadDonjonDefinition;
