// Block sheets and icons, ground strips and ore specks: each material has its
// colours and a pattern that tiles across 16-pixel cells.
#include "defs.h"

#include "paint.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace assetgen {

namespace {

// How texel lays out detail inside each 16 x 16 cell; Cracked shares the brick layout and adds
// crack lines.
enum class Pattern { Grain, Bricks, Planks, Plate, Glass, Ice, Swirl, Cracked, Dark, Door };

// Three shades of one material plus its cell pattern; drawBlockFrame also reads ragged to choose
// the blob rim.
struct Material {
    // dark and light supply mortar, rims, seams and specks, base the body of each pattern.
    Rgba base, dark, light;
    Pattern pattern;
    bool ragged; // rim of the overhang blob: ragged (soil) or rounded (built)
};

Material materialOf(const std::string& stem)
{
    // Built once on first call; names are matched exactly and a miss falls through to the
    // generated look below.
    static const std::map<std::string, Material> table = {
        {"brickDungeon", {rgba(84, 72, 96), rgba(48, 40, 58), rgba(112, 100, 126), Pattern::Bricks, false}},
        {"brickDungeonCracked", {rgba(96, 82, 92), rgba(52, 42, 50), rgba(124, 110, 118), Pattern::Cracked, false}},
        {"brickInvincible", {rgba(40, 36, 44), rgba(18, 16, 22), rgba(70, 64, 78), Pattern::Dark, false}},
        {"clay", {rgba(178, 104, 70), rgba(140, 78, 52), rgba(204, 130, 92), Pattern::Grain, true}},
        {"dirt", {rgba(122, 86, 56), rgba(92, 62, 40), rgba(150, 110, 74), Pattern::Grain, true}},
        {"doorClosed", {rgba(130, 90, 50), rgba(90, 60, 30), rgba(160, 115, 70), Pattern::Door, false}},
        {"glass",
            {rgba(170, 215, 235, 120), rgba(120, 170, 200, 200), rgba(240, 250, 255, 230), Pattern::Glass, false}},
        {"ice", {rgba(160, 210, 240), rgba(110, 170, 215), rgba(225, 245, 255), Pattern::Ice, false}},
        {"ironPlate", {rgba(140, 142, 150), rgba(96, 98, 106), rgba(186, 188, 196), Pattern::Plate, false}},
        {"planks", {rgba(170, 122, 72), rgba(120, 82, 44), rgba(200, 152, 96), Pattern::Planks, false}},
        {"quicksand", {rgba(206, 172, 104), rgba(170, 136, 76), rgba(230, 200, 134), Pattern::Swirl, true}},
        {"redBricks", {rgba(168, 70, 56), rgba(110, 44, 36), rgba(200, 100, 84), Pattern::Bricks, false}},
        {"rock1", {rgba(118, 116, 120), rgba(84, 82, 88), rgba(150, 148, 154), Pattern::Grain, true}},
        {"sand", {rgba(224, 196, 124), rgba(196, 164, 96), rgba(244, 222, 160), Pattern::Grain, true}},
        {"snow", {rgba(236, 242, 250), rgba(196, 210, 230), rgba(255, 255, 255), Pattern::Grain, true}},
        {"stoneBricks", {rgba(140, 140, 146), rgba(92, 92, 100), rgba(176, 176, 182), Pattern::Bricks, false}},
    };
    auto it = table.find(stem);
    if (it != table.end())
        return it->second;
    // Unknown blocks still get a look of their own, from their name.
    Rng rng(stem);
    // Channels are 60 plus a name-seeded draw, taken blue, green, red in this order; the dark and
    // light shades are scaled from that base, and unknown names always get the grain pattern with
    // a ragged rim.
    const auto blue = 60 + rng.below(160), green = 60 + rng.below(160), red = 60 + rng.below(160);
    Rgba b = rgba(red, green, blue);
    return {b, shade(b, 0.7f), shade(b, 1.25f), Pattern::Grain, true};
}

// Texel of a material at (x, y) in tile-periodic coordinates; variant shifts details.
Rgba texel(const Material& m, int x, int y, int variant)
{
    // Wraps into 0..15 also for negative input, which drawBlockFrame passes for its rim: x = -3
    // gives -3 % 16 = -3, then 13, so the rim continues the tile as its neighbour would.
    int tx = ((x % 16) + 16) % 16, ty = ((y % 16) + 16) % 16;
    // The generator is seeded only from the wrapped cell and the variant, so a texel is identical
    // wherever the pattern repeats and texel can be called in any order.
    Rng rng(static_cast<std::uint64_t>(tx * 31 + ty * 977 + variant * 7919 + 13));
    float n = rng.unit();
    switch (m.pattern) {
    case Pattern::Bricks:
    case Pattern::Cracked: {
        // Courses are 8 rows tall; the odd course is shifted by 8 and each variant shifts both by
        // 2 more. With variant 0 the vertical mortar falls at tx = 15 in the top course and tx = 7
        // in the lower one.
        int row = ty / 8, off = (row % 2) * 8 + variant * 2;
        bool mortar = ty % 8 == 7 || (tx + off) % 16 == 15;
        Rgba c = mortar ? m.dark : n < 0.15f ? shade(m.base, 0.9f) : n > 0.9f ? m.light : m.base;
        // The top row of each brick is lightened as a lit edge; mortar is left as is.
        if (ty % 8 == 0 && !mortar)
            c = shade(c, 1.12f);
        // Cracks are two diagonal lines, moved by the variant, kept to columns 4 to 12.
        if (m.pattern == Pattern::Cracked && (tx - ty == 2 + variant || tx + ty == 20 - variant * 3) && tx > 3 &&
            tx < 13)
            c = shade(m.dark, 0.7f);
        return c;
    }
    case Pattern::Planks: {
        // Boards are 5 rows with seams on rows 4, 9 and 14; since 16 is not a multiple of 5, row
        // 15 and rows 0 to 3 form one board spanning the tile edge, so the seam rhythm holds
        // across tiles.
        bool seam = ty % 5 == 4;
        bool nail = (tx == 2 || tx == 13) && ty % 5 == 2;
        Rgba c = seam                                    ? m.dark
            : nail                                       ? rgba(60, 60, 66)
            : ((tx + variant * 5 + ty / 5 * 3) % 7 == 0) ? shade(m.base, 0.9f)
                                                         : m.base;
        return n > 0.92f ? shade(c, 1.1f) : c;
    }
    case Pattern::Plate: {
        bool rim = tx == 0 || ty == 0;
        bool shadowRim = tx == 15 || ty == 15;
        bool rivet = (tx == 2 || tx == 13) && (ty == 2 || ty == 13);
        // Rivets are tested before the rims and the lit rim before the shaded one, so the corners
        // (15, 0) and (0, 15) take the light colour.
        return rivet ? m.light : rim ? m.light : shadowRim ? m.dark : n < 0.1f ? shade(m.base, 0.95f) : m.base;
    }
    case Pattern::Glass: {
        bool frame = tx == 0 || ty == 0 || tx == 15 || ty == 15;
        // Two diagonal glints, where tx - ty is 4 or 6, kept to columns 4 to 11.
        bool shine = (tx - ty == 4 || tx - ty == 6) && tx > 3 && tx < 12;
        return frame ? m.dark : shine ? m.light : m.base;
    }
    case Pattern::Ice: {
        // A diagonal crack repeating every 9 cells, shifted by the variant and skipped in the top
        // three rows, which are lightened instead.
        bool crack = (tx + variant * 3) % 9 == ty % 9 && ty > 2;
        return crack ? m.light : n < 0.2f ? shade(m.base, 0.95f) : ty < 3 ? m.light : m.base;
    }
    case Pattern::Swirl: {
        // The sum of two sines lies between -2 and 2; only values above 1.1 or below -1.2 leave
        // the base colour, giving sparse wavy bands.
        float s = std::sin(tx * 0.7f + ty * 0.4f + variant) + std::sin(ty * 0.9f - tx * 0.2f);
        return s > 1.1f ? m.dark : s < -1.2f ? m.light : m.base;
    }
    case Pattern::Dark: {
        // Rivets at columns and rows 3 and 12 in a fixed colour, not taken from the material.
        bool rivet = (tx == 3 || tx == 12) && (ty == 3 || ty == 12);
        bool rim = tx == 0 || ty == 0 || tx == 15 || ty == 15;
        return rivet ? rgba(150, 40, 40) : rim ? m.light : m.base;
    }
    case Pattern::Door: {
        // Dark lines at columns 4, 9 and 14 split the door into vertical planks.
        bool plank = tx % 5 == 4;
        return plank ? m.dark : m.base;
    }
    case Pattern::Grain:
    default: {
        // Clumps of lighter and darker specks.
        Rng cl(static_cast<std::uint64_t>((tx / 3) * 53 + (ty / 3) * 131 + variant * 17));
        float c = cl.unit();
        if (n > 0.93f)
            return m.light;
        if (n < 0.08f)
            return m.dark;
        return c < 0.3f ? shade(m.base, 0.92f) : c > 0.8f ? shade(m.base, 1.06f) : m.base;
    }
    }
}

} // namespace

