// Shape drawing, grain and file output of the asset generator.
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace assetgen {

namespace {
// std::lround rounds halves away from zero before the clamp, so a product of 270 (200 shaded by
// 1.35) becomes 255 and a negative one becomes 0.
int clampByte(float v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); }
} // namespace

Rgba shade(Rgba c, float k)
{
    // Each colour channel is multiplied by k and clamped on its own, so red 100 with k 0.55 gives
    // 55 while alpha passes through unchanged.
    return rgba(clampByte(red(c) * k), clampByte(green(c) * k), clampByte(blue(c) * k), alpha(c));
}

// Keeps the low 24 bits that rgba fills with red, green and blue, and replaces the top byte; a is
// masked, so 256 turns into 0.
Rgba withAlpha(Rgba c, int a) { return (c & 0xFFFFFFu) | static_cast<Rgba>(a & 255) << 24; }

Rgba mix(Rgba a, Rgba b, float t)
{
    // Per-channel linear interpolation: t 0 gives a and t 1 gives b, e.g. x 0, y 200, t 0.25 gives
    // 50; a t outside 0..1 is only held in range by clampByte.
    auto m = [t](int x, int y) { return clampByte(x + (y - x) * t); };
    return rgba(m(red(a), red(b)), m(green(a), green(b)), m(blue(a), blue(b)), m(alpha(a), alpha(b)));
}

Rng::Rng(const std::string& name)
{
    // FNV-1a of the name.
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char ch : name) {
        h ^= ch;
        h *= 1099511628211ull;
    }
    // The name hash becomes the whole state, so an asset's draws depend on its name alone and not
    // on how many other assets drew before it.
    m_state = h;
}

std::uint64_t Rng::next()
{
    // The state only ever advances by a fixed constant, so the output depends solely on the seed
    // and on how many draws were taken before.
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void Canvas::blend(int x, int y, Rgba c)
{
    // Coordinates off the picture are dropped, so shapes may extend past the edges without checks
    // in the callers.
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return;
    int sa = alpha(c);
    if (sa == 0)
        return;
    Rgba d = img.getpixel(x, y);
    int da = alpha(d);
    // An opaque source or an empty destination simply replaces the pixel, which also keeps the
    // division below away from these cases.
    if (sa == 255 || da == 0) {
        img.setpixel(x, y, c);
        return;
    }
    // out = src + dst * (1 - srcA), in straight alpha.
    int oa = sa + da * (255 - sa) / 255;
    // Straight-alpha weighting; oa is at least sa, so never zero here. Example: s 255 over d 0
    // with sa 128, da 255, oa 255 gives 255*128*255 / (255*255) = 128.
    auto ch = [&](int s, int dd) { return std::min(255, (s * sa * 255 + dd * da * (255 - sa)) / (oa * 255)); };
    img.setpixel(x, y, rgba(ch(red(c), red(d)), ch(green(c), green(d)), ch(blue(c), blue(d)), oa));
}

// A zero or negative w or h gives empty loops, so nothing is drawn.
void Canvas::fillRect(int x, int y, int w, int h, Rgba c)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            blend(i, j, c);
}

void Canvas::frameRect(int x, int y, int w, int h, Rgba c, int t)
{
    // The side strips start below the top strip and cover only h - 2t rows, so no corner pixel is
    // blended twice; a second pass would darken semi-transparent colours.
    fillRect(x, y, w, t, c);
    fillRect(x, y + h - t, w, t, c);
    fillRect(x, y + t, t, h - 2 * t, c);
    fillRect(x + w - t, y + t, t, h - 2 * t, c);
}

void Canvas::fillEllipse(float cx, float cy, float rx, float ry, Rgba c)
{
    // Non-positive radii draw nothing, which also keeps the divisions below off zero.
    if (rx <= 0 || ry <= 0)
        return;
    int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
    int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f)
                blend(x, y, c);
        }
}

void Canvas::fillPoly(const std::vector<Pt>& p, Rgba c)
{
    if (p.size() < 3)
        return;
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Pt& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y)
        for (int x = static_cast<int>(std::floor(minX)); x <= static_cast<int>(std::ceil(maxX)); ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            bool inside = false;
            // Even-odd crossing test on the pixel centre; j trails i and starts at the last
            // vertex, so the closing edge is included, and the straddle test guarantees the edge's
            // y difference is non-zero.
            for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
                if ((p[i].y > py) != (p[j].y > py) &&
                    px < (p[j].x - p[i].x) * (py - p[i].y) / (p[j].y - p[i].y) + p[i].x)
                    inside = !inside;
            }
            if (inside)
                blend(x, y, c);
        }
}

