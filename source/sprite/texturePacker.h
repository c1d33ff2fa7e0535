// Collects PNG sprite sheets (horizontal strips of equal frames, the frame
// count written in the file name as "name_N.png"), measures their frames and
// packs them into one power-of-two atlas layout for amb::MetaTexture.
#pragma once

#include "sprite/binPacker.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#pragma GCC visibility push(default)
namespace amb {

class Image;
class MetaTexture;
class MetaTextureData;

namespace hidden {
struct MetaTextureAsset;
}

// Reads the width and height fields of a PNG header (big-endian words at
// offset 16) without decoding; false when the file cannot be opened, is
// shorter than the header, is no PNG or declares a size of 2^31 or more.
bool readPngSize(const std::string& file, int& width, int& height);

// One sheet described in code; its picture size comes from the PNG header.
class SpriteLoader {
public:
    // Name and frame count from the file's name.
    SpriteLoader(const std::string& file, int xOrigin, int yOrigin, int margin);
    // The name as given, the frame count from the file's name.
    SpriteLoader(const std::string& file, const std::string& name, int xOrigin, int yOrigin, int margin);

    // Fills width and height; throws std::runtime_error on 0 frames, a file
    // that cannot be read, or an empty picture.
    void readSize(const std::string& file);

    std::string file;
    std::string name;
    int xOrigin = 0;
    int yOrigin = 0;
    int width = 0;
    int height = 0;
    int frames = 0;
    int margin = 0;
};

class TexturePacker {
public:
    struct TextureInfo {
        std::string file;
        std::string name;
        int frames = 0;
        int frameWidth = 0;
        int frameHeight = 0;
        int xOrigin = 0;
        int yOrigin = 0;
        int margin = 0;
        // Per frame {left, top, width, height}: the visible box's corner in
        // the cell and the packed size with both margins (filled by build).
        std::vector<std::array<int, 4>> bounds;
    };

    TexturePacker();
    // Adds every file of the folder that the ';'-separated filter accepts; "."
    // means the working directory. With build set, builds with 2048.
    TexturePacker(const std::string& folder, bool recursive, bool build, const std::string& filter);

    TexturePacker& operator<<(const SpriteLoader& sprite);
    // root folder + file, named after the file.
    TexturePacker& operator<<(std::string file);
    // One sheet per sprite entry of an asset-list atlas, margin 0.
    TexturePacker& operator<<(const hidden::MetaTextureAsset& asset);

    // The margin of every sheet added so far.
    void setMargin(int margin);
    void setRootFolder(const std::string& folder) { m_root = folder; }
    const std::string& getRootFolder() const { return m_root; }
    void setCrop(bool crop) { m_crop = crop; }
    bool crop() const { return m_crop; }

    // (frame count, sprite name) of a file name such as "hero_4.png".
    static std::pair<int, std::string> fnameGetInfos(const std::string& fileName);
    // Appends the bounds of one frame: its visible box (alpha not 0) plus the
    // margin on every side; a frame with nothing visible keeps its whole cell.
    static void getSpriteBounds(
        const Image& sheet, int frame, int frameCount, std::vector<std::array<int, 4>>& bounds, int margin);

    // Measures and packs every frame. A frame larger than maxSize is reported,
    // left out (an empty frame) and the result is false, but the rest of the
    // atlas is still built.
    bool build(int maxSize);
    // Gives the atlas the packed frames, sprites and picture; false when not built.
    bool buildMeta(MetaTexture& atlas) const;
    // The description and the picture of the atlas without making a texture
    // (what buildMeta uploads); false when not built.
    bool assemble(MetaTextureData& data, Image& picture) const;

    bool built() const { return m_built; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::vector<TextureInfo>& sheets() const { return m_sheets; }
    const std::vector<PackRect>& rects() const { return m_rects; }

private:
    bool m_crop = false;
    std::string m_root;
    std::vector<TextureInfo> m_sheets;
    std::vector<PackRect> m_rects;
    bool m_built = false;
    int m_width = 256;
    int m_height = 256;
};

} // namespace amb
#pragma GCC visibility pop
