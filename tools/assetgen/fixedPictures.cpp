// Pictures the program opens by fixed path: welcome and help screens, debris and
// seed textures, slope masks and shadows, sky, landscape layers, loading sheets,
// HUD icon sheets and the fire particles.
#include "generator.h"

#include "canvas.h"
#include "controls.h"
#include "glyphs.h"
#include "paint.h"
#include "slopes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace assetgen {

namespace {

// ---- slopes ----------------------------------------------------------------

void makeSlopePictures(const std::string& root)
{
    // Collision masks (red != 0 is solid) and the shader's cut mask share one
    // layout; both are white opaque where solid so any channel can be read.
    Canvas mask(128, 96), mask2(128, 128);
    // Slope code s goes to column s % 8 and row s / 8 of 16 px cells; code 13 lands at pixel (80,
    // 16). mask has room for 48 codes (8 x 6) and mask2 for 64 (8 x 8).
    for (int s = 0; s < kSlopeCodes; ++s) {
        // A cell is a 16 x 16 row-major grid, indexed y * 16 + x, and a nonzero entry is solid.
        SlopeCell cell = slopeCell(s);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (cell[y * 16 + x]) {
                    mask.put(16 * (s % 8) + x, 16 * (s / 8) + y, rgba(255, 255, 255));
                    mask2.put(16 * (s % 8) + x, 16 * (s / 8) + y, rgba(255, 255, 255));
                }
    }
    writePng(root, "assets/slopesMask.png", mask);
    writePng(root, "assets/slopesMask2.png", mask2);

    // Shadows: black, alpha falling off over 8 pixels around the outline; drawn
    // with the tile at (8, 8) of each 32 x 32 frame.
    Canvas shadows(46 * 32, 32);
    // Each shadow frame is 32 px wide, so code s occupies x = 32s to 32s + 31 of the strip.
    for (int s = 0; s < 46; ++s) {
        SlopeCell cell = slopeCell(s);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // The value 99 stands for no solid pixel nearby. A code with no solid pixels keeps
                // it and gets no shadow at all.
                float best = 99;
                // A brute-force search finds the distance from this frame pixel to the nearest
                // solid pixel of the tile placed at (8, 8). Solid pixels themselves get distance 0
                // and so full black.
                for (int j = 0; j < 16; ++j)
                    for (int i = 0; i < 16; ++i)
                        if (cell[j * 16 + i])
                            best = std::min(
                                best, std::hypot(static_cast<float>(x - 8 - i), static_cast<float>(y - 8 - j)));
                if (best >= 8)
                    continue;
                // The curve keeps the shadow dark near the outline: at distance 4, (0.5)^1.6 is
                // about 0.33, giving alpha 84.
                float a = std::pow(1.0f - best / 8.0f, 1.6f);
                shadows.put(s * 32 + x, y, rgba(0, 0, 0, static_cast<int>(a * 255)));
            }
    }
    writePng(root, "assets/slopesShadows_46.png", shadows);
}

// ---- sky -----------------------------------------------------------------

struct HourKey {
    // The hour is 0 to 23, and the keys must be in ascending order of hour.
    int hour;
    int r, g, b;
};

Rgba hourColour(const std::vector<HourKey>& keys, int h)
{
    // Piecewise linear over the day, wrapping after hour 23.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const HourKey& a = keys[i];
        // The last key pairs with the first, which closes the loop across midnight.
        const HourKey& b = keys[(i + 1) % keys.size()];
        // When the next key's hour is not later, it belongs to the next day, so 24 is added. For
        // sky's pair (21, 3), hb is 27.
        int hb = b.hour <= a.hour ? b.hour + 24 : b.hour;
        // Hours before the segment's start are also moved into the next day. For h = 1 against key
        // 21, hh is 25, giving t = (25 - 21) / (27 - 21) = 0.67 between night blue and itself.
        int hh = h < a.hour ? h + 24 : h;
        if (hh >= a.hour && hh <= hb) {
            float t = hb == a.hour ? 0 : static_cast<float>(hh - a.hour) / (hb - a.hour);
            return mix(rgba(a.r, a.g, a.b), rgba(b.r, b.g, b.b), t);
        }
    }
    // This is reached only if no segment matched. keys must not be empty, since keys[0] is read
    // here.
    return rgba(keys[0].r, keys[0].g, keys[0].b);
}

