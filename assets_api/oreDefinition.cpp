// Reading of Ore nodes and the sprite links of the "ores" atlas.
#include "assets_api/oreDefinition.h"

#include "assets_api/staticContainer.h"
#include "sprite/metaTextureData.h"
#include "sprite/texturePacker.h"

bool loadOreDefinition(amb::StringTree* asset, amb::TexturePacker& categoryPacker, amb::TexturePacker&,
    const std::string& directory, bool withSprites, int)
{
    OreDefinition ore;
    ore.name = asset->name();
    std::string spriteFile;
    amb::StringTreeLayerIterator it = asset->layerIterator();
    // Two positional values come first: the sprite file, then the hit points. Of the keyed options
    // after them, only drops is used.
    it >> spriteFile >> ore.hitPoints;
    while (it) {
        std::string key;
        amb::StringTree* option = readOptionKey(it, key);
        if (key == "drops")
            readDropsOf(option, ore.drops);
    }
    // The record is appended before its sprite is queued. Its table index is therefore its
    // position among the Ore nodes in load order.
    StaticContainer<OreDefinition>::_elements.push_back(ore);
    if (withSprites)
        categoryPacker << amb::SpriteLoader(directory + spriteFile, ore.name, 0, 0, 0);
    return true;
}

void linkOreSprites(const amb::MetaTextureData& atlas)
{
    // A missing sprite gives -1 and a warning naming the ore.
    for (OreDefinition& ore : StaticContainer<OreDefinition>::_elements)
        ore.sprite = linkSprite(atlas, "ores", ore.name, ore.name);
}
