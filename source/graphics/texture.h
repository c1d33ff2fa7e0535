// One OpenGL 2-D texture of RGBA bytes with its size, mipmap depth and binding state, and the
// running count of the video memory that all textures take. Atlases, fonts and surfaces hold one.
#pragma once

#include <GL/gl.h>

#include <string>

#pragma GCC visibility push(default)
namespace amb {

class Image;

class Texture {
public:
    enum Filter {
        Nearest = 0,              // GL_NEAREST
        Linear = 1,               // GL_LINEAR
        NearestMipmapNearest = 2, // GL_NEAREST_MIPMAP_NEAREST
        NearestMipmapLinear = 3,  // GL_NEAREST_MIPMAP_LINEAR
        LinearMipmapNearest = 4,  // GL_LINEAR_MIPMAP_NEAREST
        LinearMipmapLinear = 5    // GL_LINEAR_MIPMAP_LINEAR
    };

    // Empty: no GL name, size 0.
    Texture();
    Texture(int w, int h);
    Texture(const Image& image, bool mipmaps);
    Texture(const std::string& file, bool mipmaps);
    // Takes the other's GL texture and leaves it empty; the new texture's unit is 0.
    Texture(Texture&& other) noexcept;
#ifdef AMB_GAME_BUILD
    // Copies read the other's level 0 back from the driver and upload it again.
    Texture(const Texture& other);
    Texture& operator=(const Texture& other);
    // Releases this texture's own GL texture, then takes the other's; units stay.
    Texture& operator=(Texture&& other) noexcept;
#else
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
#endif
    ~Texture();

    // w by h RGBA of undefined contents, nearest filtering.
    void create(int w, int h);
    // Uploads w * h RGBA pixels; with mipmaps the driver generates the chain.
    void create(const void* pixels, unsigned w, unsigned h, bool mipmaps);
    void create(const Image& image, bool mipmaps);
    // A file that does not load gives a 0 by 0 texture (the codec prints why).
    void create(const std::string& file, bool mipmaps);
    // The image becomes the texture's content and size: sub uploads into the existing storage.
    void setPixels(const Image& image, bool sub);
    // A mipmap level read back; empty beyond the mipmap depth.
    Image pixels(unsigned level) const;
    void destroy();
    // Makes the GL name exist and the size (and the memory count) follow w by h.
    void ensureTextureExists(int w, int h);

    // True once the driver's multitexturing entry points are loaded (decided on the first call).
    static bool useMultitexturing();
    void bind(int unit) const;
    void unbind() const;
    bool isBound() const { return m_bound; }
    bool empty() const { return m_name == 0; }
    GLuint glTex() const { return m_name; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    int mipmapLevel() const { return m_mipmapLevel; }

    // One quad of the texture's size with its top-left corner at (x, y); texture row 0 on top.
    void draw(float x, float y) const;

    void setFiltering(Filter min, Filter mag);
    void setMinFiltering(Filter filter);
    void setMagFiltering(Filter filter);
    // 1.0 when the driver has no anisotropic filtering.
    static float anisotropyMaxValue();
    void anisotropySet(float value);

    int vramUsage(int w, int h, bool mipmaps) const;
    int vramUsage() const;
    static int globalVramUsage();

    static int _vram_usage;

private:
    // Binds for the duration of one operation when the texture is not bound already.
    class TemporaryBind;

    int m_width = 0;
    int m_height = 0;
    GLuint m_name = 0;
    int m_mipmapLevel = 0;
    mutable int m_unit = 0;
    mutable bool m_bound = false;
};

} // namespace amb
#pragma GCC visibility pop
