// The checks a world file's blocks go through before anything of them is applied: saved biome
// records translated through the dictionary, the overlay grid's counts, and the tiles' block ids
// against the dictionary that names them.
#pragma once

#include "assets_api/assetId.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace amb {
class StreamData;
}
class AssetDictionary;
class DroppedEntries;
struct BiomeDefinition;

// Turns the saved indices a biome names into this run's: ids the dictionary no longer resolves
// are dropped, each described in dropped and counted in names under its saved name. False, with
// why, when the record cannot be used: an unknown kind, or an area that is not finite, inverted or
// far outside a world of columns by rows tiles.
bool translateBiome(BiomeDefinition& biome, const AssetDictionary& dictionary, const std::set<AssetId>& known,
    int columns, int rows, std::string& why, std::vector<std::string>& dropped, DroppedEntries& names);

// Walks the overlay grid's stream form for that many regions: every count must fit in the data
// and the records must end with the payload. False, with why, otherwise.
bool checkOverlayGrid(const amb::StreamData& payload, std::size_t regions, std::string& why);

// The raw tiles' block ids: each must lie in the dictionary's blocks table, and most of the
// distinct blocks the tiles use must resolve to a block of this run, or the dictionary is not
// this world's. False, with why, otherwise.
bool checkTileIds(const unsigned char* tiles, std::uint64_t bytes, const AssetDictionary& dictionary, std::string& why);
