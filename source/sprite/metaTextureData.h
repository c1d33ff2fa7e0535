// The description of a sprite atlas: where every frame lies in the atlas
// picture, each sprite's frames and origins, and the sprite names; with its
// binary file form (".meta", starting with "METABIN "). No OpenGL here.
#pragma once

#include "sprite/texturePacker.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#pragma GCC visibility push(default)
namespace amb {

class StreamData;

class MetaTextureData {
public:
    struct FrameRect {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
    };

    struct SpriteInfo {
        int first = 0;
        int count = 0;
        float xo = 0.0f;
        float yo = 0.0f;
        int width = 0;
        int height = 0;
        // Per frame: the point of the frame rectangle placed at the draw position.
        std::vector<float> xoF;
        std::vector<float> yoF;
    };

    // Only the placeholder sprite 0 (no frames, no name).
    MetaTextureData();
    MetaTextureData(const MetaTextureData&) = default;
    MetaTextureData(MetaTextureData&&) = default;
    MetaTextureData& operator=(const MetaTextureData&) = default;
    MetaTextureData& operator=(MetaTextureData&&) = default;
    virtual ~MetaTextureData() = default;

    void addFrame(int x, int y, int w, int h);
    // Appends the sprite of a packed sheet; its name points to it.
    void addAnimation(const TexturePacker::TextureInfo& info);

    // Throw std::runtime_error: "Sprite N doesn't exists." / "Sprite N have no frames."
    void checkSpriteBasic(int sprite) const;
    void checkSprite(int sprite) const;

    int frames(int sprite) const;
    float getWidth(int sprite) const;
    float getHeight(int sprite) const;
    float getXOffset(int sprite) const;
    float getYOffset(int sprite) const;
    // Only the integer part of the change reaches the per-frame origins.
    void setXOffset(int sprite, float x);
    void setYOffset(int sprite, float y);
    void setOffset(int sprite, float x, float y);

    // u1, v1, u2, v2 of a frame (frame taken as given, not wrapped); throws
    // the sprite errors, or "Sprite N has no frame F." outside 0..count-1.
    void getTexCoords(int sprite, int frame, float* out) const;
    void getPartialTexCoords(int sprite, int frame, int left, int top, int width, int height, float* out) const;

    int spriteIndex(const std::string& name) const;
    bool spriteExists(const std::string& name) const;
    const std::map<std::string, int>& getNames() const { return m_names; }

    // The METABIN form; to a stream always true, to a file false when the
    // file could not be written (the previous file is then kept).
    bool save(StreamData& out) const;
    bool save(const std::string& path) const;
    // False, with the description unchanged, when the magic differs or the
    // data is cut short or inconsistent (counts past the end, frames or
    // names that point outside the lists).
    bool loadFromMemory(const StreamData& in);
    bool load(const std::string& path);

    float width() const { return m_width; }
    float height() const { return m_height; }
    void setSize(float width, float height);
    int spriteCount() const { return static_cast<int>(m_sprites.size()); }
    const std::vector<FrameRect>& frameRects() const { return m_frames; }
    const std::vector<SpriteInfo>& sprites() const { return m_sprites; }

protected:
    void checkFrame(int sprite, int frame) const;
    // The frame record and index i of frame number `frame`, wrapped modulo
    // the sprite's frame count (after checkSprite).
    const FrameRect& wrappedFrame(const SpriteInfo& s, unsigned frame, unsigned& i) const;

    float m_width = 0.0f;
    float m_height = 0.0f;
    std::vector<FrameRect> m_frames;
    std::vector<SpriteInfo> m_sprites;
    std::map<std::string, int> m_names;
};

} // namespace amb
#pragma GCC visibility pop
