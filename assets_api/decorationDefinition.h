// The Decoration and Plant definitions: placeable objects that are not
// blocks (furniture, lights, doors, chests, traps, stations, plants).
#pragma once

#include "assets_api/assetId.h"
#include "assets_api/definitionLoader.h"
#include "assets_api/dropEntry.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace amb {
class MetaTextureData;
}

struct DecorationDefinition {
    // Placement letter bits.
    enum Placement : std::uint32_t {
        Left = 1,   // L: a block beside its left side
        Right = 2,  // R: a block beside its right side
        Up = 4,     // U: hangs under blocks
        Down = 8,   // D: stands on blocks
        Back = 16,  // B: carried, tested by no rule
        FlipH = 32, // H: may be flipped horizontally
        FlipV = 64, // V: may be flipped vertically
    };

    struct LightPoint {
        float x = 0; // offset from the decoration's position, pixels
        float y = 0;
        std::uint32_t color = 0; // red + green x 256 + blue x 65536
    };

    struct HarvestStage {
        std::int32_t firstFrame = 0; // both ends included
        std::int32_t lastFrame = 0;
        std::vector<DropEntry> drops;
    };

    std::string name;
    std::string displayName;
    std::string descriptionText;
    std::int32_t icon = 0;   // "icons" atlas
    std::int32_t sprite = 0; // "decoration" atlas
    float frames = 1;        // the sheet name's "_N", then the sprite's frame count
    std::int32_t weak = 0;
    std::uint32_t placement = 0;
    std::int32_t width = 0; // footprint in tiles; 0: from the sprite
    std::int32_t height = 0;
    std::int32_t spriteWidth = 0; // the sprite's size / 16
    std::int32_t spriteHeight = 0;
    std::int32_t offsetX = 0; // drawing offset given to the sprite
    std::int32_t offsetY = 0;
    float animationSpeed = 0;
    std::vector<LightPoint> lightPoints;
    // Three (first frame, count) pairs: on a block below, beside a block on
    // its left, anywhere else.
    std::array<std::int32_t, 6> torchValues{};
    bool torch = false;
    bool door = false;
    bool chest = false;
    bool trap = false;
    bool plant = false;
    std::int32_t container = 0;
    AssetId chestSound;
    std::int32_t chestPrice = 0;
    std::vector<AssetId> chestDrops;
    AssetId craftStation;
    bool craftSpellBullet = false;
    std::array<float, 2> regen{};
    bool platform = false;
    bool trapPeriodic = false;
    bool trapPressure = false;
    bool trapDart = false;
    bool trapMove = false;
    float trapValue = 0;
    AssetId dartSpawn;
    AssetId dartBullet;
    std::vector<DropEntry> drops;
    std::int32_t dropSoulsMin = 0;
    std::int32_t dropSoulsMax = 0;
    bool grow = false;
    AssetId soil;
    float growSpeedMin = 0;
    float growSpeedRange = 0;
    std::vector<HarvestStage> harvestStages;

    // Tooltip text: the description and a line per station, light, platform,
    // trap and regeneration feature.
    std::string description() const;
};

// Variant 0 for "Decoration", 1 for "Plant".
DefinitionLoader loadDecorationDefinition;

// Post-pack hook of "decoration": sprite, sizes, frames and offset.
void linkDecorationSprites(amb::MetaTextureData& atlas);

// Offset (dx, dy) in tiles from the tile a decoration is placed on to its
// top-left tile.
std::pair<int, int> decorationAnchorOffset(unsigned index, bool flipped);
