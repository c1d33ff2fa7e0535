// Spawning of loot: dropped items from a definition's drop list and soul bursts from an amount.
#pragma once

#include "assets_api/assetId.h"
#include "assets_api/dropEntry.h"

#include <cstdint>
#include <vector>

// A dropped item of count units (no spell list), created and registered; nothing when count <= 0.
void spawnDroppedItem(float x, float y, AssetId item, std::int32_t count, float vx, float vy);
// Rolls the entry's chance, then its count in [min, max) (min when they are equal), and spawns it.
void dropLootEntry(float x, float y, const DropEntry& entry, float vx, float vy);
// Every entry of the list in order, each at rest.
void dropLoot(float x, float y, const std::vector<DropEntry>& drops);

// One orb worth amount, with a random velocity.
void spawnSoul(float x, float y, std::int32_t amount);
// 1 or 2: one orb; 3 to 50: that many orbs of 1; more: 50 orbs sharing the amount. The orbs fly
// out in a ring at speed 4.
void spawnSouls(float x, float y, std::int32_t amount);
// An amount in [min, max) (min when they are equal), then spawnSouls.
void spawnSoulsRange(float x, float y, std::int32_t minimum, std::int32_t maximum);
