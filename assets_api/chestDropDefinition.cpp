// Reading of ChestDrop nodes.
#include "assets_api/chestDropDefinition.h"

#include "assets_api/staticContainer.h"

bool loadChestDropDefinition(
    amb::StringTree* asset, amb::TexturePacker&, amb::TexturePacker&, const std::string&, bool, int)
{
    ChestDropDefinition chest;
    chest.name = asset->name();
    amb::StringTreeLayerIterator it = asset->layerIterator();
    // Three leading integers nothing uses.
    int unused = 0;
    // All three values go into one throwaway variable.
    it >> unused >> unused >> unused;
    // Option keys are read until the layer runs out.
    while (it) {
        std::string key;
        amb::StringTree* option = readOptionKey(it, key);
        // Only the drops key is acted on; with no clear, a second drops key adds to the first
        // list.
        if (key == "drops")
            readDropsOf(option, chest.drops);
    }
    StaticContainer<ChestDropDefinition>::_elements.push_back(chest);
    return true;
}
