// The start-up load of every definition file below a directory: name
// registration, the category loaders, the category atlases with their
// post-pack hooks, "helmets", "icons" and the icon passes.
#pragma once

#include "assets_api/definitionFiles.h"
#include "assets_api/definitionLoader.h"
#include "sprite/texturePacker.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace amb {
class MetaTextureData;
}

// One entry of the dispatch table: a category keyword's loader, the packer
// it receives as its category packer, and its variant.
struct CategoryLoader {
    std::function<DefinitionLoader> loader;
    amb::TexturePacker* packer = nullptr;
    int variant = 0;
};

// A category atlas: its packer and the hooks run, in order, on the atlas
// once it is packed and current.
struct CategoryAtlas {
    amb::TexturePacker packer;
    std::vector<std::function<void(amb::MetaTextureData&)>> hooks;
};

// The packers of one load: the six category atlases by name, the icons and
// helmets packers, and the scratch packer of categories without an atlas.
struct AssetPackers {
    AssetPackers();
    AssetPackers(const AssetPackers&) = delete;
    AssetPackers& operator=(const AssetPackers&) = delete;

    std::map<std::string, CategoryAtlas> atlases;
    amb::TexturePacker icons;
    amb::TexturePacker helmets;
    amb::TexturePacker scratch;

    // Keyword to loader, exactly the keywords of categoryKeywords().
    std::map<std::string, CategoryLoader> dispatchTable();
};

// The atlases the load makes itself; no definition may take these names.
bool isDefinitionAtlasName(const std::string& name);

// Lists, parses, registers every name and runs every loader. False, after
// printing the error, when the load is abandoned (unknown category keyword,
// duplicate name, unreadable file, a definition whose values cannot be read);
// what was registered until then stays. Malformed text is read up to the
// fault, with a warning naming the file and line.
bool loadDefinitions(const std::string& directory, AssetPackers& packers);
// The same with the files already parsed (parseDefinitionFiles), in their order.
bool loadDefinitions(const std::string& directory, const std::vector<DefinitionFile>& files, AssetPackers& packers);

// The whole load. False, after printing the error, when it was abandoned: the
// definitions or atlases are then incomplete and the caller must not start.
bool loadAssets(const std::string& directory);
bool loadAssets(const std::string& directory, const std::vector<DefinitionFile>& files);
