// Atlas drawing in OpenGL 1.x immediate mode, atlas files, and the packer's
// assembly of an atlas (kept here so that the packer itself needs no GL).
#include "sprite/metaTexture.h"

#include "graphics/openBatch.h"
#include "graphics/texture.h"
#include "image/image.h"
#include "stream/streamData.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>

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
// No separator, drive or NUL: the name stays one file inside the folder.
bool isPlainFileName(const std::string& name)
{
    return name.find_first_of(std::string("/\\:\0", 4)) == std::string::npos;
}

// The atlas whose GL_QUADS batch is left open inside a SpriteBatch, and how
// many SpriteBatch scopes live.
const MetaTexture* openBatch = nullptr;
int batchScopes = 0;

} // namespace

SpriteBatch::SpriteBatch() { ++batchScopes; }

SpriteBatch::~SpriteBatch()
{
    if (--batchScopes == 0)
        spriteBatchBreak();
}

void spriteBatchBreak()
{
    if (!openBatch)
        return;
    const MetaTexture* atlas = openBatch;
    openBatch = nullptr;
    openBatchCloser = nullptr;
    glEnd();
    atlas->texture().unbind();
}

MetaTexture::MetaTexture() = default;

MetaTexture::MetaTexture(const TexturePacker& packer) { create(packer); }

MetaTexture::MetaTexture(const std::string& basePath) { load(basePath); }

MetaTexture::~MetaTexture()
{
    if (openBatch == this)
        spriteBatchBreak();
}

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

void MetaTexture::setFiltering(int min, int mag)
{
    if (m_texture)
        m_texture->setFiltering(static_cast<Texture::Filter>(min), static_cast<Texture::Filter>(mag));
}

void MetaTexture::bind() const
{
    if (!m_renderAuto || openBatch == this)
        return;
    spriteBatchBreak();
    texture().bind(0);
    glBegin(GL_QUADS);
    if (batchScopes > 0) {
        openBatch = this;
        openBatchCloser = spriteBatchBreak;
    }
}

void MetaTexture::unbind() const
{
    if (!m_renderAuto || openBatch == this)
        return;
    glEnd();
    texture().unbind();
}

void MetaTexture::setRenderAuto(bool on)
{
    // The caller brackets its own draws from here: no batch may stay open.
    spriteBatchBreak();
    m_renderAuto = on;
}

MetaTexture::Picked MetaTexture::pick(int sprite, unsigned frame) const
{
    checkSprite(sprite);
    const SpriteInfo& s = m_sprites[static_cast<std::size_t>(sprite)];
    unsigned i;
    const FrameRect& f = wrappedFrame(s, frame, i);
    return Picked{
        s, f, s.xoF[i], s.yoF[i], f.x / m_width, f.y / m_height, (f.x + f.w) / m_width, (f.y + f.h) / m_height};
}

void MetaTexture::emitQuad(const float (&corners)[4][2], const float (&uv)[4][2]) const
{
    bind();
    for (int i = 0; i < 4; ++i) {
        glTexCoord2f(uv[i][0], uv[i][1]);
        glVertex2f(corners[i][0], corners[i][1]);
    }
    unbind();
}

void MetaTexture::emitRect(float l, float t, float r, float b, float u1, float v1, float u2, float v2) const
{
    emitQuad({{l, t}, {r, t}, {r, b}, {l, b}}, {{u1, v1}, {u2, v1}, {u2, v2}, {u1, v2}});
}

void MetaTexture::emitTurned(const Picked& p, float x, float y, float xo, float yo, float w, float h, float angle,
    bool horizontal, bool vertical) const
{
    const float r = angle * 0.017453292f;
    const float c = std::cos(r), sn = std::sin(r);
    // Local axes on the screen (y down): a positive angle turns counter-clockwise.
    const float ex[2] = {c, -sn}, ey[2] = {sn, c};
    const float tl[2] = {x - xo * ex[0] - yo * ey[0], y - xo * ex[1] - yo * ey[1]};
    float u1 = p.u1, v1 = p.v1, u2 = p.u2, v2 = p.v2;
    if (horizontal)
        std::swap(u1, u2);
    if (vertical)
        std::swap(v1, v2);
    emitQuad({{tl[0] + w * ex[0], tl[1] + w * ex[1]}, {tl[0], tl[1]}, {tl[0] + h * ey[0], tl[1] + h * ey[1]},
                 {tl[0] + w * ex[0] + h * ey[0], tl[1] + w * ex[1] + h * ey[1]}},
        {{u2, v1}, {u1, v1}, {u1, v2}, {u2, v2}});
}