void drawBlockFrame(Canvas& f, const ListedFile& e, int i)
{
    // The frame index i is passed to texel as the variant, so each frame of a sheet gets a shifted
    // pattern.
    Material m = materialOf(e.stem);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            f.put(x, y, texel(m, x, y, i));
    // Frames smaller than 32 x 48 get only the tile; the blob needs a 32 x 32 area below it, rows
    // 16 to 47.
    if (f.height() < 48 || f.width() < 32)
        return;
    // The overhang blob: plain texture in the middle 16 x 16, the rim around it
    // fading out raggedly (soil) or in a rounded bevel (built blocks).
    Rng rng(e.stem + std::to_string(i));
    // One reach per row and per column of the blob: random between 2.5 and 7.5 for ragged
    // materials, a fixed 5.5 otherwise.
    float reach[32];
    for (float& r : reach)
        r = m.ragged ? rng.range(2.5f, 7.5f) : 5.5f;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // dx and dy are distances outside the middle square, columns and rows 8 to 23,
            // measured from pixel centres, and 0 inside it.
            float dx = std::max({8.0f - (x + 0.5f), (x + 0.5f) - 24.0f, 0.0f});
            float dy = std::max({8.0f - (y + 0.5f), (y + 0.5f) - 24.0f, 0.0f});
            // Ragged rims use the larger distance, with a reach chosen per row when the pixel lies
            // more to the side and per column otherwise, giving uneven edges; built rims use the
            // straight-line distance with one reach, which rounds the corners.
            float d = m.ragged ? std::max(dx, dy) : std::hypot(dx, dy);
            float limit = m.ragged ? (dx > dy ? reach[y] : reach[x]) : reach[0];
            if (d >= limit)
                continue;
            // Shifted by 8 so the middle square lines up with tile coordinates and the rim
            // continues the texture through texel's wrapping.
            Rgba c = texel(m, x - 8, y - 8, i);
            // For a built block: at x = 3, dx = 4.5 is past 5.5 - 1.5, so it takes the dark edge;
            // x = 4 gives 3.5 and a shaded texel; x = 2 gives 5.5 and stays empty.
            if (d > limit - 1.5f)
                c = m.dark;
            else if (d > 0)
                c = shade(c, 0.92f);
            f.put(x, 16 + y, c);
        }
}

