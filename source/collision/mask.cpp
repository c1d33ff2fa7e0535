// Per-pixel mask: construction from RGBA pixels or raw bytes, pixel tests
// against points, boxes and other masks.
#include "collision/mask.h"

#include "core/truncation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace amb {

namespace {

// Sizes that do not fit a positive int give an empty mask.
int checkedSize(long long v) { return (v > 0 && v <= INT32_MAX) ? static_cast<int>(v) : 0; }

} // namespace

// Any side that is not positive makes the mask 0 x 0. Its box then becomes (0, 0, -1, -1), so
// every scan loop runs zero times. The bytes are refilled with 0, and the constructors rely on
// that for the pixels they skip.
void Mask::resize(int width, int height)
{
    if (width <= 0 || height <= 0)
        width = height = 0;
    m_width = width;
    m_height = height;
    m_x1 = 0;
    m_y1 = 0;
    m_x2 = width - 1;
    m_y2 = height - 1;
    m_bytes.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
}

// checkedSize turns an unsigned side above INT32_MAX into 0, which empties the mask instead of
// wrapping to a negative int.
Mask::Mask(const void* pixels, unsigned width, unsigned height, int originX, int originY)
    : Mask(pixels, width, height, 0, 0, checkedSize(width), checkedSize(height), originX, originY)
{
}

Mask::Mask(const void* pixels, unsigned pictureWidth, unsigned pictureHeight, int x, int y, int width, int height,
    int originX, int originY)
    : m_originX(originX), m_originY(originY)
{
    resize(width, height);
    if (!pixels)
        return;
    const auto* rgba = static_cast<const unsigned char*>(pixels);
    for (int r = 0; r < m_height; ++r) {
        // Coordinates are widened to long long so that y + r cannot overflow int. Rows and columns
        // outside the picture are skipped and keep the 0 that resize wrote.
        const long long py = static_cast<long long>(y) + r;
        if (py < 0 || py >= pictureHeight)
            continue;
        for (int c = 0; c < m_width; ++c) {
            const long long px = static_cast<long long>(x) + c;
            if (px < 0 || px >= pictureWidth)
                continue;
            // Four bytes per pixel, red first. Example: with picture width 10, pixel (3, 2) reads
            // byte (2 * 10 + 3) * 4 = 92.
            const std::size_t at = (static_cast<std::size_t>(py) * pictureWidth + static_cast<std::size_t>(px)) * 4;
            m_bytes[static_cast<std::size_t>(r) * m_width + c] = rgba[at] != 0 ? 1 : 0;
        }
    }
}

Mask::Mask(const char* bytes, int width, int height, int originX, int originY) : m_originX(originX), m_originY(originY)
{
    resize(width, height);
    // Reads width * height bytes in row-major order, after resize's clamping. A null source leaves
    // every pixel empty.
    if (bytes)
        std::copy(bytes, bytes + m_bytes.size(), m_bytes.begin());
}

bool Mask::intersect(float px, float py) const
{
    // Picture column c sits at local x = c - originX. The box test therefore runs in local units
    // before the point is turned back into a picture column.
    if (!(m_x1 - m_originX <= px && px <= m_x2 - m_originX && m_y1 - m_originY <= py && py <= m_y2 - m_originY))
        return false;
    return at(m_originX + truncToInt(px), m_originY + truncToInt(py)) != 0;
}

bool Mask::intersect(const Line&, float, float) const { return false; }

bool Mask::intersect(const Rect& r, float dx, float dy) const
{
    // The rect sits at (+dx, +dy) in local units, and adding the origin gives picture columns. Its
    // far edges are exclusive, hence the - 1. Example: rect (2, 2, 5, 5) with origin and offset 0
    // scans columns and rows 2 to 4.
    const float x0 = m_originX + dx, y0 = m_originY + dy;
    const float xs = x0 + r.x1, xe = x0 + r.x2 - 1;
    const float ys = y0 + r.y1, ye = y0 + r.y2 - 1;
    if (m_x1 > xe || m_y1 > ye || xs > m_x2 || ys > m_y2)
        return false;
    // Only pixels inside the mask's box count, so the scan starts and stops there.
    const int c0 = std::max(truncToInt(xs), m_x1);
    const int r0 = std::max(truncToInt(ys), m_y1);
    for (int c = c0; c <= m_x2 && c <= xe; ++c)
        for (int row = r0; row <= m_y2 && row <= ye; ++row)
            if (at(c, row) != 0)
                return true;
    return false;
}

bool Mask::intersect(const Disk&, float, float) const { return false; }

bool Mask::intersect(const Mask& b, float dx, float dy) const
{
    // -d is the column of this mask's picture where b's column 0 falls, because b sits at (-dx,
    // -dy). Example: both origins 0 and dx 3 give bx0 -3, so b's column k faces this mask's column
    // k - 3. A NaN offset returns false before it reaches the int truncation.
    const float d = dx - static_cast<float>(m_originX - b.m_originX);
    const float e = dy - static_cast<float>(m_originY - b.m_originY);
    if (std::isnan(d) || std::isnan(e))
        return false;
    const int bx0 = truncToInt(-d), bx1 = truncToInt(b.m_width - 1 - d);
    const int by0 = truncToInt(-e), by1 = truncToInt(b.m_height - 1 - e);
    const long long cFrom = std::max(0, bx0);
    // Only columns that both masks cover are scanned. With this width 10, b width 4 and d 3, that
    // is column 0 alone, facing b's column 3.
    const long long cTo = std::min({static_cast<long long>(m_width) - 1, static_cast<long long>(bx1),
        static_cast<long long>(bx0) + b.m_width - 1});
    const long long rFrom = std::max(0, by0);
    const long long rTo = std::min({static_cast<long long>(m_height) - 1, static_cast<long long>(by1),
        static_cast<long long>(by0) + b.m_height - 1});
    for (long long y = rFrom; y <= rTo; ++y)
        for (long long x = cFrom; x <= cTo; ++x)
            if (at(static_cast<int>(x), static_cast<int>(y)) == 1 &&
                b.at(static_cast<int>(x - bx0), static_cast<int>(y - by0)) == 1)
                return true;
    return false;
}

bool Mask::intersect(const ConvexPolygon&, float, float) const { return false; }

bool Mask::intersect(const Polygon&, float, float) const { return false; }

// Unlike the Line, Rect and Polygon overloads, dx is not negated here. Other sees this mask at
// (-dx, -dy), which is where Mask arguments are placed.
bool Mask::collide(const Shape& other, float dx, float dy) const { return other.intersect(*this, dx, dy); }

Rect Mask::boundingBox() const
{
    // Given in local units with exclusive far edges, hence the + 1. Example: width 8 and origin 4
    // give x from -4 to 4.
    return Rect(static_cast<float>(m_x1 - m_originX), static_cast<float>(m_y1 - m_originY),
        static_cast<float>(m_x2 - m_originX + 1), static_cast<float>(m_y2 - m_originY + 1));
}

} // namespace amb