void MetaTexture::draw(int sprite, unsigned frame, float x, float y) const
{
    const Picked p = pick(sprite, frame);
    const float l = x - p.xo, t = y - p.yo;
    emitRect(l, t, l + p.frame.w, t + p.frame.h, p.u1, p.v1, p.u2, p.v2);
}

void MetaTexture::drawPart(int sprite, unsigned frame, int left, int top, int width, int height, float x, float y) const
{
    const Picked p = pick(sprite, frame);
    const FrameRect& f = p.frame;
    // The part is drawn at the frame's own top-left corner.
    const float l = x - p.xo, t = y - p.yo;
    emitRect(l, t, l + static_cast<float>(width), t + static_cast<float>(height), (f.x + left) / m_width,
        (f.y + top) / m_height, (f.x + left + width) / m_width, (f.y + top + height) / m_height);
}

void MetaTexture::drawReversed(int sprite, unsigned frame, float x, float y, bool horizontal, bool vertical) const
{
    const Picked p = pick(sprite, frame);
    const SpriteInfo& s = p.sprite;
    const float w = static_cast<float>(p.frame.w), h = static_cast<float>(p.frame.h);
    // Mirrored about the cell, so that the origin stays where it was.
    const float l = horizontal ? x - 2 * s.xo + p.xo + (s.width - w) : x - p.xo;
    const float t = vertical ? y - 2 * s.yo + p.yo + (s.height - h) : y - p.yo;
    emitRect(l, t, l + w, t + h, horizontal ? p.u2 : p.u1, vertical ? p.v2 : p.v1, horizontal ? p.u1 : p.u2,
        vertical ? p.v1 : p.v2);
}

void MetaTexture::drawRotated(
    int sprite, unsigned frame, float x, float y, float angle, bool horizontal, bool vertical) const
{
    const Picked p = pick(sprite, frame);
    emitTurned(
        p, x, y, p.xo, p.yo, static_cast<float>(p.frame.w), static_cast<float>(p.frame.h), angle, horizontal, vertical);
}

void MetaTexture::drawScaled(int sprite, unsigned frame, float x, float y, float xScale, float yScale) const
{
    const Picked p = pick(sprite, frame);
    emitRect(x - xScale * p.xo, y - yScale * p.yo, x + xScale * (p.frame.w - p.xo), y + yScale * (p.frame.h - p.yo),
        p.u1, p.v1, p.u2, p.v2);
}

void MetaTexture::drawExt(int sprite, unsigned frame, float x, float y, float xScale, float yScale, float angle) const
{
    const Picked p = pick(sprite, frame);
    emitTurned(p, x, y, p.xo * xScale, p.yo * yScale, p.frame.w * xScale, p.frame.h * yScale, angle, false, false);
}

bool MetaTexture::save(const std::string& basePath) const
{
    const bool picture = texture().pixels(0).save(basePath + ".png", "png");
    return MetaTextureData::save(basePath + ".meta") && picture;
}

bool MetaTexture::load(const std::string& basePath)
{
    MetaTextureData description;
    if (!description.load(basePath + ".meta"))
        return false;
    // An atlas without its picture would draw nothing: refused like a bad description.
    Image picture;
    if (!picture.load(basePath + ".png"))
        return false;
    setPicture(picture);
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
        // Names come from ".meta" files: one that would leave the folder is skipped.
        if (!isPlainFileName(name)) {
            std::fprintf(stderr, "Sprite name %s is not a plain file name: not extracted.\n", name.c_str());
            continue;
        }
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