void makeSky(const std::string& root)
{
    // Column = hour; row 3 sky (and open-sky light), row 4 landscape tint, row 6
    // night (red 0 = full night sky). Rows 0-2 and 5 repeat their neighbours.
    const std::vector<HourKey> sky = {{3, 28, 34, 72}, {5, 90, 80, 120}, {6, 220, 150, 120}, {8, 255, 255, 255},
        {16, 255, 255, 255}, {18, 240, 170, 120}, {19, 150, 90, 120}, {21, 28, 34, 72}};
    // The tint follows the same hours as the sky but with brighter nights, so the landscape never
    // goes as dark as the sky.
    const std::vector<HourKey> tint = {{3, 70, 76, 118}, {5, 130, 120, 150}, {6, 230, 180, 160}, {8, 255, 255, 255},
        {16, 255, 255, 255}, {18, 240, 185, 150}, {19, 170, 130, 150}, {21, 70, 76, 118}};
    // The night row is greyscale, so its red channel alone carries the night level: 0 from 21 to 3
    // and 255 from 7 to 17.
    const std::vector<HourKey> night = {
        {3, 0, 0, 0}, {5, 60, 60, 60}, {7, 255, 255, 255}, {17, 255, 255, 255}, {19, 140, 140, 140}, {21, 0, 0, 0}};
    Canvas intensity(24, 7);
    for (int h = 0; h < 24; ++h) {
        Rgba s = hourColour(sky, h), t = hourColour(tint, h), n = hourColour(night, h);
        // Row r of column h gets rows[r]; rows 0 to 3 all carry the sky colour and rows 4 and 5
        // the tint.
        const Rgba rows[7] = {s, s, s, s, t, t, n};
        for (int r = 0; r < 7; ++r)
            intensity.put(h, r, rows[r]);
    }
    writePng(root, "assets/sky/intensity.png", intensity);

    // A faint halo fills the canvas, with two brighter discs offset slightly up-left for the sun's
    // core.
    Canvas sun(64, 64);
    softBlob(sun, 32, 32, 32, rgba(255, 240, 180, 150), 2.0f);
    sun.fillCircle(32, 32, 13, rgba(255, 250, 215));
    sun.fillCircle(30, 30, 9, rgba(255, 255, 240));
    writePng(root, "assets/sky/sun.png", sun);

    // Night layer: deep blue with faint clouds of light, opaque, tileable.
    Rng rng("assets/sky/noise.png");
    // The generator is seeded by the output path, so the noise repeats for the same path.
    PeriodicNoise noise(rng, 32);
    Canvas clouds(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            float n = noise.fractal(x / 256.0f, y / 256.0f, 4, 4);
            // This keeps only the upper noise values: n = 0.45 maps to 0 and about 0.9 to 1, so n
            // = 0.6 gives k = 0.33 and most of the layer stays near the base blue.
            float k = std::clamp((n - 0.45f) * 2.2f, 0.0f, 1.0f);
            clouds.put(x, y, mix(rgba(8, 10, 30), rgba(48, 44, 92), k));
        }
    writePng(root, "assets/sky/noise.png", clouds);

    // Stars: kinds 0-4 in 5 x 5 cells on the top row, kinds 5-6 in 9 x 9 below.
    Canvas stars(32, 16);
    // Star kind k has its centre pixel at (5k + 2, 2), so kind 4 sits at (22, 2).
    for (int k = 0; k < 5; ++k) {
        float cx = 5 * k + 2.5f, cy = 2.5f;
        // Brightness grows with kind: arm blue-white goes from 175 to 250 and arm alpha from 170
        // to 230.
        int lum = 150 + 25 * k;
        stars.put(5 * k + 2, 2, rgba(255, 255, 255));
        // Kind 0 is a single pixel, and kinds 1 and up get four arm pixels in a plus shape.
        if (k >= 1)
            for (int d : {-1, 1}) {
                stars.put(5 * k + 2 + d, 2, rgba(lum, lum, 255, 150 + 20 * k));
                stars.put(5 * k + 2, 2 + d, rgba(lum, lum, 255, 150 + 20 * k));
            }
        // Only kinds 3 and 4 get a glow around them.
        if (k >= 3)
            softBlob(stars, cx, cy, 2.5f, rgba(200, 210, 255, 120));
    }
    // Kinds 5 and 6 are centred at (4.5, 9.5) and (13.5, 9.5), within rows 5 to 13 of the 16-row
    // canvas. Kind 5 is bluish and kind 6 warm.
    for (int k = 5; k < 7; ++k) {
        float cx = 9 * (k - 5) + 4.5f, cy = 9.5f;
        Rgba c = k == 5 ? rgba(220, 230, 255) : rgba(255, 230, 200);
        softBlob(stars, cx, cy, 4.5f, withAlpha(c, 140));
        stars.line(cx, cy - 4, cx, cy + 4, 1, withAlpha(c, 200));
        stars.line(cx - 4, cy, cx + 4, cy, 1, withAlpha(c, 200));
        // A 2 x 2 white core goes at the integer cell below and left of the centre, at (3, 8) for
        // kind 5.
        stars.fillRect(static_cast<int>(cx) - 1, static_cast<int>(cy) - 1, 2, 2, rgba(255, 255, 255));
    }
    writePng(root, "assets/sky/stars.png", stars);
}

