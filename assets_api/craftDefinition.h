// The Craft definitions: a crafting station's recipe book, each product with
// one or more ways of making it from ingredients.
#pragma once

#include "assets_api/assetId.h"
#include "assets_api/definitionLoader.h"

#include <cstdint>
#include <string>
#include <vector>

struct CraftDefinition {
    struct Ingredient {
        AssetId item;
        std::int32_t count = 0;
    };
    struct Variant {
        std::int32_t quantity = 0; // product units made at once
        std::vector<Ingredient> ingredients;
    };
    struct Recipe {
        AssetId product;
        std::vector<Variant> variants;
    };

    std::string name;
    std::vector<Recipe> recipes;
};

DefinitionLoader loadCraftDefinition;