void drawBlockIcon(Canvas& f, const std::string& stem, int size)
{
    Material m = materialOf(stem);
    // The inner square is 18 pixels for icons of 24 or more, else two less than the size, and is
    // centred: size 24 gives o = 3, size 16 gives inner 14 and o = 1.
    int inner = size >= 24 ? 18 : size - 2, o = (size - inner) / 2;
    for (int y = 0; y < inner; ++y)
        for (int x = 0; x < inner; ++x) {
            // The whole 16-texel cell is scaled into the inner square by integer division, so x
            // from 0 to inner - 1 covers tx 0 to 15.
            Rgba c = texel(m, x * 16 / inner, y * 16 / inner, 0);
            if (x < 2 || y < 2)
                c = shade(c, 1.15f);
            // Applied after the lightening, so the bottom-left and top-right corners, where both
            // apply, end darkened.
            if (x >= inner - 2 || y >= inner - 2)
                c = shade(c, 0.75f);
            // Texels below alpha 140, such as glass's base, are raised to 160 so the icon stays
            // visible.
            f.put(o + x, o + y, alpha(c) < 140 ? withAlpha(c, 160) : c);
        }
    // A one-pixel frame drawn just outside the inner square.
    f.frameRect(o - 1, o - 1, inner + 2, inner + 2, rgba(20, 18, 24));
}

