// Materials, food, potions and other carried things, weapons and projectiles:
// each drawn from a shape and colours chosen by its name, at any small size.
#include "defs.h"

#include "paint.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace assetgen {

namespace {

// True when s begins with p; rfind anchored at position 0 only checks a match starting there, so
// it never scans the rest of s.
bool starts(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }
// True when s ends with p; the size check comes first so compare is never given a start position
// before the beginning of s.
bool ends(const std::string& s, const char* p)
{
    std::string q(p);
    return s.size() >= q.size() && s.compare(s.size() - q.size(), q.size(), q) == 0;
}

// Picks a colour from the first fragment found in the name, tested in this order, with a neutral
// grey when none matches. Order matters: "ronze" is tested before "ron", so "bronzeBar" gets the
// bronze colour rather than the iron one. Fragments are plain substrings, so "in" catches any name
// with those two letters that no earlier test took, such as "tinBar".
Rgba metal(const std::string& s)
{
    if (s.find("copper") != std::string::npos || s.find("Copper") != std::string::npos)
        return rgba(205, 120, 60);
    if (s.find("ronze") != std::string::npos)
        return rgba(190, 140, 70);
    if (s.find("ron") != std::string::npos)
        return rgba(150, 152, 160);
    if (s.find("old") != std::string::npos)
        return rgba(240, 200, 50);
    if (s.find("in") != std::string::npos)
        return rgba(200, 212, 222);
    if (s.find("rystal") != std::string::npos)
        return rgba(170, 110, 240);
    if (s.find("rost") != std::string::npos)
        return rgba(150, 210, 250);
    if (s.find("agma") != std::string::npos)
        return rgba(230, 80, 30);
    if (s.find("enom") != std::string::npos)
        return rgba(120, 200, 60);
    if (s.find("ood") != std::string::npos)
        return rgba(160, 110, 60);
    return rgba(180, 180, 190);
}

} // namespace

