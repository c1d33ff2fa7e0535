// Drawing on RGBA pictures for the asset generator: shapes with "over" blending,
// outlines, a seeded generator of its own and the file writer.
#pragma once

#include "image/image.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

using Rgba = std::uint32_t;

constexpr Rgba rgba(int r, int g, int b, int a = 255)
{
    return static_cast<Rgba>(r & 255) | static_cast<Rgba>(g & 255) << 8 | static_cast<Rgba>(b & 255) << 16 |
        static_cast<Rgba>(a & 255) << 24;
}
inline int red(Rgba c) { return c & 255; }
inline int green(Rgba c) { return (c >> 8) & 255; }
inline int blue(Rgba c) { return (c >> 16) & 255; }
inline int alpha(Rgba c) { return (c >> 24) & 255; }
// Scales the colour part (k 1 keeps it), alpha kept.
Rgba shade(Rgba c, float k);
Rgba withAlpha(Rgba c, int a);
Rgba mix(Rgba a, Rgba b, float t);

// Deterministic generator (splitmix64), seeded per asset so that files do not
// depend on the order in which others are made. Draws that feed one call are
// taken into named values first, last argument first: the order in which a
// call's arguments are evaluated is each compiler's own, the files must not be.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : m_state(seed) {}
    explicit Rng(const std::string& name);
    std::uint64_t next();
    // Uniform in [0, 1).
    float unit() { return static_cast<float>(next() >> 40) / 16777216.0f; }
    float range(float lo, float hi) { return lo + (hi - lo) * unit(); }
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t m_state;
};

struct Pt {
    float x, y;
};

class Canvas {
public:
    Canvas(int w, int h) : img(w, h) {}
    int width() const { return img.width(); }
    int height() const { return img.height(); }

    // Blends c over the pixel ("over" operator, integer maths).
    void blend(int x, int y, Rgba c);
    void put(int x, int y, Rgba c) { img.setpixel(x, y, c); }
    Rgba get(int x, int y) const { return img.getpixel(x, y); }

    void fillRect(int x, int y, int w, int h, Rgba c);
    void frameRect(int x, int y, int w, int h, Rgba c, int t = 1);
    // Pixels whose centres fall inside the shape.
    void fillEllipse(float cx, float cy, float rx, float ry, Rgba c);
    void fillCircle(float cx, float cy, float r, Rgba c) { fillEllipse(cx, cy, r, r, c); }
    void fillPoly(const std::vector<Pt>& p, Rgba c);
    // A segment of thickness t with round ends.
    void line(float x0, float y0, float x1, float y1, float t, Rgba c);
    // Bevelled panel: body, light top-left rim, dark bottom-right rim.
    void panel(int x, int y, int w, int h, Rgba body, int rim = 2);
    // Adds a 1-pixel outline of colour c around the opaque pixels (alpha >= 128).
    void outline(Rgba c);
    // Multiplies pixel colours by a small random factor (texture grain).
    void grain(Rng& rng, float amount, int x = 0, int y = 0, int w = -1, int h = -1);
    // Copies src onto this picture at (x, y) with blending.
    void draw(const Canvas& src, int x, int y);

    amb::Image img;
};

// A horizontal strip of n frames of w by h (a sprite sheet).
struct Sheet {
    Sheet(int frameW, int frameH, int n) : w(frameW), h(frameH), frames(n), canvas(frameW * n, frameH) {}
    int w, h, frames;
    Canvas canvas;
    // Draws the frame canvas f into slot i.
    void set(int i, const Canvas& f) { canvas.draw(f, i * w, 0); }
};

// Writes root/rel as a PNG, creating directories; exits the program on failure.
void writePng(const std::string& root, const std::string& rel, const Canvas& c);
void writeFile(const std::string& root, const std::string& rel, const std::string& bytes);

} // namespace assetgen

namespace assetgen {

// src turned by angle degrees (clockwise on screen) about (px, py), scaled by
// (sx, sy) about the same point, moved by (dx, dy), alpha multiplied by a;
// nearest-pixel sampling so palette indices stay exact.
Canvas transformed(const Canvas& src, float angle, float px, float py, float sx = 1, float sy = 1, float dx = 0,
    float dy = 0, float a = 1);
// Left-right mirror.
Canvas mirrored(const Canvas& src);

} // namespace assetgen
