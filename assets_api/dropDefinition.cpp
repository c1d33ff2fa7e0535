// Reading of Drop nodes.
#include "assets_api/dropDefinition.h"

#include "assets_api/staticContainer.h"
#include "sprite/texturePacker.h"

std::string DropDefinition::description() const { return descriptionText + "\n(Material)"; }

// Reads four positional values, then options until they run out. Each pass consumes one key, so
// unknown keys are skipped.
bool loadDropDefinition(amb::StringTree* asset, amb::TexturePacker&, amb::TexturePacker& icons,
    const std::string& directory, bool withSprites, int)
{
    DropDefinition drop;
    drop.name = asset->name();
    std::string iconFile, dropIconFile;
    amb::StringTreeLayerIterator it = asset->layerIterator();
    it >> iconFile >> dropIconFile >> drop.displayName >> drop.descriptionText;
    while (it) {
        std::string key;
        readOptionKey(it, key);
        if (key == "small_mask")
            drop.smallMask = true;
        else if (key == "seed")
            it >> drop.seed;
    }
    StaticContainer<DropDefinition>::_elements.push_back(drop);
    if (withSprites) {
        // Both pictures go into the icons atlas; the dropped form's name is the drop name +
        // "_drop".
        icons << amb::SpriteLoader(directory + iconFile, drop.name, 0, 0, 0);
        icons << amb::SpriteLoader(directory + dropIconFile, drop.name + "_drop", 0, 0, 0);
    }
    return true;
}
