// Pixel access, blits and cuts of RGBA images; files go through the codec.
#include "image/image.h"

#include "image/imageLoader.h"

#include <algorithm>
#include <cstring>

namespace amb {

namespace {
// Negative sides count as 0, and the product is taken in size_t so that large sides cannot
// overflow int.
std::size_t pixelCount(int w, int h)
{
    return static_cast<std::size_t>(std::max(w, 0)) * static_cast<std::size_t>(std::max(h, 0));
}
} // namespace

Image::Image() = default;

Image::Image(const std::string& path) { load(path); }

Image::Image(int w, int h) : m_pixels(pixelCount(w, h), 0u), m_width(std::max(w, 0)), m_height(std::max(h, 0)) {}

Image::Image(const void* data, int w, int h) : Image(w, h)
{
    // The copy is sized by the new pixel array, so it reads exactly w * h words; a null pointer or
    // a zero size leaves the pixels at 0.
    if (data != nullptr && !m_pixels.empty())
        std::memcpy(m_pixels.data(), data, m_pixels.size() * sizeof(std::uint32_t));
}

// Also guards images whose pixel count no longer matches their size.
bool Image::inside(int x, int y) const
{
    // The index is computed in size_t, as at() computes it, so the last test matches the element
    // at() would touch.
    return x >= 0 && y >= 0 && x < m_width && y < m_height &&
        static_cast<std::size_t>(y) * m_width + x < m_pixels.size();
}

std::uint32_t Image::getpixel(int x, int y) const { return inside(x, y) ? at(x, y) : 0u; }
// Masks off the alpha byte, the top byte of the word.
std::uint32_t Image::getpixelRgb(int x, int y) const { return getpixel(x, y) & 0xFFFFFFu; }
// Red is the lowest byte, then green and blue at shifts 8 and 16.
unsigned char Image::getpixelR(int x, int y) const { return static_cast<unsigned char>(getpixel(x, y)); }
unsigned char Image::getpixelG(int x, int y) const { return static_cast<unsigned char>(getpixel(x, y) >> 8); }
unsigned char Image::getpixelB(int x, int y) const { return static_cast<unsigned char>(getpixel(x, y) >> 16); }

void Image::setpixel(int x, int y, std::uint32_t value)
{
    if (inside(x, y))
        at(x, y) = value;
}

void Image::fill(std::uint32_t value) { std::fill(m_pixels.begin(), m_pixels.end(), value); }
void Image::clear() { fill(0u); }

// The loader writes m_width and m_height directly and sets both to 0 on failure, leaving m_pixels
// untouched.
bool Image::load(const std::string& path) { return ImageLoader::get().load(path, *this, m_width, m_height); }

bool Image::save(const std::string& path, const std::string& format) const
{
    return ImageLoader::get().save(path, format, *this, m_width, m_height);
}

void Image::save(const std::string& path) const
{
    // Only a dot in the file name starts an extension ("./shots/a" has none).
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t dot = path.find_last_of('.');
    // For "./shots/a" the last dot comes before the last slash, so there is no extension and "png"
    // is used; "shots/a.bmp" gives "bmp".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    save(path, hasExtension ? path.substr(dot + 1) : std::string("png"));
}

void Image::blit(const Image& src, int x, int y) { blit(src, x, y, 0, 0, src.m_width, src.m_height); }

void Image::blit(const Image& src, int x, int y, int sx, int sy, int w, int h)
{
    // Blitting from itself goes through a copy, so overlapping rows are never read after they have
    // been overwritten.
    if (&src == this) {
        const Image copy(src);
        blit(copy, x, y, sx, sy, w, h);
        return;
    }
    // Source rows usable as whole rows of src's pixel array.
    const std::int64_t srcRows =
        src.m_width > 0 ? std::min<std::int64_t>(src.m_height, src.m_pixels.size() / src.m_width) : 0;
    const std::int64_t dstRows = m_width > 0 ? std::min<std::int64_t>(m_height, m_pixels.size() / m_width) : 0;
    // Clip [sx, sx + w) to the source, then to where it lands in this image.
    std::int64_t i0 = std::max<std::int64_t>(sx, 0);
    // Example: with a 10-wide source, sx = -2 and w = 5, the source range [-2, 3) clips to [0, 3);
    // x = 4 gives dx = 6, and an 8-wide destination cuts i1 to 2, so source columns 0 and 1 land
    // at 6 and 7.
    std::int64_t i1 = std::min<std::int64_t>(static_cast<std::int64_t>(sx) + std::max(w, 0), src.m_width);
    std::int64_t j0 = std::max<std::int64_t>(sy, 0);
    std::int64_t j1 = std::min<std::int64_t>(static_cast<std::int64_t>(sy) + std::max(h, 0), srcRows);
    const std::int64_t dx = static_cast<std::int64_t>(x) - sx;
    const std::int64_t dy = static_cast<std::int64_t>(y) - sy;
    i0 = std::max(i0, -dx);
    i1 = std::min(i1, m_width - dx);
    j0 = std::max(j0, -dy);
    j1 = std::min(j1, dstRows - dy);
    if (i0 >= i1 || j0 >= j1)
        return;
    for (std::int64_t j = j0; j < j1; ++j) {
        const std::uint32_t* from = src.m_pixels.data() + j * src.m_width + i0;
        // Offsets are computed in int64, so large widths times rows cannot wrap before the pointer
        // arithmetic.
        std::uint32_t* to = m_pixels.data() + (j + dy) * m_width + (i0 + dx);
        std::memcpy(to, from, static_cast<std::size_t>(i1 - i0) * sizeof(std::uint32_t));
    }
}

#ifdef AMB_GAME_BUILD

Image Image::cut(int x, int y, int w, int h) const
{
    // Negative w or h make an empty image, so the blit copies nothing.
    Image out(w, h);
    out.blit(*this, 0, 0, x, y, w, h);
    // blit copies source pixels (i, j) with i >= x to (i - x, j - y): the
    // part left of or above the source stays 0 in the result.
    return out;
}

void Image::resize(unsigned w, unsigned h)
{
    // Sides beyond the int range are refused before the casts below.
    if (w > 0x7FFFFFFFu || h > 0x7FFFFFFFu)
        return;
    if (static_cast<int>(w) == m_width && static_cast<int>(h) == m_height)
        return;
    // Sized first: when that throws, the image is left as it was.
    m_pixels.resize(static_cast<std::size_t>(w) * h, 0u);
    m_width = static_cast<int>(w);
    m_height = static_cast<int>(h);
}

void Image::crop(int x, int y, int w, int h) { *this = cut(x, y, w, h); }

#else

Image Image::cut(unsigned x, unsigned y, unsigned w, unsigned h) const
{
    if (w == 0 || h == 0)
        return Image();
    const std::uint64_t right = static_cast<std::uint64_t>(x) + w;
    // Example: width 10, x = 8, w = 5 gives right = 13 and a cut width of 10 - 8 = 2; any x at or
    // past the width gives 0.
    const std::uint64_t cutWidth = x < static_cast<unsigned>(m_width) ? std::min<std::uint64_t>(right, m_width) - x : 0;
    // Rows are capped so the count fits the int constructor.
    const std::uint64_t rows = std::min<std::uint64_t>(h, 0x7FFFFFFF);
    Image out(static_cast<int>(cutWidth), static_cast<int>(rows));
    // A y beyond the int range skips the copy, leaving every row 0.
    if (cutWidth > 0 && y <= 0x7FFFFFFFu)
        out.blit(
            *this, 0, 0, static_cast<int>(x), static_cast<int>(y), static_cast<int>(cutWidth), static_cast<int>(rows));
    return out;
}

void Image::mirror()
{
    if (m_width <= 0)
        return;
    // Only rows the pixel array holds whole are mirrored.
    const std::size_t rows = std::min<std::size_t>(m_height, m_pixels.size() / m_width);
    for (std::size_t j = 0; j < rows; ++j)
        std::reverse(m_pixels.begin() + j * m_width, m_pixels.begin() + (j + 1) * m_width);
}

void Image::posterize(int n)
{
    // Masking keeps the shift below 32, avoiding an undefined shift: n = 33 shifts by 1 and n = -1
    // by 31.
    const unsigned shift = static_cast<unsigned>(n) & 31u;
    for (std::uint32_t& p : m_pixels)
        p = (p >> shift) << shift;
}

#endif

} // namespace amb