// ---- landscapes ------------------------------------------------------------

// Height in pixels of a tileable ridge line over a 512-pixel period.
float ridge(float x, const std::vector<std::array<float, 3>>& waves, bool peaks)
{
    float h = 0;
    for (const auto& w : waves) {
        // w[1] counts half-periods over 512 px, so the ridge tiles only when it is even. Every
        // layer below uses even values.
        float s = std::sin(kPi * w[1] * x / 512.0f + w[2]);
        // With peaks, 1 - |s| is 0 to 1 with sharp tips where s crosses zero; otherwise the wave
        // is a smooth -1 to 1. A ridge's height can reach the sum of its amplitudes.
        h += w[0] * (peaks ? 1.0f - std::fabs(s) : s);
    }
    return h;
}

struct Layer {
    const char* path;
    // This is the picture height in pixels; the width is always 512.
    int height;
    float base;                              // top of the ridge at rest, from the picture's top
    std::vector<std::array<float, 3>> waves; // amplitude, half-periods over 512 px, phase
    bool peaks;
    Rgba top, bottom; // colour at the ridge and at the picture's bottom
    Rgba cap;         // snow cap / highlight (alpha 0 = none)
    int treeKind;     // 0 none, 1 round trees, 2 pines
};

void paintLayer(const std::string& root, const Layer& l)
{
    // Seeding by the output path gives each layer its own tree scatter.
    Rng rng(l.path);
    Canvas c(512, l.height);
    std::vector<float> top(512);
    for (int x = 0; x < 512; ++x)
        top[x] = l.base - ridge(static_cast<float>(x), l.waves, l.peaks);
    for (int x = 0; x < 512; ++x)
        for (int y = std::max(0, static_cast<int>(top[x])); y < l.height; ++y) {
            // t goes from 0 at the ridge to 1 at the bottom. The max(1, ...) guard avoids a zero
            // or negative divisor when the ridge sits at or below the bottom.
            float t = static_cast<float>(y - top[x]) / std::max(1.0f, l.height - top[x]);
            // The 1.4 factor makes the gradient reach the bottom colour at t of about 0.71 and
            // stay flat below.
            Rgba col = mix(l.top, l.bottom, std::min(1.0f, t * 1.4f));
            // The cap paints only on peaks more than 20 px above base, in a band 6 to 16 px deep
            // that is deepest near the top. Layers whose cap has alpha 0 skip it.
            if (alpha(l.cap) != 0 && y - top[x] < 6 + 10 * (1 - t) && top[x] < l.base - 20)
                col = l.cap;
            c.put(x, y, col);
        }
    // Trees stand on the ridge, spaced so the picture still tiles.
    if (l.treeKind != 0)
        for (int i = 0; i < 24; ++i) {
            // The 24 trees sit in slots 21.3 px apart with up to 12 px of jitter. The last lands
            // before x = 503, so no tree crosses the right edge and the tiling holds.
            float x = i * 512.0f / 24 + rng.range(0, 12);
            // Trees stand 3 px below the ridge line so their bases sink into the ground. The
            // modulo keeps the index inside top.
            float y = top[static_cast<int>(x) % 512] + 3;
            Rgba col = shade(l.top, 0.75f);
            // A round tree is a 2 x 8 trunk in a darkened bottom colour under a crown of radius 5
            // to 8, centred 12 px up.
            if (l.treeKind == 1) {
                c.fillRect(static_cast<int>(x), static_cast<int>(y) - 8, 2, 8, shade(l.bottom, 0.8f));
                c.fillCircle(x + 1, y - 12, rng.range(5, 8), col);
            } else {
                // A pine is one triangle 14 to 24 px tall, about 2h/3 wide at the base.
                float h = rng.range(14, 24);
                c.fillPoly({{x - h / 3, y}, {x + 1, y - h}, {x + 2 + h / 3, y}}, col);
            }
        }
    (void)rng;
    writePng(root, l.path, c);
}

