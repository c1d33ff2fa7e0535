// Reading of Ground nodes and the size-variant links of the "grounds" atlas.
#include "assets_api/groundDefinition.h"

#include "assets_api/staticContainer.h"
#include "assets_api/treeReaders.h"
#include "sprite/metaTextureData.h"
#include "sprite/texturePacker.h"

#include <array>

namespace {
const std::array<const char*, 4> variantSuffixes = {"1x0", "1x1", "2x1", "3x1"};
}

bool loadGroundDefinition(amb::StringTree* asset, amb::TexturePacker& categoryPacker, amb::TexturePacker&,
    const std::string& directory, bool withSprites, int)
{
    GroundDefinition ground;
    ground.name = asset->name();

    // The list is the first child; a node without it has nothing to give.
    amb::StringTreeLayerIterator it = asset->layerIterator();
    amb::StringTreeLayerIterator list = amb::detail::enterBlock(it);
    std::string prefix;
    list >> prefix;
    std::vector<std::string> files;
    // Only four variants exist; further names are not read.
    while (list && files.size() < variantSuffixes.size()) {
        std::string file;
        list >> file;
        files.push_back(file);
    }

    StaticContainer<GroundDefinition>::_elements.push_back(ground);

    if (withSprites)
        for (std::size_t k = 0; k < files.size(); ++k)
            categoryPacker << amb::SpriteLoader(
                directory + prefix + files[k], ground.name + variantSuffixes[k], 0, 0, 0);
    return true;
}

void linkGroundSprites(const amb::MetaTextureData& atlas)
{
    for (GroundDefinition& ground : StaticContainer<GroundDefinition>::_elements) {
        ground.sprite1x0 = atlas.spriteIndex(ground.name + variantSuffixes[0]);
        ground.sprite1x1 = atlas.spriteIndex(ground.name + variantSuffixes[1]);
        ground.sprite2x1 = atlas.spriteIndex(ground.name + variantSuffixes[2]);
        ground.sprite3x1 = atlas.spriteIndex(ground.name + variantSuffixes[3]);
    }
}
