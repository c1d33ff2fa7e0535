// An RGBA picture in memory: one 32-bit word per pixel, bytes red, green,
// blue, alpha (0xAABBGGRR read as a little-endian word), rows from the top.
// Textures, fonts and atlases are made from images; the game reads some as data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#pragma GCC visibility push(default)
namespace amb {

class ImageLoader;

class Image {
public:
    Image();
    // Empty, then loaded from the file (empty again when that fails).
    explicit Image(const std::string& path);
    // w by h transparent black pixels; a negative size counts as 0.
    Image(int w, int h);
    // w by h pixels copied from data (w * h words).
    Image(const void* data, int w, int h);

    int width() const { return m_width; }
    int height() const { return m_height; }
    // The pixel count; after a failed load it may differ from width * height.
    std::uint32_t size() const { return static_cast<std::uint32_t>(m_pixels.size()); }
    const std::uint32_t* getpixels() const { return m_pixels.data(); }

    // Pixels outside the image read as 0 and are not written.
    std::uint32_t getpixel(int x, int y) const;
    std::uint32_t getpixelRgb(int x, int y) const;
    unsigned char getpixelR(int x, int y) const;
    unsigned char getpixelG(int x, int y) const;
    unsigned char getpixelB(int x, int y) const;
    void setpixel(int x, int y, std::uint32_t value);

    void fill(std::uint32_t value);
    void clear();

    bool load(const std::string& path);
    // Format "png", "bmp" or "tga" (either case); false when nothing was written.
    bool save(const std::string& path, const std::string& format) const;
    // The format is the file name's extension, "png" without one.
    void save(const std::string& path) const;

    // Copies src, or its part from (sx, sy) of w by h, to (x, y); words are
    // copied as they are. What falls outside either image is skipped.
    void blit(const Image& src, int x, int y);
    void blit(const Image& src, int x, int y, int sx, int sy, int w, int h);

#ifdef AMB_GAME_BUILD
    // A w by h copy of the rectangle at (x, y); what lies outside is 0.
    Image cut(int x, int y, int w, int h) const;
    // New size; the pixel words keep their places in the array (rows are not
    // rearranged): words are appended as 0 or dropped at the end. A size
    // beyond the int range is refused and the image stays as it was.
    void resize(unsigned w, unsigned h);
    // The image becomes cut(x, y, w, h) of itself.
    void crop(int x, int y, int w, int h);
#else
    // The rectangle at (x, y), cut short at the right edge; rows below the
    // image are 0. Empty when w or h is 0.
    Image cut(unsigned x, unsigned y, unsigned w, unsigned h) const;
    // Left-right mirror of every row, in place.
    void mirror();
    // Every word p becomes (p >> n) << n, n taken modulo 32.
    void posterize(int n);
#endif

private:
    bool inside(int x, int y) const;
    std::uint32_t& at(int x, int y) { return m_pixels[static_cast<std::size_t>(y) * m_width + x]; }
    std::uint32_t at(int x, int y) const { return m_pixels[static_cast<std::size_t>(y) * m_width + x]; }

    std::vector<std::uint32_t> m_pixels;
    int m_width = 0;
    int m_height = 0;

    friend class ImageLoader;
};

} // namespace amb
#pragma GCC visibility pop