void makeBackgrounds(const std::string& root)
{
    // Fields follow Layer's order. Only the two far mountain layers have a snow cap. The plain
    // layer has round trees, and the near mountain and snowplain layers have pines.
    std::vector<Layer> layers = {
        {"assets/backgrounds/plain/layer1.png", 240, 70, {{18, 2, 0.3f}, {9, 6, 1.1f}, {4, 14, 2.0f}}, false,
            rgba(112, 160, 88), rgba(81, 77, 77), 0, 1},
        {"assets/backgrounds/mountain/layer2.png", 420, 170, {{90, 2, 0.2f}, {40, 6, 1.3f}, {15, 14, 0.7f}}, true,
            rgba(150, 165, 195), rgba(120, 132, 160), rgba(235, 240, 250), 0},
        {"assets/backgrounds/mountain/layer1.png", 420, 190, {{70, 4, 0.9f}, {30, 10, 2.1f}, {10, 22, 0.4f}}, true,
            rgba(105, 118, 150), rgba(80, 90, 118), rgba(215, 222, 238), 0},
        {"assets/backgrounds/mountain/layer0.png", 420, 140, {{40, 4, 1.7f}, {20, 8, 0.1f}, {6, 26, 1.0f}}, true,
            rgba(72, 92, 82), rgba(44, 54, 56), 0, 2},
        {"assets/backgrounds/snowplain/layer0.png", 240, 80, {{16, 2, 1.2f}, {8, 6, 0.2f}, {3, 16, 2.4f}}, false,
            rgba(225, 232, 245), rgba(55, 63, 79), 0, 2},
        {"assets/backgrounds/desert/layer2.png", 420, 150, {{60, 2, 0.6f}, {25, 6, 2.2f}}, true, rgba(214, 170, 120),
            rgba(190, 140, 100), 0, 0},
        {"assets/backgrounds/desert/layer1.png", 420, 120, {{30, 4, 0.4f}, {12, 10, 1.5f}}, false, rgba(205, 150, 90),
            rgba(170, 115, 70), 0, 0},
        {"assets/backgrounds/desert/layer0.png", 420, 90, {{20, 4, 2.8f}, {8, 12, 0.9f}}, false, rgba(225, 180, 110),
            rgba(160, 110, 65), 0, 0},
    };
    for (const Layer& l : layers)
        paintLayer(root, l);

    // The snowflake is two full-alpha strokes and two fainter diagonals across 8 x 8 pixels.
    Canvas flake(8, 8);
    flake.line(4, 0.5f, 4, 7.5f, 1, rgba(255, 255, 255, 220));
    flake.line(0.5f, 4, 7.5f, 4, 1, rgba(255, 255, 255, 220));
    flake.line(1.5f, 1.5f, 6.5f, 6.5f, 1, rgba(255, 255, 255, 160));
    flake.line(6.5f, 1.5f, 1.5f, 6.5f, 1, rgba(255, 255, 255, 160));
    writePng(root, "assets/backgrounds/snow.png", flake);
}