// Drawn on a 24-unit grid scaled to 'size'.
void drawItem(Canvas& out, const std::string& s, int size)
{
    // Every item is painted on this fixed 24 x 24 canvas in grid units, then outlined and copied
    // into out at the end, so all coordinates below assume a 24-unit square.
    Canvas f(24, 24);
    // Shared flask for every potion name and for venom: a translucent bulb and neck, the liquid
    // colour c in a smaller circle inside, a cork on top and a highlight; it captures f by
    // reference so it paints the working canvas.
    auto potion = [&](Rgba c) {
        f.fillCircle(12, 15, 7, rgba(220, 235, 245, 200));
        f.fillCircle(12, 16, 5.5f, c);
        f.fillRect(10, 4, 4, 6, rgba(220, 235, 245, 200));
        f.fillRect(9, 2, 6, 3, rgba(140, 100, 60));
        f.fillRect(9, 13, 2, 2, rgba(255, 255, 255, 200));
    };
    // Names are tested in this order and the first match wins, so suffix and prefix tests such as
    // "Bar", "Ore", "Seed" and "potion" take any name that fits before the exact names further
    // down are reached.
    if (ends(s, "Bar")) {
        Rgba c = metal(s);
        // The bar is a box in three faces: lightened top, plain front and darkened side, all from
        // the one metal colour.
        f.fillPoly({{3, 16}, {7, 9}, {21, 9}, {17, 16}}, shade(c, 1.2f));
        f.fillPoly({{3, 16}, {17, 16}, {17, 20}, {3, 20}}, c);
        f.fillPoly({{17, 16}, {21, 9}, {21, 13}, {17, 20}}, shade(c, 0.7f));
    } else if (ends(s, "Ore") || s == "coal") {
        Rgba rock = s == "coal" ? rgba(40, 40, 46) : rgba(120, 116, 120);
        f.fillPoly({{4, 17}, {6, 8}, {13, 4}, {20, 8}, {21, 16}, {14, 21}}, rock);
        f.fillPoly({{6, 9}, {13, 5}, {19, 9}, {12, 10}}, shade(rock, 1.2f));
        // Ore names lose their last three letters before the metal lookup, so "copperOre" looks up
        // "copper" and "goldOre" looks up "gold"; coal skips the lookup and uses its own speck
        // colour.
        Rgba c = s == "coal" ? rgba(90, 90, 100) : metal(s.substr(0, s.size() - 3));
        for (Pt p : {Pt{9, 12}, Pt{15, 10}, Pt{13, 16}, Pt{17, 14}})
            f.fillCircle(p.x, p.y, 1.8f, c);
    } else if (s == "crystal") {
        f.fillPoly({{12, 2}, {18, 10}, {12, 22}, {6, 10}}, rgba(170, 110, 240));
        f.fillPoly({{12, 2}, {18, 10}, {12, 10}}, rgba(220, 190, 255));
    } else if (ends(s, "Seed")) {
        // Only "wheatSeed" gets its own colour; every other name ending in "Seed" shares the
        // second one.
        Rgba c = s == "wheatSeed" ? rgba(220, 190, 110) : rgba(150, 100, 50);
        for (Pt p : {Pt{8, 10}, Pt{15, 8}, Pt{12, 15}, Pt{17, 16}, Pt{7, 17}})
            f.fillEllipse(p.x, p.y, 2.5f, 3.5f, c);
    } else if (s == "wheat") {
        // Three stalks 4 units apart, at x = 8, 12 and 16, each leaning one unit right and topped
        // by a grain ear.
        for (int k = 0; k < 3; ++k) {
            float x = 8 + k * 4.0f;
            f.line(x, 22, x + 1, 8, 1.5f, rgba(200, 170, 80));
            f.fillEllipse(x + 1, 6, 2, 4, rgba(230, 200, 100));
        }
    } else if (s == "wood") {
        f.fillRect(3, 8, 16, 9, rgba(140, 95, 55));
        f.fillEllipse(19, 12.5f, 3.5f, 4.5f, rgba(200, 160, 110));
        f.fillEllipse(19, 12.5f, 1.5f, 2, rgba(150, 110, 70));
        f.line(5, 11, 15, 11, 1, rgba(110, 75, 40));
        f.line(6, 14, 16, 14, 1, rgba(110, 75, 40));
    } else if (s == "apple" || s == "heartFruit" || s == "cactusFruit") {
        // The colour is chosen for all three fruits first; only heartFruit then changes shape,
        // built from two circles and a triangle, while the stalk, leaf and shine below are shared.
        Rgba c = s == "apple" ? rgba(220, 50, 40) : s == "heartFruit" ? rgba(230, 40, 90) : rgba(200, 80, 140);
        if (s == "heartFruit") {
            f.fillCircle(8.5f, 10, 5, c), f.fillCircle(15.5f, 10, 5, c);
            f.fillPoly({{4, 12}, {20, 12}, {12, 21}}, c);
        } else {
            f.fillCircle(12, 14, 7.5f, c);
        }
        f.line(12, 7, 13, 3, 1.5f, rgba(100, 70, 40));
        f.fillEllipse(16, 5, 3, 1.5f, rgba(80, 170, 60));
        f.fillCircle(9, 11, 1.5f, rgba(255, 255, 255, 180));
    } else if (s == "berries") {
        // The comma joins the circle and the highlight pixel into one loop statement, so each
        // berry gets both; the highlight sits one unit up and left of the centre, truncated to
        // whole pixels.
        for (Pt p : {Pt{9, 10}, Pt{15, 10}, Pt{12, 15}, Pt{7, 16}, Pt{17, 16}})
            f.fillCircle(p.x, p.y, 3.2f, rgba(110, 50, 160)),
                f.put(static_cast<int>(p.x - 1), static_cast<int>(p.y - 1), rgba(220, 200, 255));
        f.fillEllipse(12, 5, 4, 2, rgba(80, 160, 60));
    } else if (s == "bread") {
        f.fillEllipse(12, 14, 10, 6, rgba(200, 140, 70));
        f.fillEllipse(12, 12, 8, 4, rgba(230, 180, 100));
        for (int k = 0; k < 3; ++k)
            f.line(7 + k * 5.0f, 10, 9 + k * 5.0f, 14, 1, rgba(160, 100, 50));
    } else if (s == "mushroom" || s == "glowcap") {
        Rgba cap = s == "glowcap" ? rgba(80, 170, 250) : rgba(170, 110, 70);
        f.fillRect(10, 12, 4, 9, rgba(230, 220, 200));
        f.fillEllipse(12, 11, 9, 6, cap);
        f.fillCircle(9, 9, 1.5f, rgba(255, 255, 255, 200));
        f.fillCircle(15, 10, 1.2f, rgba(255, 255, 255, 200));
    } else if (starts(s, "potion")) {
        // Names starting with "potion" that match none of the four listed ones fall through to the
        // last colour.
        Rgba c = s == "potionFire" ? rgba(240, 90, 30)
            : s == "potionFrost"   ? rgba(110, 190, 255)
            : s == "potionHaste"   ? rgba(250, 230, 60)
            : s == "potionHeal"    ? rgba(220, 40, 60)
                                   : rgba(170, 60, 220);
        potion(c);
    } else if (s == "venom") {
        potion(rgba(120, 210, 50));
    } else if (s == "returnScroll") {
        f.fillRect(6, 5, 12, 15, rgba(236, 222, 180));
        f.fillRect(5, 4, 14, 3, rgba(200, 176, 130));
        f.fillRect(5, 18, 14, 3, rgba(200, 176, 130));
        f.fillCircle(12, 12, 3.5f, rgba(80, 160, 240));
    } else if (s == "staminaRoot") {
        f.line(12, 6, 12, 20, 3, rgba(200, 150, 90));
        f.line(12, 14, 7, 20, 1.5f, rgba(200, 150, 90));
        f.line(12, 12, 17, 19, 1.5f, rgba(200, 150, 90));
        f.fillEllipse(10, 4, 3, 2, rgba(90, 190, 80)), f.fillEllipse(14, 4, 3, 2, rgba(90, 190, 80));
    } else if (s == "batWing") {
        f.fillPoly({{3, 8}, {12, 5}, {21, 9}, {17, 14}, {13, 12}, {9, 16}, {6, 12}}, rgba(110, 90, 110));
        f.line(3, 8, 21, 9, 1, rgba(60, 40, 60));
    } else if (s == "bone") {
        f.line(6, 18, 18, 6, 3, rgba(235, 230, 210));
        for (Pt p : {Pt{5, 17}, Pt{7, 19}, Pt{17, 5}, Pt{19, 7}})
            f.fillCircle(p.x, p.y, 2.5f, rgba(235, 230, 210));
    } else if (s == "chitin" || s == "wormScale") {
        Rgba c = s == "chitin" ? rgba(160, 70, 50) : rgba(200, 165, 105);
        f.fillPoly({{4, 8}, {12, 4}, {20, 8}, {18, 18}, {12, 21}, {6, 18}}, c);
        f.line(6, 11, 18, 11, 1, shade(c, 0.7f));
        f.line(7, 15, 17, 15, 1, shade(c, 0.7f));
    } else if (s == "ectoplasm" || s == "gel") {
        Rgba c = s == "gel" ? rgba(110, 220, 100, 220) : rgba(200, 240, 250, 200);
        f.fillEllipse(12, 15, 9, 6, c);
        f.fillCircle(12, 10, 5, c);
        f.fillCircle(10, 10, 1.5f, rgba(255, 255, 255, 220));
    } else if (s == "feather") {
        f.line(6, 20, 18, 4, 1, rgba(120, 120, 130));
        f.fillPoly({{8, 16}, {14, 4}, {19, 4}, {12, 18}}, rgba(200, 225, 250));
    } else if (s == "fur") {
        f.fillEllipse(12, 13, 10, 7, rgba(235, 238, 245));
        for (int k = 0; k < 5; ++k)
            f.line(5 + k * 3.5f, 9, 6 + k * 3.5f, 17, 1, rgba(200, 210, 225));
    } else if (s == "petal") {
        f.fillEllipse(12, 12, 5, 9, rgba(240, 90, 120));
        f.line(12, 5, 12, 19, 1, rgba(200, 60, 90));
    } else if (s == "rottenFlesh") {
        f.fillEllipse(12, 13, 9, 6, rgba(150, 90, 90));
        f.fillCircle(9, 12, 2, rgba(110, 150, 70));
        f.fillCircle(15, 15, 1.5f, rgba(110, 150, 70));
    } else if (s == "magmaCore") {
        // softBlob lays down the outer glow first, then two smaller circles paint the hot core on
        // top of it.
        softBlob(f, 12, 12, 11, rgba(255, 120, 30, 220));
        f.fillCircle(12, 12, 6, rgba(255, 190, 60));
        f.fillCircle(12, 12, 3, rgba(255, 250, 200));
    } else if (s == "golemIdol") {
        f.fillRect(7, 8, 10, 13, rgba(92, 76, 72));
        f.fillCircle(12, 7, 4, rgba(92, 76, 72));
        f.fillRect(10, 6, 1, 1, rgba(255, 200, 40)), f.fillRect(13, 6, 1, 1, rgba(255, 200, 40));
        f.line(8, 14, 16, 12, 1, rgba(255, 130, 30));
    } else {
        // Anything new: a coloured gem with its initial, so it stays readable.
        Rng rng(s);
        // Each channel is 80 plus a draw from the name-seeded generator; the draws are taken blue,
        // green, red in this order, so reordering them would give existing fallback names
        // different colours.
        const auto blue = 80 + rng.below(170), green = 80 + rng.below(170), red = 80 + rng.below(170);
        Rgba c = rgba(red, green, blue);
        f.fillPoly({{12, 3}, {20, 10}, {12, 21}, {4, 10}}, c);
        f.fillPoly({{12, 3}, {20, 10}, {12, 10}}, shade(c, 1.3f));
    }
    // The outline is added on the 24-unit canvas before any scaling, so it is scaled along with
    // the picture.
    f.outline(rgba(24, 20, 26));
    // A 24-pixel request is copied as drawn; any other size goes through fitInto first.
    out.draw(size == 24 ? f : fitInto(f, size), 0, 0);
}

