// Reading of Craft nodes: walked as a tree (recipe, variant, ingredients)
// rather than value by value.
#include "assets_api/craftDefinition.h"

#include "assets_api/assetRegistry.h"
#include "assets_api/staticContainer.h"

#include <cstdlib>

bool loadCraftDefinition(
    amb::StringTree* asset, amb::TexturePacker&, amb::TexturePacker&, const std::string&, bool, int)
{
    CraftDefinition craft;
    craft.name = asset->name();
    for (const amb::StringTree* recipeNode : asset->childs()) {
        CraftDefinition::Recipe recipe;
        recipe.product = assetIdFromName(recipeNode->name());
        for (const amb::StringTree* variantNode : recipeNode->childs()) {
            const auto& values = variantNode->childs();
            CraftDefinition::Variant variant;
            if (!values.empty())
                variant.quantity = std::atoi(values[0]->name().c_str());
            // Name and count pairs; a last name without its count is left out.
            for (std::size_t i = 1; i + 1 < values.size(); i += 2)
                variant.ingredients.push_back(
                    {assetIdFromName(values[i]->name()), std::atoi(values[i + 1]->name().c_str())});
            recipe.variants.push_back(variant);
        }
        craft.recipes.push_back(recipe);
    }
    StaticContainer<CraftDefinition>::_elements.push_back(craft);
    return true;
}