// ---- screens -----------------------------------------------------------

void screenBackdrop(Canvas& c, Rng& rng)
{
    // The vertical gradient runs from night blue at the top toward purple at the bottom.
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            c.put(x, y, mix(rgba(22, 30, 58), rgba(60, 44, 70), static_cast<float>(y) / c.height()));
    // A strip of hills and tiles along the bottom, as a glimpse of the world.
    for (int x = 0; x < c.width(); ++x) {
        // The hill line wanders within 26 px of row 440, from 414 to 466.
        int top = 440 + static_cast<int>(18 * std::sin(x * 0.011f) + 8 * std::sin(x * 0.037f + 1));
        for (int y = top; y < c.height(); ++y) {
            bool grass = y < top + 6;
            // The top 6 rows below the hill line are grass. Below that, 16 px blocks alternate two
            // browns in a checkerboard.
            Rgba col = grass ? rgba(86, 150, 70) : ((x / 16 + y / 16) % 2 ? rgba(110, 80, 56) : rgba(98, 72, 50));
            c.put(x, y, col);
        }
    }
    for (int i = 0; i < 120; ++i) {
        // Each star takes three draws in declaration order: alpha, y, then x. Stars fall only in
        // the top 400 rows, above the hills.
        const auto alpha = 100 + rng.below(156), y = rng.below(400), x = rng.below(c.width());
        c.put(x, y, rgba(255, 255, 255, alpha));
    }
}

void makeScreens(const std::string& root)
{
    GridText big(regularFontGrid());
    GridText small(smallFontGrid());

    // Each screen has its own seed, so the two backdrops get different star fields.
    Rng rng("assets/welcome.png");
    Canvas welcome(960, 540);
    screenBackdrop(welcome, rng);
    welcome.panel(230, 90, 500, 300, rgba(48, 56, 92, 235), 3);
    // The title is drawn twice: a translucent black copy 3 px down and right forms a drop shadow
    // under the gold text.
    big.drawCentred(welcome, 483, 113, "Halvane", rgba(0, 0, 0, 160), 5);
    big.drawCentred(welcome, 480, 110, "Halvane", rgba(255, 222, 120), 5);
    big.drawCentred(welcome, 480, 210, "Dig, build and fight your way", rgba(230, 235, 255), 2);
    big.drawCentred(welcome, 480, 245, "through plains, peaks, deserts and caves.", rgba(230, 235, 255), 1);
    big.drawCentred(welcome, 480, 300, "F1: help     Escape: play", rgba(255, 255, 255), 2);
    small.drawCentred(welcome, 480, 360, "Ctrl+S saves the world and the player.", rgba(200, 205, 230), 1);
    writePng(root, "assets/welcome.png", welcome);

    Rng rng2("assets/f1.png");
    Canvas help(960, 540);
    screenBackdrop(help, rng2);
    help.panel(40, 14, 880, 512, rgba(40, 46, 78, 240), 3);
    big.drawCentred(help, 480, 24, "Help", rgba(255, 222, 120), 2);
    // Two columns of sections; a key column and an action column in each.
    constexpr int rowHeight = 16, top = 64;
    const int columnX[2] = {64, 500};
    // Each column keeps its own cursor so sections stack independently on both sides.
    int y[2] = {top, top};
    const std::vector<HelpSection>& sections = helpSections();
    for (std::size_t s = 0; s < sections.size(); ++s) {
        // The first helpLeftSections sections fill the left column, and the rest go to the right.
        const int col = s < static_cast<std::size_t>(helpLeftSections) ? 0 : 1;
        big.draw(help, columnX[col], y[col], sections[s].title, rgba(140, 200, 255), 1);
        // A section costs 19 px for its title, 16 px per row and a 6 px gap, so three rows use 73
        // px.
        y[col] += rowHeight + 3;
        for (const HelpRow& row : sections[s].rows) {
            big.draw(help, columnX[col] + 8, y[col], row.keys, rgba(255, 230, 140), 1);
            // Actions start 160 px right of the column edge, so longer key text would run into
            // them.
            big.draw(help, columnX[col] + 160, y[col], row.action, rgba(235, 238, 255), 1);
            y[col] += rowHeight;
        }
        y[col] += 6;
    }
    // The footer is centred on the right column, near the panel's bottom.
    small.drawCentred(help, 700, 494, "F1 or Escape closes this page", rgba(200, 205, 230), 1);
    writePng(root, "assets/f1.png", help);
}