// Draws straight onto the given canvas at its own size, handle at the left edge and head at the
// right; only the "sword", "axe", "pickaxe" and "boomerang" prefixes draw a shape, other names get
// just the outline. The metal colour comes from the whole name, so "swordIron" takes the iron
// colour.
void drawWeapon(Canvas& f, const std::string& s)
{
    int w = f.width(), h = f.height();
    float cy = h / 2.0f;
    Rgba c = metal(s), handle = rgba(110, 75, 45);
    if (starts(s, "sword")) {
        // Grip at the left edge, blade to the right.
        f.fillRect(0, static_cast<int>(cy) - 1, 6, 3, handle);
        f.fillRect(6, 1, 2, h - 2, rgba(200, 170, 80));
        // The blade's half-height is 0.3 of the canvas height: for h = 10, bw = 3, so the blade
        // spans rows cy - 3 to cy + 3 from x = 8 to w - 5 and then narrows to a point at the right
        // edge.
        float bw = h * 0.3f;
        f.fillPoly({{8, cy - bw}, {static_cast<float>(w) - 5, cy - bw}, {static_cast<float>(w), cy},
                       {static_cast<float>(w) - 5, cy + bw}, {8, cy + bw}},
            c);
        f.line(9, cy - 0.5f, w - 4.0f, cy - 0.5f, 1, shade(c, 1.3f));
        // Four glowing pixels at x = 12, 18, 24 and 30 along the lower half of the blade.
        if (s == "swordMagma")
            for (int k = 0; k < 4; ++k)
                f.put(12 + k * 6, static_cast<int>(cy + 1), rgba(255, 220, 80));
    } else if (starts(s, "axe")) {
        f.fillRect(0, static_cast<int>(cy) - 1, w - 4, 3, handle);
        // The head fills about the last nine columns at full height, with a notch back to x = w -
        // 6 on the middle row where the handle meets it.
        f.fillPoly({{w - 9.0f, 1}, {w - 1.0f, 0}, {w - 1.0f, h - 1.0f}, {w - 9.0f, h - 2.0f}, {w - 6.0f, cy}}, c);
    } else if (starts(s, "pickaxe")) {
        f.fillRect(0, static_cast<int>(cy) - 1, w - 4, 3, handle);
        f.fillPoly(
            {{w - 6.0f, 0}, {w - 1.0f, 3}, {w - 2.0f, cy}, {w - 1.0f, h - 3.0f}, {w - 6.0f, h - 1.0f}, {w - 4.0f, cy}},
            c);
        // A darker collar three pixels wide where the handle enters the head.
        f.fillRect(w - 7, static_cast<int>(cy) - 2, 3, 5, shade(c, 0.8f));
    } else if (starts(s, "boomerang")) {
        // m is half the width and serves as both coordinates of the centre.
        float m = w / 2.0f;
        if (s == "boomerangIron") {
            // The iron variant is a ring: a disc of radius m - 1, then every pixel whose centre
            // lies within m - 5 of the centre is written as 0. For w = 16, m = 8, leaving a band
            // from radius 3 to 7.
            f.fillCircle(m, m, m - 1, c);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (std::hypot(x + 0.5f - m, y + 0.5f - m) < m - 5)
                        f.put(x, y, 0);
        } else {
            // Other boomerangs are a shallow V: a polygon from the left tip through the top middle
            // to the right tip and back along an inner edge at y = 5.
            f.fillPoly({{1, m - 2}, {m, 1}, {w - 1.0f, m - 2}, {w - 3.0f, m + 1}, {m, 5}, {3, m + 1}}, c);
        }
    }
    f.outline(rgba(24, 20, 26));
}

