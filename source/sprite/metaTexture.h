// A sprite atlas: the atlas description with its texture, drawing of single
// frames (plain, part, mirrored, rotated, scaled), and its files: the picture
// as PNG beside the description as METABIN.
#pragma once

#include "sprite/metaTextureData.h"

#include <memory>
#include <string>

#pragma GCC visibility push(default)
namespace amb {

class Texture;

class MetaTexture : public MetaTextureData {
public:
    // No texture; render-auto on.
    MetaTexture();
    explicit MetaTexture(const TexturePacker& packer);
    // Loads basePath + ".png" and basePath + ".meta" (the result is not reported).
    explicit MetaTexture(const std::string& basePath);
    ~MetaTexture() override;
    MetaTexture(const MetaTexture&) = delete;
    MetaTexture& operator=(const MetaTexture&) = delete;

    // The packer's atlas (nothing changes when the packer is not built).
    bool create(const TexturePacker& packer);
    // The atlas texture, or one shared empty texture when there is none.
    const Texture& texture() const;
    // Replaces the texture by one made from the picture (no mipmaps).
    void setPicture(const Image& picture);
    // The filtering of the atlas texture; nothing while there is none.
    void setFiltering(int min, int mag);

    // In render-auto mode each draw is a batch of its own (bind opens
    // GL_QUADS, unbind closes it), or, inside a SpriteBatch, joins the open
    // batch of the same atlas; otherwise both do nothing and the caller
    // brackets the draws.
    void bind() const;
    void unbind() const;
    void setRenderAuto(bool on);
    bool renderAuto() const { return m_renderAuto; }

    // Frame numbers wrap modulo the sprite's frame count. Throw the sprite errors.
    void draw(int sprite, unsigned frame, float x, float y) const;
    void drawPart(int sprite, unsigned frame, int left, int top, int width, int height, float x, float y) const;
    void drawReversed(int sprite, unsigned frame, float x, float y, bool horizontal, bool vertical) const;
    void drawRotated(int sprite, unsigned frame, float x, float y, float angle, bool horizontal, bool vertical) const;
    void drawScaled(int sprite, unsigned frame, float x, float y, float xScale, float yScale) const;
    void drawExt(int sprite, unsigned frame, float x, float y, float xScale, float yScale, float angle) const;

    using MetaTextureData::save;
    // The picture as basePath + ".png", the description as basePath + ".meta";
    // false when either could not be written.
    bool save(const std::string& basePath) const;
    // A refused ".meta" or a picture that cannot be decoded changes nothing.
    bool load(const std::string& basePath);
    // Writes every named sprite back as a sheet folder/name_count.png; a name
    // holding a path separator or a drive colon is skipped with a message.
    void extractSprites(const std::string& folder) const;

private:
    // A frame of a sprite picked for drawing (sprite checked, frame wrapped).
    struct Picked {
        const SpriteInfo& sprite;
        const FrameRect& frame;
        float xo, yo;         // the frame's origin
        float u1, v1, u2, v2; // its rectangle in the texture
    };
    Picked pick(int sprite, unsigned frame) const;
    // One quad, top-left corner first and clockwise, in a batch of its own in render-auto mode.
    void emitQuad(const float (&corners)[4][2], const float (&uv)[4][2]) const;
    void emitRect(float l, float t, float r, float b, float u1, float v1, float u2, float v2) const;
    // A w x h quad turned by angle degrees about (x, y), which lies at (xo, yo) inside it.
    void emitTurned(const Picked& p, float x, float y, float xo, float yo, float w, float h, float angle,
        bool horizontal, bool vertical) const;

    std::unique_ptr<Texture> m_texture;
    bool m_renderAuto = true;
};

// While one lives, render-auto draws of one atlas in a row share a single
// GL_QUADS batch and the atlas stays bound between them: one draw call instead
// of one per sprite. Between its draws only sprite draws (of any atlas) and
// colour changes may happen; anything else first calls spriteBatchBreak. The
// open batch closes with the last SpriteBatch, leaving the state as plain
// render-auto draws leave it.
class SpriteBatch {
public:
    SpriteBatch();
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;
};

// Closes the open batch (glEnd, atlas unbound), if any.
void spriteBatchBreak();

} // namespace amb
#pragma GCC visibility pop
