// Reading of Block nodes and the sprite links of the "blocks" atlas.
#include "assets_api/blockDefinition.h"

#include "assets_api/assetRegistry.h"
#include "assets_api/staticContainer.h"
#include "assets_api/treeReaders.h"
#include "sprite/metaTextureData.h"
#include "sprite/texturePacker.h"

namespace {
constexpr std::size_t reservedBlockCount = 5;
}

bool loadBlockDefinition(amb::StringTree* asset, amb::TexturePacker& categoryPacker, amb::TexturePacker& icons,
    const std::string& directory, bool withSprites, int)
{
    auto& table = StaticContainer<BlockDefinition>::_elements;
    // Only the first call pads: five default records fill ids 0 to 4, so the first Block node is
    // stored at id 5.
    while (table.size() < reservedBlockCount)
        table.emplace_back();

    BlockDefinition block;
    block.name = asset->name();
    // Every block starts with one drop entry naming its own asset; a drops option replaces it,
    // while add_drops keeps it.
    block.drops.push_back({1.0f, assetIdFromName(block.name), 1, 1});

    std::string spriteFile, iconFile, dropIconFile;
    amb::StringTreeLayerIterator it = asset->layerIterator();
    // The positional values come first, in this fixed order; the options follow until the layer
    // runs out.
    it >> spriteFile >> iconFile >> dropIconFile;
    it >> block.displayName >> block.description;
    it >> block.sound;
    it >> block.drawPriority;
    it >> block.lightAbsorption >> block.color2 >> block.color3 >> block.debrisColor;
    it >> block.hitPoints;

    while (it) {
        std::string key;
        amb::StringTree* option = readOptionKey(it, key);
        if (key == "zombi_spawn") {
            block.zombiSpawn = true;
        } else if (key == "crumbles") {
            block.crumbles = true;
        } else if (key == "force") {
            // Both force and acceleration write the speed limits, so whichever of the two comes
            // later in the file wins.
            it >> block.forceX >> block.forceY >> block.speedLimitX >> block.speedLimitY;
        } else if (key == "acceleration") {
            it >> block.accelerationX >> block.accelerationY >> block.speedLimitX >> block.speedLimitY;
        } else if (key == "drops") {
            block.drops.clear();
            readDropsOf(option, block.drops);
        } else if (key == "add_drops") {
            readDropsOf(option, block.drops);
        }
    }

    // The record is stored before its sprites are queued; the sprite id is only set later, by
    // linkBlockSprites.
    table.push_back(block);

    if (withSprites) {
        categoryPacker << amb::SpriteLoader(directory + spriteFile, block.name, 0, 0, 0);
        icons << amb::SpriteLoader(directory + iconFile, block.name, 0, 0, 0);
        // The icon and drop icon go to the shared icons packer, under the block's name and under
        // its name plus _drop.
        icons << amb::SpriteLoader(directory + dropIconFile, block.name + "_drop", 0, 0, 0);
    }
    return true;
}

void linkBlockSprites(const amb::MetaTextureData& atlas)
{
    // The reserved records, whose names are empty, are looked up too.
    for (BlockDefinition& block : StaticContainer<BlockDefinition>::_elements)
        block.sprite = linkSprite(atlas, "blocks", block.name, block.name);
}
