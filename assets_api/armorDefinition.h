// The armour definitions ("ArmorLegs", "ArmorBody", "ArmorHead"): resistances
// worn by the player, and the pictures of its paper doll. A leg or body
// armour gets an atlas of its own under its name; helmets share "helmets".
#pragma once

#include "assets_api/definitionLoader.h"
#include "assets_api/resistanceVector.h"

#include <cstdint>
#include <string>

namespace amb {
class MetaTextureData;
}

struct ArmorDefinition {
    enum Kind : std::int32_t { Legs = 0, Body = 1, Head = 2 };

    std::string name; // also the atlas name of legs and bodies
    std::string displayName;
    std::string description;
    std::int32_t icon = 0; // "icons" atlas
    std::int32_t kind = Legs;
    ResistanceVector resistances;
    float headNumber = 0;
};

// Variant 0 legs, 1 body, 2 head.
DefinitionLoader loadArmorDefinition;

// Adds the part pictures of one leg or body armour's "sprites" node to a
// packer, each named by its part for its animation.
void buildArmourAtlas(amb::StringTree* sprites, int kind, amb::TexturePacker& packer, const std::string& directory);

// Origins of an armour atlas: "arm" and "armGun" at (6, 4), every other
// sprite at the middle of its bottom edge.
void setArmourOrigins(amb::MetaTextureData& atlas);
