// Textures: creation from sizes, pixels, images and files, read-back, binding on texture units,
// drawing one quad, filtering, and the video memory count kept in step with every GL name.
#include "graphics/texture.h"

#include "graphics/glExtensions.h"
#include "graphics/openBatch.h"
#include "image/image.h"

#include <utility>

namespace amb {

// The global count in bytes, 4 per pixel of level 0 of every live texture. Mipmap levels are not
// counted.
int Texture::_vram_usage = 0;

namespace {

constexpr GLint FILTERS[] = {GL_NEAREST, GL_LINEAR, GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST_MIPMAP_LINEAR,
    GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_LINEAR};

GLint filterValue(Texture::Filter filter)
{
    // Indexed by the Filter's int value. Any value outside 0 to 5, say 7, falls back to
    // GL_NEAREST.
    int index = static_cast<int>(filter);
    return index >= 0 && index < 6 ? FILTERS[index] : GL_NEAREST;
}

// Internal format 4: four components, the driver's RGBA bytes.
constexpr GLint RGBA_COMPONENTS = 4;

} // namespace

// Works on whichever texture unit is active and trusts m_bound. When the texture is not bound, it
// puts back texture 0, not whatever was bound before.
class Texture::TemporaryBind {
public:
    explicit TemporaryBind(const Texture& texture) : m_texture(texture), m_wasBound(texture.m_bound)
    {
        if (!m_wasBound)
            glBindTexture(GL_TEXTURE_2D, m_texture.m_name);
    }
    ~TemporaryBind()
    {
        if (!m_wasBound)
            glBindTexture(GL_TEXTURE_2D, 0);
    }
    TemporaryBind(const TemporaryBind&) = delete;
    TemporaryBind& operator=(const TemporaryBind&) = delete;

private:
    const Texture& m_texture;
    bool m_wasBound;
};

Texture::Texture() = default;

Texture::Texture(int w, int h) { create(w, h); }

Texture::Texture(const Image& image, bool mipmaps) { create(image, mipmaps); }

Texture::Texture(const std::string& file, bool mipmaps) { create(file, mipmaps); }

Texture::Texture(Texture&& other) noexcept
    : m_width(other.m_width), m_height(other.m_height), m_name(other.m_name), m_mipmapLevel(other.m_mipmapLevel),
      m_unit(0), m_bound(other.m_bound)
{
    // The source is left empty with name 0, so its destructor deletes nothing and the count does
    // not change.
    other.m_width = other.m_height = 0;
    other.m_name = 0;
    other.m_mipmapLevel = 0;
    other.m_bound = false;
}

#ifdef AMB_GAME_BUILD
Texture::Texture(const Texture& other)
{
    // When the copy throws, the partly made texture is destroyed, so neither a GL name nor a share
    // of the count is left behind.
    try {
        *this = other;
    } catch (...) {
        destroy();
        throw;
    }
}

Texture& Texture::operator=(const Texture& other)
{
    // Read before creating: the other may be this texture.
    Image image = other.pixels(0);
    // The pixels are uploaded again. A source with mipmap levels gets them regenerated here rather
    // than copied.
    create(image, other.m_mipmapLevel != 0);
    return *this;
}

Texture& Texture::operator=(Texture&& other) noexcept
{
    if (&other == this)
        return *this;
    // The texture held so far would otherwise stay in video memory and in the count forever.
    destroy();
    m_width = other.m_width;
    m_height = other.m_height;
    m_name = other.m_name;
    m_mipmapLevel = other.m_mipmapLevel;
    m_bound = other.m_bound;
    other.m_width = other.m_height = 0;
    other.m_name = 0;
    other.m_mipmapLevel = 0;
    other.m_bound = false;
    return *this;
}
#endif

Texture::~Texture() { destroy(); }

void Texture::create(int w, int h)
{
    closeOpenBatch();
    ensureTextureExists(w, h);
    // Selects unit 0 and binds there, unless the texture is already marked bound. In that case the
    // upload goes to whatever the active unit holds.
    bind(0);
    glTexImage2D(GL_TEXTURE_2D, 0, RGBA_COMPONENTS, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // A re-created texture has no levels beyond 0 any more.
    m_mipmapLevel = 0;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    unbind();
}

void Texture::create(const void* pixels, unsigned w, unsigned h, bool mipmaps)
{
    closeOpenBatch();
    const int width = static_cast<int>(w), height = static_cast<int>(h);
    ensureTextureExists(width, height);
    bind(0);
    if (!mipmaps) {
        glTexImage2D(GL_TEXTURE_2D, 0, RGBA_COMPONENTS, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        m_mipmapLevel = 0;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    } else {
        // Set before the upload, so the driver builds the whole mipmap chain from this level 0.
        glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
        glTexImage2D(GL_TEXTURE_2D, 0, RGBA_COMPONENTS, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // m_mipmapLevel becomes the last level with a width. For 256 by 64, levels 0 to 8 have
        // widths from 256 down to 1, and level 9 reads 0, giving 8.
        GLint maxLevel = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &maxLevel);
        m_mipmapLevel = -1;
        for (GLint level = 0; level < maxLevel; ++level) {
            GLint levelWidth = 0;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &levelWidth);
            if (levelWidth == 0) {
                m_mipmapLevel = level - 1;
                break;
            }
        }
        // Switched off again, so later uploads into level 0 leave the other levels as they are.
        glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_FALSE);
    }
    unbind();
}

void Texture::create(const Image& image, bool mipmaps)
{
    // The image's pixels are uploaded as RGBA bytes, width times height of them.
    create(image.getpixels(), static_cast<unsigned>(image.width()), static_cast<unsigned>(image.height()), mipmaps);
}

void Texture::create(const std::string& file, bool mipmaps)
{
    Image image(file);
    create(image, mipmaps);
}

void Texture::setPixels(const Image& image, bool sub)
{
    closeOpenBatch();
    // An empty texture has no storage to upload into (and binding it would bind texture 0).
    if (empty()) {
        create(image, false);
        return;
    }
    TemporaryBind binding(*this);
    // m_width and m_height take the image's size before the upload. With sub, the image must
    // therefore be no larger than the storage made earlier.
    ensureTextureExists(image.width(), image.height());
    if (sub)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, image.getpixels());
    else
        glTexImage2D(
            GL_TEXTURE_2D, 0, RGBA_COMPONENTS, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.getpixels());
}

