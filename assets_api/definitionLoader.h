// The signature every category loader shares, and the small helpers the
// loaders use to walk the optional keys that follow a definition's values.
#pragma once

#include "assets_api/dropEntry.h"
#include "text/stringTree.h"

#include <string>
#include <vector>

namespace amb {
class TexturePacker;
}

// asset: the definition node; categoryPacker: the atlas of the category;
// icons: the icons packer; directory: the definition file's folder with its
// trailing '/'; variant tells apart keywords that share a loader.
using DefinitionLoader = bool(amb::StringTree* asset, amb::TexturePacker& categoryPacker, amb::TexturePacker& icons,
    const std::string& directory, bool withSprites, int variant);

// Reads the next option word and gives the child it came from, whose own
// children carry the values of block options ("drops : { ... }").
inline amb::StringTree* readOptionKey(amb::StringTreeLayerIterator& it, std::string& key)
{
    amb::StringTree* node = it ? it.get() : nullptr;
    it >> key;
    return node;
}

// Every DropEntry among the node's own children, appended.
inline void readDropsOf(amb::StringTree* node, std::vector<DropEntry>& drops)
{
    amb::StringTreeLayerIterator sub = node->layerIterator();
    readDropList(sub, drops);
}