void drawGround(Canvas& f, const ListedFile& e)
{
    // The last three characters of the stem name the slope kind and the rest the material, so
    // "moss1x1" gives kind "1x1" and material "moss"; the stem needs at least three characters.
    std::string kind = e.stem.substr(e.stem.size() - 3);
    std::string mat = e.stem.substr(0, e.stem.size() - 3);
    // Materials not listed below keep these default colours.
    Rgba top = rgba(90, 170, 60), base = rgba(60, 120, 40);
    if (mat == "drygrass")
        top = rgba(190, 180, 90), base = rgba(150, 135, 60);
    else if (mat == "moss")
        top = rgba(70, 140, 110), base = rgba(40, 95, 75);
    else if (mat == "snowcap")
        top = rgba(250, 252, 255), base = rgba(210, 222, 240);
    else if (mat == "ash")
        top = rgba(110, 106, 104), base = rgba(70, 66, 66);
    // Surface line in frame coordinates (see how each strip is placed).
    auto surface = [&](float x) -> float {
        // Surface row per x: flat at 5 for "1x0"; for "1x1" y drops one row per column, rising to
        // the right; half a row for "2x1", a third otherwise. For "2x1" at x = 0.5 it is 14.75.
        if (kind == "1x0")
            return 5;
        if (kind == "1x1")
            return 27 - x;
        if (kind == "2x1")
            return 15 - x / 2;
        return 12.7f - x / 3;
    };
    // Seeded from the file path, so strips of the same material differ in their blade heights.
    Rng rng(e.path);
    bool blades = mat != "snowcap" && mat != "ash";
    for (int x = 0; x < f.width(); ++x) {
        float s = surface(x + 0.5f);
        // One height per column for the cover above the surface: 2 to 5 rows with blades, 1.5 to 3
        // without.
        float up = blades ? rng.range(2, 5) : rng.range(1.5f, 3);
        for (int y = 0; y < f.height(); ++y) {
            float d = y + 0.5f - s;
            // Each column is painted from up rows above the surface to 3 below it: top colour
            // above d = -1, a blend within 1 of the surface, base below.
            if (d < -up || d >= 3)
                continue;
            Rgba c = d < -1 ? top : d < 1 ? mix(top, base, 0.4f) : base;
            // The highest painted row of a bladed column is lightened as the blade tip.
            if (blades && d < -up + 1)
                c = shade(top, 1.15f);
            f.put(x, y, c);
        }
    }
}

void drawOre(Canvas& f, const ListedFile& e, int i)
{
    // Stems not listed keep this default pair.
    Rgba c = rgba(200, 200, 200), hi = rgba(255, 255, 255);
    const std::string& s = e.stem;
    if (s == "coal")
        c = rgba(30, 30, 34), hi = rgba(80, 80, 90);
    else if (s == "copper")
        c = rgba(200, 110, 50), hi = rgba(250, 170, 100);
    else if (s == "crystal")
        c = rgba(160, 90, 230), hi = rgba(230, 190, 255);
    else if (s == "gold")
        c = rgba(235, 190, 40), hi = rgba(255, 240, 140);
    else if (s == "iron")
        c = rgba(170, 140, 120), hi = rgba(220, 200, 185);
    else if (s == "tin")
        c = rgba(170, 190, 205), hi = rgba(235, 245, 255);
    // Seeded from the path and the frame index, so each frame gets its own scatter.
    Rng rng(e.path + std::to_string(i));
    // Four plus a draw of below(3) specks, centred between 3 and 13 so a speck of radius up to 2.4
    // stays inside the 16-pixel cell.
    int n = 4 + rng.below(3);
    for (int k = 0; k < n; ++k) {
        float x = rng.range(3, 13), y = rng.range(3, 13), r = rng.range(1.2f, 2.4f);
        if (s == "crystal") {
            // Crystal specks are diamonds reaching 1.8 r above and 1.2 r below the centre, with a
            // highlight r above it; other ores are discs highlighted up and to the left.
            f.fillPoly({{x, y - r * 1.8f}, {x + r, y}, {x, y + r * 1.2f}, {x - r, y}}, c);
            f.put(static_cast<int>(x), static_cast<int>(y - r), hi);
        } else {
            f.fillCircle(x, y, r, c);
            f.put(static_cast<int>(x - r * 0.4f), static_cast<int>(y - r * 0.4f), hi);
        }
    }
    // The outline is drawn once after all specks, around the whole set.
    f.outline(rgba(30, 26, 30, 200));
}

} // namespace assetgen