// Draws frame i of a projectile whose name is the entry's stem; dart and the two balls are drawn
// in place, while every other stem is a burst that grows and fades with frame progress.
void drawBullet(Canvas& f, const ListedFile& e, int i)
{
    const std::string& s = e.stem;
    float w = static_cast<float>(f.width()), h = static_cast<float>(f.height());
    // t runs from 0 on the first frame to 1 on the last: with 5 frames, frame 2 gives t = 0.5. A
    // single-frame entry gets t = 0 rather than dividing by zero.
    float t = e.frames > 1 ? static_cast<float>(i) / (e.frames - 1) : 0;
    if (s == "dart") {
        f.fillRect(0, 1, 9, 2, rgba(140, 100, 60));
        f.fillPoly({{8, 0}, {12, 2}, {8, 4}}, rgba(200, 205, 215));
        f.fillRect(0, 0, 2, 4, rgba(220, 60, 60));
    } else if (s == "dartDie") {
        // Fixed seed, so the five splinter angles match on every frame and only distance and fade
        // change: r grows from 2 to 7 around (8, 8) while alpha falls from 255 to 102.
        Rng rng("splinters");
        for (int k = 0; k < 5; ++k) {
            float a = rng.range(0, 2 * kPi), r = 2 + 5 * t;
            f.line(8 + std::cos(a) * r, 8 + std::sin(a) * r, 8 + std::cos(a) * (r + 2), 8 + std::sin(a) * (r + 2), 1.2f,
                rgba(160, 115, 70, static_cast<int>(255 * (1 - t * 0.6f))));
        }
    } else if (s == "fireball" || s == "magmaball") {
        bool fire = s == "fireball";
        // The phase divides by the frame count, not count minus one, so the wobble covers one full
        // turn without the last frame repeating the first, letting the animation loop.
        float ph = static_cast<float>(i) / e.frames * 2 * kPi;
        Rgba outer = fire ? rgba(255, 110, 20, 200) : rgba(200, 50, 20, 230);
        Rgba inner = fire ? rgba(255, 230, 120) : rgba(255, 160, 50);
        // A trail of three shrinking circles left of the core, radii 3, 2.3 and 1.6, each bobbing
        // on the sine at its own phase offset.
        for (int k = 0; k < 3; ++k)
            f.fillCircle(w / 2 - 3 - k * 2.0f, h / 2 + std::sin(ph + k) * 1.5f, 3.0f - k * 0.7f, withAlpha(outer, 150));
        f.fillCircle(w / 2 + 1, h / 2, 5, outer);
        f.fillCircle(w / 2 + 2, h / 2, 3, inner);
        if (!fire)
            f.put(static_cast<int>(w / 2), static_cast<int>(h / 2 - 3), rgba(90, 30, 20));
    } else {
        // Bursts: a ring of flame or magma spreading and fading.
        bool fire = s.find("fire") != std::string::npos;
        // The radius grows from 0.12 of the width to 0.47 while alpha fades to 0: for w = 32 at t
        // = 0.5, r is about 9.4 and a is 127.
        float r = w * 0.12f + w * 0.35f * t;
        int a = static_cast<int>(255 * (1 - t));
        softBlob(f, w / 2, h / 2, r + 3, fire ? rgba(255, 140, 30, a) : rgba(220, 70, 20, a), 0.8f);
        f.fillCircle(w / 2, h / 2, r * 0.5f, fire ? rgba(255, 240, 160, a) : rgba(255, 180, 60, a));
        // Seeded from the stem, so the six spark directions stay the same across frames and the
        // sparks only move outward with the ring, at 1.2 times its radius.
        Rng rng(s);
        for (int k = 0; k < 6; ++k) {
            float ang = rng.range(0, 2 * kPi);
            f.fillCircle(w / 2 + std::cos(ang) * r * 1.2f, h / 2 + std::sin(ang) * r * 1.2f, 1.5f,
                fire ? rgba(255, 200, 80, a) : rgba(90, 40, 30, a));
        }
    }
}

} // namespace assetgen