// ---- small textures ------------------------------------------------------

void makeSmallTextures(const std::string& root)
{
    Canvas particle(4, 4);
    particle.fillRect(0, 0, 4, 4, rgba(255, 255, 255));
    writePng(root, "assets/particle.png", particle);

    Canvas seed(4, 4);
    seed.fillEllipse(2, 2, 1.6f, 2, rgba(150, 105, 50));
    // A single lighter pixel at the upper left gives the seed a highlight.
    seed.put(1, 1, rgba(205, 165, 95));
    writePng(root, "assets/seed.png", seed);

    // Fire particles: white-hot cores that the particle gradient tints.
    Canvas fire(16, 16);
    // The fire textures are pure white or light grey, so all of their colour comes from tinting.
    softBlob(fire, 8, 8, 8, rgba(255, 255, 255, 255), 1.2f);
    writePng(root, "assets/Effects/Particles/fire.png", fire);
    Canvas firebig(32, 32);
    // A large dim blob, set 1 px low, has a smaller brighter blob above it, making the flame
    // brighter toward its top.
    softBlob(firebig, 16, 17, 16, rgba(235, 235, 235, 255), 1.4f);
    softBlob(firebig, 16, 12, 9, rgba(255, 255, 255, 200), 1.0f);
    writePng(root, "assets/Effects/Particles/firebig.png", firebig);
}

// ---- HUD icon sheets and loading animation --------------------------------