void Canvas::line(float x0, float y0, float x1, float y1, float t, Rgba c)
{
    float r = t * 0.5f;
    int xa = static_cast<int>(std::floor(std::min(x0, x1) - r)), xb = static_cast<int>(std::ceil(std::max(x0, x1) + r));
    int ya = static_cast<int>(std::floor(std::min(y0, y1) - r)), yb = static_cast<int>(std::ceil(std::max(y0, y1) + r));
    float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    for (int y = ya; y <= yb; ++y)
        for (int x = xa; x <= xb; ++x) {
            float px = x + 0.5f - x0, py = y + 0.5f - y0;
            // k projects the pixel centre onto the segment and is clamped to its ends, which makes
            // the ends round; a zero-length segment becomes a disc of radius t/2.
            float k = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
            float ex = px - k * dx, ey = py - k * dy;
            if (ex * ex + ey * ey <= r * r)
                blend(x, y, c);
        }
}

void Canvas::panel(int x, int y, int w, int h, Rgba body, int rim)
{
    // Layers overwrite one another: dark everywhere, then a light block leaving rim-wide dark
    // strips at the bottom and right, then the body inset on all sides, leaving light strips at
    // the top and left, then a one-pixel frame.
    fillRect(x, y, w, h, shade(body, 0.55f));
    fillRect(x, y, w - rim, h - rim, shade(body, 1.35f));
    fillRect(x + rim, y + rim, w - 2 * rim, h - 2 * rim, body);
    frameRect(x, y, w, h, shade(body, 0.3f), 1);
}

void Canvas::outline(Rgba c)
{
    // Neighbours are read from this copy, so pixels outlined during the pass do not count as
    // opaque and the outline stays one pixel wide.
    amb::Image src = img;
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x) {
            if (alpha(src.getpixel(x, y)) >= 128)
                continue;
            bool near = alpha(src.getpixel(x - 1, y)) >= 128 || alpha(src.getpixel(x + 1, y)) >= 128 ||
                alpha(src.getpixel(x, y - 1)) >= 128 || alpha(src.getpixel(x, y + 1)) >= 128;
            if (near)
                blend(x, y, c);
        }
}

// A negative w or h stands for the full canvas width or height.
void Canvas::grain(Rng& rng, float amount, int x, int y, int w, int h)
{
    if (w < 0)
        w = width();
    if (h < 0)
        h = height();
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            Rgba p = img.getpixel(i, j);
            // A draw is taken for every pixel, transparent or not, so the following draws do not
            // depend on the picture's contents; k lies in [1 - amount, 1 + amount).
            float k = 1.0f + amount * (rng.unit() * 2.0f - 1.0f);
            if (alpha(p) != 0)
                put(i, j, shade(p, k));
        }
}

void Canvas::draw(const Canvas& src, int x, int y)
{
    for (int j = 0; j < src.height(); ++j)
        for (int i = 0; i < src.width(); ++i)
            blend(x + i, y + j, src.get(i, j));
}

void writeFile(const std::string& root, const std::string& rel, const std::string& bytes)
{
    std::filesystem::path p = std::filesystem::path(root) / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream state is checked after the write, so a failed open and a failed write both end
    // the program with status 1.
    if (!out) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", p.string().c_str());
        std::exit(1);
    }
}

void writePng(const std::string& root, const std::string& rel, const Canvas& c)
{
    std::filesystem::path p = std::filesystem::path(root) / rel;
    std::filesystem::create_directories(p.parent_path());
    if (!c.img.save(p.string(), "png")) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", p.string().c_str());
        std::exit(1);
    }
}

} // namespace assetgen

namespace assetgen {

Canvas transformed(const Canvas& src, float angle, float px, float py, float sx, float sy, float dx, float dy, float a)
{
    Canvas out(src.width(), src.height());
    // Degrees are converted to radians; the sine and cosine are worked out once for the whole
    // picture.
    float rad = angle * 3.14159265f / 180.0f, cs = std::cos(rad), sn = std::sin(rad);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            // Inverse map: undo the move, the turn, then the scale.
            float ux = x + 0.5f - px - dx, uy = y + 0.5f - py - dy;
            float rx = cs * ux + sn * uy, ry = -sn * ux + cs * uy;
            // A zero scale would divide by zero, so the output pixel is left as constructed.
            if (sx == 0 || sy == 0)
                continue;
            // Flooring picks the source pixel that contains the mapped point, so sampling is
            // nearest-pixel and colours are never mixed.
            int ix = static_cast<int>(std::floor(rx / sx + px)), iy = static_cast<int>(std::floor(ry / sy + py));
            Rgba c = src.get(ix, iy);
            if (alpha(c) == 0)
                continue;
            // Alpha is scaled by a and truncated, e.g. 200 at a 0.5 gives 100.
            out.put(x, y, withAlpha(c, static_cast<int>(alpha(c) * a)));
        }
    return out;
}

Canvas mirrored(const Canvas& src)
{
    Canvas out(src.width(), src.height());
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            out.put(src.width() - 1 - x, y, src.get(x, y));
    return out;
}

} // namespace assetgen
