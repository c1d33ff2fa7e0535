// XML asset lists: which sprite atlases to build and which PNG sheets (single
// files or whole folders) go into each, with their origins. Read at start-up.
#pragma once

#include <string>
#include <vector>

#pragma GCC visibility push(default)
namespace amb {

// Reads the list, packs, builds and registers every atlas it names; true.
// Errors (a list that cannot be opened, an atlas name used twice) throw.
bool assetsLoadSprites(const std::string& path);

namespace hidden {

struct SpriteAsset {
    // How an origin was given in the list.
    enum class Origin { None, Number, Left, Right, Top, Bottom, Center };

    std::string name;
    std::string file;
    int frames = 0;
    int frameWidth = 0;
    int frameHeight = 0;
    int xOrigin = 0;
    int yOrigin = 0;
    Origin xKind = Origin::None;
    Origin yKind = Origin::None;
};

struct MetaTextureAsset {
    std::vector<SpriteAsset> entries;
    std::string name;
    bool crop = true;
    int margin = 0;
};

// Reads the atlases of the list at path, with sizes and origins resolved.
void readAssetList(const std::string& path, std::vector<MetaTextureAsset>& out);

} // namespace hidden

} // namespace amb
#pragma GCC visibility pop