void makeUiIconSheets(const std::string& root)
{
    GridText small(smallFontGrid());
    // Item-count digits: white with a dark rim so they read over any icon.
    Sheet digits(8, 11, 10);
    for (int d = 0; d < 10; ++d) {
        Canvas f(8, 11);
        std::string s(1, static_cast<char>('0' + d));
        // The digit is centred on x = 4 using the measured text width.
        small.draw(f, 4 - small.width(s) / 2, 0, s, rgba(255, 255, 255));
        f.outline(rgba(20, 20, 30));
        digits.set(d, f);
    }
    writePng(root, "assets/ui/digits_10.png", digits.canvas);

    Canvas star(9, 9);
    starShape(star, 4.5f, 4.8f, 4.6f, 2.0f, rgba(255, 220, 60));
    star.outline(rgba(120, 80, 0));
    writePng(root, "assets/ui/star.png", star);

    // Spell scrolls: one colour per spell slot.
    const Rgba magicColours[4] = {rgba(235, 90, 50), rgba(70, 150, 240), rgba(120, 210, 90), rgba(190, 90, 220)};
    Sheet magic(24, 24, 4);
    for (int i = 0; i < 4; ++i) {
        Canvas f(24, 24);
        // The parchment body sits between two darker rolls at its top and bottom.
        f.fillRect(5, 4, 14, 17, rgba(236, 222, 180));
        f.fillRect(4, 3, 16, 3, rgba(200, 176, 130));
        f.fillRect(4, 19, 16, 3, rgba(200, 176, 130));
        softBlob(f, 12, 12.5f, 6, magicColours[i]);
        f.fillCircle(12, 12.5f, 3, shade(magicColours[i], 1.3f));
        f.outline(rgba(40, 30, 20));
        magic.set(i, f);
    }
    writePng(root, "assets/ui/magic_4.png", magic.canvas);

    // Soul flame, light grey so the soul colour tints it; the phase flickers.
    Sheet soul(8, 8, 7);
    for (int i = 0; i < 7; ++i) {
        Canvas f(8, 8);
        // s runs one full cycle over the 7 frames, so the sheet loops. The flame tip sways between
        // x = 3 and 5 and dips to y = 0.7 when the sway is widest.
        float s = std::sin(i * 2 * kPi / 7);
        f.fillEllipse(4, 5.2f, 2.6f, 2.4f, rgba(235, 235, 235));
        f.fillPoly({{1.6f, 5}, {4 + s, 0.3f + 0.4f * std::fabs(s)}, {6.4f, 5}}, rgba(235, 235, 235));
        f.fillCircle(4, 5.5f, 1.2f, rgba(255, 255, 255));
        soul.set(i, f);
    }
    writePng(root, "assets/ui/soul_small_7.png", soul.canvas);

    GridText big(regularFontGrid());
    Sheet loading(240, 48, 19);
    for (int i = 0; i < 19; ++i) {
        Canvas f(240, 48);
        big.drawCentred(f, 120, 0, "Loading", rgba(255, 255, 255), 2);
        f.frameRect(20, 36, 200, 10, rgba(255, 255, 255, 200));
        // Integer division sets the bar width: frame 0 shows 10 px and frame 18 shows the full 196
        // px inside the 200 px frame.
        f.fillRect(22, 38, 196 * (i + 1) / 19, 6, rgba(255, 214, 110));
        loading.set(i, f);
    }
    writePng(root, "assets/ui/loading_19.png", loading.canvas);

    // A slime, a bat and a skeleton skull bobbing in turn.
    Sheet monsters(96, 32, 19);
    for (int i = 0; i < 19; ++i) {
        Canvas f(96, 32);
        // The phase makes one full turn over the 19 frames, so the loop closes.
        float ph = i * 2 * kPi / 19;
        // |sin| makes the slime hop twice per cycle, up to 8 px.
        float hop = std::fabs(std::sin(ph)) * 8;
        // The slime squashes and stretches: at ph = 0 it is 11 wide and 6 tall on the ground, and
        // in mid-hop it is 7 wide and 8 tall.
        f.fillEllipse(16, 28 - hop - 5, 9 + 2 * std::cos(2 * ph), 7 - std::cos(2 * ph), rgba(90, 200, 90));
        f.fillRect(12, static_cast<int>(22 - hop), 2, 3, rgba(20, 40, 20));
        f.fillRect(18, static_cast<int>(22 - hop), 2, 3, rgba(20, 40, 20));
        // The bat bobs twice per cycle and flaps four times, and both wing triangles share its
        // centre.
        float by = 14 + 4 * std::sin(ph * 2);
        float wing = 6 * std::sin(ph * 4);
        f.fillPoly({{48, by}, {36, by - wing}, {40, by + 3}}, rgba(110, 80, 120));
        f.fillPoly({{48, by}, {60, by - wing}, {56, by + 3}}, rgba(110, 80, 120));
        f.fillCircle(48, by, 5, rgba(130, 95, 140));
        f.put(46, static_cast<int>(by) - 1, rgba(255, 80, 80));
        f.put(50, static_cast<int>(by) - 1, rgba(255, 80, 80));
        // The skull bobs once per cycle, offset by 2 radians so the three monsters do not move in
        // step.
        float sy = 16 + 3 * std::sin(ph + 2);
        f.fillCircle(80, sy, 8, rgba(235, 232, 215));
        f.fillRect(75, static_cast<int>(sy) + 5, 10, 4, rgba(235, 232, 215));
        f.fillCircle(77, sy, 2, rgba(30, 30, 30));
        f.fillCircle(83, sy, 2, rgba(30, 30, 30));
        f.outline(rgba(20, 20, 28));
        monsters.set(i, f);
    }
    writePng(root, "assets/ui/loading_monsters_19.png", monsters.canvas);
}

} // namespace

// Both font grids are written out as they are, as the HUD font pictures.
void makeFonts(const std::string& root)
{
    writePng(root, "assets/ui/font.png", regularFontGrid());
    writePng(root, "assets/ui/fontSmall.png", smallFontGrid());
}

// Each builder writes its own fixed paths and shares no state with the others.
void makeFixedPictures(const std::string& root)
{
    makeSlopePictures(root);
    makeSky(root);
    makeBackgrounds(root);
    makeScreens(root);
    makeSmallTextures(root);
    makeUiIconSheets(root);
}

} // namespace assetgen