Image Texture::pixels(unsigned level) const
{
    closeOpenBatch();
    // Level 0 is readable whenever the texture exists, since 0 > 0 is false. Higher levels need
    // mipmaps that reach them.
    if (empty() || static_cast<long long>(level) > m_mipmapLevel)
        return Image();
    TemporaryBind binding(*this);
    // The driver's own size of the level: below level 0 a side never shrinks under 1 pixel,
    // and the read-back writes exactly that many pixels.
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, static_cast<GLint>(level), GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, static_cast<GLint>(level), GL_TEXTURE_HEIGHT, &h);
    Image image(w, h);
    if (w > 0 && h > 0)
        glGetTexImage(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGBA, GL_UNSIGNED_BYTE,
            const_cast<std::uint32_t*>(image.getpixels()));
    return image;
}

void Texture::destroy()
{
    closeOpenBatch();
    // An empty texture leaves the count alone, so destroy can be called any number of times.
    if (m_name == 0)
        return;
    glDeleteTextures(1, &m_name);
    _vram_usage -= m_width * m_height * 4;
    m_width = m_height = 0;
    m_name = 0;
    m_mipmapLevel = 0;
    m_bound = false;
}

void Texture::ensureTextureExists(int w, int h)
{
    if (m_name == 0) {
        glGenTextures(1, &m_name);
        _vram_usage += w * h * 4;
    } else {
        // The count follows a resize. Re-creating a 64 by 32 texture at 128 by 128 adds 65536 -
        // 8192 = 57344 bytes.
        _vram_usage += w * h * 4 - m_width * m_height * 4;
    }
    m_width = w;
    m_height = h;
}

bool Texture::useMultitexturing()
{
    // Decided once per process, with whatever context is current at the first call.
    static const bool multitexturing = Extension::get().load(Extension::Multitexture);
    return multitexturing;
}

void Texture::bind(int unit) const
{
    closeOpenBatch();
    // An already bound texture stays on its unit, even when another unit is asked for.
    if (m_bound)
        return;
    if (useMultitexturing()) {
        // A unit of 2, for example, selects GL_TEXTURE2; m_unit remembers it for unbind.
        glActiveTextureARB(GL_TEXTURE0 + unit);
        m_unit = unit;
    }
    glBindTexture(GL_TEXTURE_2D, m_name);
    m_bound = true;
}

void Texture::unbind() const
{
    closeOpenBatch();
    if (!m_bound)
        return;
    // Clears the binding on the unit the texture was bound to, then leaves unit 0 active.
    if (useMultitexturing()) {
        glActiveTextureARB(GL_TEXTURE0 + m_unit);
        m_unit = 0;
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTextureARB(GL_TEXTURE0);
    } else {
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    m_bound = false;
}

void Texture::draw(float x, float y) const
{
    closeOpenBatch();
    // m_unit stays the active unit after the draw.
    if (useMultitexturing())
        glActiveTextureARB(GL_TEXTURE0 + m_unit);
    const bool wasBound = m_bound;
    if (!wasBound)
        glBindTexture(GL_TEXTURE_2D, m_name);
    const float w = static_cast<float>(m_width), h = static_cast<float>(m_height);
    glBegin(GL_QUADS);
    // Texture coordinate (0, 0), row 0, goes at (x, y). Under a projection with y growing
    // downward, row 0 shows on top.
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(x, y);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(x + w, y);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(x + w, y + h);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(x, y + h);
    glEnd();
    if (!wasBound)
        glBindTexture(GL_TEXTURE_2D, 0);
}

void Texture::setFiltering(Filter min, Filter mag)
{
    closeOpenBatch();
    // The filters change on the texture bound to the active unit, which TemporaryBind makes this
    // texture for the call.
    TemporaryBind binding(*this);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filterValue(min));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filterValue(mag));
}

void Texture::setMinFiltering(Filter filter)
{
    closeOpenBatch();
    TemporaryBind binding(*this);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filterValue(filter));
}

void Texture::setMagFiltering(Filter filter)
{
    closeOpenBatch();
    TemporaryBind binding(*this);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filterValue(filter));
}

float Texture::anisotropyMaxValue()
{
    // load answers true for a listed kind without fetching anything. Without the extension, 1 (no
    // anisotropy) is reported.
    if (!Extension::get().load(Extension::AnisotropicFilter))
        return 1.0f;
    GLfloat value = 1.0f;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &value);
    return value;
}

void Texture::anisotropySet(float value)
{
    TemporaryBind binding(*this);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, value);
}

// Four bytes per pixel, the same figure ensureTextureExists adds to the global count; the mipmap
// flag plays no part.
int Texture::vramUsage(int w, int h, bool) const { return w * h * 4; }

int Texture::vramUsage() const { return vramUsage(m_width, m_height, m_mipmapLevel != 0); }

int Texture::globalVramUsage() { return _vram_usage; }

} // namespace amb
