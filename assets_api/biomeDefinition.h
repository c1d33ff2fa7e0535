// The Biome definitions and the world's biome map: regions with their grounds,
// objects, ores and dungeon spawn points; loaded as fractions of the world,
// scaled to tiles at generation, stored with the world save.
#pragma once

#include "assets_api/assetId.h"
#include "assets_api/biomeKind.h"
#include "assets_api/definitionLoader.h"
#include "assets_api/templateSpawnsDefinition.h"
#include "collision/rect.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace amb {
class Image;
class StreamData;
class StreamReader;
} // namespace amb

// One monster spawn point of a dungeon biome.
struct BiomeSpawn {
    float x = 0; // tile column
    float y = 0; // tile row
    std::int32_t value1 = 0;
    std::int32_t value2 = 0;
    std::vector<SpawnMonster> monsters;
};

struct BiomeRoom {
    amb::Rect room; // tiles
    std::int32_t value = 0;
};

struct OreVein {
    std::int32_t veinSize = 0; // at most this many ore tiles per vein
    AssetId ore;
    float density = 0; // veins = density x 2816 x 2048
};

struct BiomeDefinition {
    std::int32_t index = 0;
    // Fractions of the world as loaded, tiles after scaleBiomeAreas.
    amb::Rect areaRect;
    std::vector<BiomeRoom> rooms; // dungeon biomes only
    BiomeKind kind = 0;
    std::vector<AssetId> groundObjects;
    AssetId groundObjectBlock; // void: any breakable block
    std::vector<AssetId> ceilingObjects;
    std::map<AssetId, AssetId> grounds; // Block to Ground
    AssetId defaultGround;
    std::vector<OreVein> oreVeins;                // not stored
    std::map<AssetId, std::int32_t> fixedObjects; // not stored
    std::vector<BiomeSpawn> spawns;

    amb::Rect area() const { return areaRect; }
    // The sub-zone of a point: always 0.
    int zoneAt(float x, float y) const;
    // The Ground for Block (5, blockIndex), else the default ground.
    AssetId groundFor(int blockIndex) const;
};

DefinitionLoader loadBiomeDefinition;

// Areas from world fractions to tiles; rooms are not touched.
void scaleBiomeAreas(int width, int height);

// The biome under a pixel point, dungeon rooms first; -1 for none.
int biomeIndexAt(float x, float y);

// Appends the kind-8 biome of a dungeon placed at tile (x, y): rects is the
// layout's bounding rectangle followed by one rectangle per room, (anchorX,
// anchorY) the layout's anchor, spawnPictures the spawn cut of each room in
// the same order. Needs a TemplateSpawns definition.
void createDonjonBiome(const std::vector<amb::Rect>& rects, float anchorX, float anchorY,
    const std::vector<const amb::Image*>& spawnPictures, int x, int y);

amb::StreamData& operator<<(amb::StreamData& out, const BiomeSpawn& spawn);
amb::StreamReader& operator>>(amb::StreamReader& in, BiomeSpawn& spawn);
// The world save's form; ore veins and fixed objects are not stored and the
// reader leaves them as they were.
amb::StreamData& operator<<(amb::StreamData& out, const BiomeDefinition& biome);
amb::StreamReader& operator>>(amb::StreamReader& in, BiomeDefinition& biome);
