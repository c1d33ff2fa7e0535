// Atlas drawing in OpenGL 1.x immediate mode, atlas files, and the packer's
// assembly of an atlas (kept here so that the packer itself needs no GL).
#include "sprite/metaTexture.h"

#include "graphics/texture.h"
#include "image/image.h"
#include "stream/streamData.h"

#include <GL/gl.h>

#include <cmath>

namespace amb {

namespace {
// Toward zero, limited to the int range (origins read from files may be anything).
int truncate(float v)
{
    if (!(v > -2147483520.0f))
        return v != v ? 0 : -2147483647;
    if (v > 2147483520.0f)
        return 2147483647;
    return static_cast<int>(v);
}
} // namespace

MetaTexture::MetaTexture() = default;

MetaTexture::MetaTexture(const TexturePacker& packer) { create(packer); }

MetaTexture::MetaTexture(const std::string& basePath) { load(basePath); }

MetaTexture::~MetaTexture() = default;

bool MetaTexture::create(const TexturePacker& packer) { return packer.buildMeta(*this); }

bool TexturePacker::buildMeta(MetaTexture& atlas) const
{
    Image picture;
    if (!assemble(atlas, picture))
        return false;
    atlas.setPicture(picture);
    return true;
}

const Texture& MetaTexture::texture() const
{
    static const Texture empty;
    return m_texture ? *m_texture : empty;
}

void MetaTexture::setPicture(const Image& picture) { m_texture = std::make_unique<Texture>(picture, false); }

void MetaTexture::bind() const
{
    if (!m_renderAuto)
        return;
    texture().bind(0);
    glBegin(GL_QUADS);
}

void MetaTexture::unbind() const
{
    if (!m_renderAuto)
        return;
    glEnd();
    texture().unbind();
}

void MetaTexture::emitQuad(const float (&corners)[4][2], const float (&uv)[4][2]) const
{
    for (int i = 0; i < 4; ++i) {
        glTexCoord2f(uv[i][0], uv[i][1]);
        glVertex2f(corners[i][0], corners[i][1]);
    }
}

void MetaTexture::draw(int sprite, unsigned frame, float x, float y) const
{
    checkSprite(sprite);
    const SpriteInfo& s = m_sprites[static_cast<std::size_t>(sprite)];
    unsigned i;
    const FrameRect& f = wrappedFrame(s, frame, i);
    const float l = x - s.xoF[i], t = y - s.yoF[i];
    const float w = static_cast<float>(f.w), h = static_cast<float>(f.h);
    const float u1 = f.x / m_width, v1 = f.y / m_height;
    const float u2 = (f.x + f.w) / m_width, v2 = (f.y + f.h) / m_height;
    bind();
    emitQuad({{l, t}, {l + w, t}, {l + w, t + h}, {l, t + h}}, {{u1, v1}, {u2, v1}, {u2, v2}, {u1, v2}});
    unbind();
}

void MetaTexture::drawPart(int sprite, unsigned frame, int left, int top, int width, int height, float x,
                           float y) const
{
    checkSprite(sprite);
    const SpriteInfo& s = m_sprites[static_cast<std::size_t>(sprite)];
    unsigned i;
    const FrameRect& f = wrappedFrame(s, frame, i);
    // The part is drawn at the frame's own top-left corner.
    const float l = x - s.xoF[i], t = y - s.yoF[i];
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float u1 = (f.x + left) / m_width, v1 = (f.y + top) / m_height;
    const float u2 = (f.x + left + width) / m_width, v2 = (f.y + top + height) / m_height;
    bind();
    emitQuad({{l, t}, {l + w, t}, {l + w, t + h}, {l, t + h}}, {{u1, v1}, {u2, v1}, {u2, v2}, {u1, v2}});
    unbind();
}

void MetaTexture::drawReversed(int sprite, unsigned frame, float x, float y, bool horizontal, bool vertical) const
{
    checkSprite(sprite);
    const SpriteInfo& s = m_sprites[static_cast<std::size_t>(sprite)];
    unsigned i;
    const FrameRect& f = wrappedFrame(s, frame, i);
    const float w = static_cast<float>(f.w), h = static_cast<float>(f.h);
    float u1 = f.x / m_width, v1 = f.y / m_height;
    float u2 = (f.x + f.w) / m_width, v2 = (f.y + f.h) / m_height;
    // Mirrored about the cell, so that the origin stays where it was.
    const float l = horizontal ? x - 2 * s.xo + s.xoF[i] + (s.width - w) : x - s.xoF[i];
    const float t = vertical ? y - 2 * s.yo + s.yoF[i] + (s.height - h) : y - s.yoF[i];
    if (horizontal)
        std::swap(u1, u2);
    if (vertical)
        std::swap(v1, v2);
    bind();
    emitQuad({{l, t}, {l + w, t}, {l + w, t + h}, {l, t + h}}, {{u1, v1}, {u2, v1}, {u2, v2}, {u1, v2}});
    unbind();
}

void MetaTexture::drawRotated(int sprite, unsigned frame, float x, float y, float angle, bool horizontal,
                              bool vertical) const
{
    checkSprite(sprite);
    const SpriteInfo& s = m_sprites[static_cast<std::size_t>(sprite)];
    unsigned i;
    const FrameRect& f = wrappedFrame(s, frame, i);
    const float r = angle * 0.017453292f;
    const float c = std::cos(r), sn = std::sin(r);
    // Local axes on the screen (y down): a positive angle turns counter-clockwise.
    const float ex[2] = {c, -sn}, ey[2] = {sn, c};
    const float w = static_cast<float>(f.w), h = static_cast<float>(f.h);
    const float tl[2] = {x - s.xoF[i] * ex[0] - s.yoF[i] * ey[0], y - s.xoF[i] * ex[1] - s.yoF[i] * ey[1]};
    float u1 = f.x / m_width, v1 = f.y / m_height;
    float u2 = (f.x + f.w) / m_width, v2 = (f.y + f.h) / m_height;
    if (horizontal)
        std::swap(u1, u2);
    if (vertical)
        std::swap(v1, v2);
    bind();
    emitQuad({{tl[0] + w * ex[0], tl[1] + w * ex[1]},
              {tl[0], tl[1]},
              {tl[0] + h * ey[0], tl[1] + h * ey[1]},
              {tl[0] + w * ex[0] + h * ey[0], tl[1] + w * ex[1] + h * ey[1]}},
             {{u2, v1}, {u1, v1}, {u1, v2}, {u2, v2}});
    unbind();
}

void MetaTexture::drawScaled(int sprite, unsigned frame, float x, float y, float xScale, float yScale) const
{
    checkSprite(sprite);
    const SpriteInfo& s = m_sprites[static_cast<std::size_t>(sprite)];
    unsigned i;
    const FrameRect& f = wrappedFrame(s, frame, i);
    const float l = x - xScale * s.xoF[i], r = x + xScale * (f.w - s.xoF[i]);
    const float t = y - yScale * s.yoF[i], b = y + yScale * (f.h - s.yoF[i]);
    const float u1 = f.x / m_width, v1 = f.y / m_height;
    const float u2 = (f.x + f.w) / m_width, v2 = (f.y + f.h) / m_height;
    bind();
    emitQuad({{l, t}, {r, t}, {r, b}, {l, b}}, {{u1, v1}, {u2, v1}, {u2, v2}, {u1, v2}});
    unbind();
}

void MetaTexture::drawExt(int sprite, unsigned frame, float x, float y, float xScale, float yScale,
                          float angle) const
{
    checkSprite(sprite);
    const SpriteInfo& s = m_sprites[static_cast<std::size_t>(sprite)];
    unsigned i;
    const FrameRect& f = wrappedFrame(s, frame, i);
    const float r = angle * 0.017453292f;
    const float c = std::cos(r), sn = std::sin(r);
    const float ex[2] = {c, -sn}, ey[2] = {sn, c};
    const float xo = s.xoF[i] * xScale, yo = s.yoF[i] * yScale;
    const float w = f.w * xScale, h = f.h * yScale;
    const float tl[2] = {x - xo * ex[0] - yo * ey[0], y - xo * ex[1] - yo * ey[1]};
    const float u1 = f.x / m_width, v1 = f.y / m_height;
    const float u2 = (f.x + f.w) / m_width, v2 = (f.y + f.h) / m_height;
    bind();
    emitQuad({{tl[0] + w * ex[0], tl[1] + w * ex[1]},
              {tl[0], tl[1]},
              {tl[0] + h * ey[0], tl[1] + h * ey[1]},
              {tl[0] + w * ex[0] + h * ey[0], tl[1] + w * ex[1] + h * ey[1]}},
             {{u2, v1}, {u1, v1}, {u1, v2}, {u2, v2}});
    unbind();
}

bool MetaTexture::save(const std::string& basePath) const
{
    texture().pixels(0).save(basePath + ".png", "png");
    return MetaTextureData::save(basePath + ".meta");
}

bool MetaTexture::load(const std::string& basePath)
{
    MetaTextureData description;
    if (!description.load(basePath + ".meta"))
        return false;
    setPicture(Image(basePath + ".png"));
    MetaTextureData::operator=(std::move(description));
    return true;
}

void MetaTexture::extractSprites(const std::string& folder) const
{
    std::string dir = folder;
    if (!dir.empty() && dir.back() != '/' && dir.back() != '\\')
        dir += '/';
    const Image atlas = texture().pixels(0);
    for (const auto& [name, index] : m_names) {
        const SpriteInfo& s = m_sprites[static_cast<std::size_t>(index)];
        Image sheet(s.width * s.count, s.height);
        for (int i = 0; i < s.count; ++i) {
            const FrameRect& f = m_frames[static_cast<std::size_t>(s.first + i)];
            // The frame rectangle's corner lies at (origin - frame origin) in its cell.
            const int dx = i * s.width + truncate(s.xo - s.xoF[static_cast<std::size_t>(i)]);
            const int dy = truncate(s.yo - s.yoF[static_cast<std::size_t>(i)]);
            // Only visible pixels: a frame's transparent margin may reach into
            // the neighbouring cell and must not wipe it.
            for (int y = 0; y < f.h; ++y)
                for (int x = 0; x < f.w; ++x) {
                    const std::uint32_t p = atlas.getpixel(f.x + x, f.y + y);
                    if ((p >> 24) != 0)
                        sheet.setpixel(dx + x, dy + y, p);
                }
        }
        sheet.save(dir + name + "_" + std::to_string(s.count) + ".png", "png");
    }
}

} // namespace amb
