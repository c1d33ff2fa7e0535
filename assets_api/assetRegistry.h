// The program-wide registry of definition names: category keywords, the name
// to id map and the per-category counters. The assets loader is the only
// writer, on the main thread at start-up; afterwards every thread only reads.
#pragma once

#include "assets_api/assetId.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The 23 category keywords of the definition files (case-sensitive).
const std::map<std::string, AssetCategory>& categoryKeywords();

// Definition name to id: reserved block names, built-in monsters and every
// definition of the definition files.
std::map<std::string, AssetId>& assetRegistry();

// Counter c is the index the next name registered in category c receives.
std::vector<std::int32_t>& assetCounters();

// "void" gives the void id silently; an unregistered name prints a warning
// and gives the void id. Never changes the registry, so it is safe to call
// from the loading thread once the load is over.
AssetId assetIdFromName(const std::string& name);

// The category's counter: the indices handed out so far (0 for a category
// without a counter).
std::int32_t assetCount(std::uint16_t category);

// Sizes the counters to one per category number, keeping existing values,
// then starts file-defined blocks after the five reserved ones and
// file-defined monsters after the 24 built-in types.
void prepareAssetCounters();

// Gives the name the category's next index; false, changing nothing, when
// the name is already registered in any category.
bool registerAssetName(const std::string& name, AssetCategory category);

// "_HVB_Air" ... "_HVB_Debug" as blocks 0 to 4, overwriting any entry.
void registerReservedBlockNames();

// The 24 built-in monster names as (Monster, type), overwriting any entry,
// so a definition bearing such a name ends with the built-in id.
void registerBuiltinMonsterNames();
