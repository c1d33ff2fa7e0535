// Effect, sword-effect, player-head and tree atlases with their XML lists.
#include "canvas.h"
#include "paint.h"
#include "sheets.h"

#include <cmath>
#include <string>

namespace assetgen {

namespace {

void makeEffects(const std::string& root)
{
    const std::string d = "assets/Effects";
    // Magma splash: a lava pool whose bubbles rise and burst, 40 px wide at its foot.
    writeSheet(
        root, d, "magma", 40, 28, 11,
        [](Canvas& f, int i, int n) {
            // Assuming oncePhase runs t from 0 to 1 over the frames, the height h rises from 6 px
            // to 6 + 14 = 20 px at t = 0.5 and falls back to 6 px, so the splash swells once and
            // subsides.
            float t = oncePhase(i, n);
            float h = 6 + 14 * std::sin(t * kPi);
            // The ellipse's lower edge lands at (27 - h/2) + (h/2 + 1) = 28, the sheet's height,
            // so the pool always sits on the frame's foot whatever h is; the two smaller ellipses
            // are brighter cores stacked inside it.
            f.fillEllipse(20, 27 - h / 2, 19, h / 2 + 1, rgba(200, 60, 20));
            f.fillEllipse(20, 27 - h / 2, 14, h / 2 - 1, rgba(255, 130, 30));
            f.fillEllipse(20, 27 - h * 0.55f, 7, h * 0.3f, rgba(255, 220, 90));
            // The seed string includes the frame index, so each frame gets its own bubble scatter,
            // and the same seed always yields the same draws.
            Rng rng("magma" + std::to_string(i));
            for (int k = 0; k < 4; ++k) {
                // Both declarators are evaluated in order, y before x, so the draw order is fixed.
                // Bubbles sit 0 to 4 px above the pool's top (27 - h), at x from 4 to 36.
                const float y = 27 - h - rng.range(0, 4), x = 4 + rng.range(0, 32);
                f.fillCircle(x, y, 1.5f, rgba(255, 180, 60));
            }
        },
        rgba(90, 20, 10));
    writeSheet(
        root, d, "explosion", 112, 112, 14,
        [](Canvas& f, int i, int n) {
            float t = oncePhase(i, n);
            // The square root makes the fireball grow fast at first: r is 12 at t = 0, 33 at t =
            // 0.25 and 54 at t = 1.
            float r = 12 + 42 * std::sqrt(t);
            // Alpha stays high early and drops late: 255 at t = 0, 191 at t = 0.5 and 0 at t = 1.
            int a = static_cast<int>(255 * (1 - t * t));
            softBlob(f, 56, 60, r, rgba(255, 120, 30, a), 0.8f);
            softBlob(f, 56, 60, r * 0.7f, rgba(255, 220, 100, a), 1.0f);
            // Unlike the magma seed, this one has no frame index, so every frame draws the same 12
            // angles and distance factors in the same order. Each debris piece therefore keeps its
            // direction and moves outward as r grows.
            Rng rng("explosion");
            for (int k = 0; k < 12; ++k) {
                float ang = rng.range(0, 2 * kPi), dist = r * rng.range(0.6f, 1.1f);
                // Debris radius shrinks from 5 px at t = 0 to 1 px at t = 1, while alpha follows
                // the fireball's fade.
                f.fillCircle(
                    56 + std::cos(ang) * dist, 60 + std::sin(ang) * dist, 4 * (1 - t) + 1, rgba(90, 80, 80, a));
            }
        },
        0);
    // Each file attribute repeats a sheet name and frame count passed to writeSheet above, so
    // changing a name or count means editing this list too.
    writeFile(root, "assets/Effects/assets.xml",
        "<metatexture name=\"effects\">\n"
        "<sprite name=\"magma\" file=\"magma_11.png\" offset=\"middle bottom\"/>\n"
        "<sprite name=\"explosion\" file=\"explosion_14.png\"/>\n"
        "</metatexture>\n");
}

// A crescent swept from angle a0 to a1 (degrees, 0 = front, clockwise) around
// the doll's chest, fading toward its tail.
void slash(Canvas& f, float cx, float cy, float r, float a0, float a1, float width, Rgba col)
{
    // Stamps 24 circles along the arc; u runs from 0 on the first step to exactly 1 on the last
    // because the divisor is steps - 1.
    int steps = 24;
    for (int k = 0; k < steps; ++k) {
        float u = static_cast<float>(k) / (steps - 1);
        // The sweep angle is interpolated in degrees and converted to radians. With y growing
        // downward, positive angles turn clockwise on screen.
        float a = (a0 + (a1 - a0) * u) * kPi / 180;
        // sin(u * pi) is 0 at both ends, so the stroke is 1 px wide at its tips and width + 1 px
        // at the middle.
        float w = width * std::sin(u * kPi) + 1;
        // The alpha ramps from 30% of the colour's alpha at a0 to the full alpha at a1.
        f.fillCircle(cx + std::cos(a) * r, cy + std::sin(a) * r, w / 2,
            withAlpha(col, static_cast<int>(alpha(col) * (0.3f + 0.7f * u))));
    }
}

void makeSwordEffects(const std::string& root)
{
    const std::string d = "assets/Effects/Sword";
    // Every slash except the double slice's second arc uses this colour, partly transparent.
    const Rgba steel = rgba(220, 240, 255, 220);
    // 96 x 72 frames, feet at the bottom centre; slashes sweep in front (right).
    writeSheet(
        root, d, "swordSliceEffect", 96, 72, 2,
        [&](Canvas& f, int i, int) { slash(f, 52, 44, 26, -80 + 40 * i, 40 + 30 * i, 7 - 2 * i, steel); }, 0);
    // This sheet sweeps the other way, from below to above: frame 0 runs 70 to -60 degrees, frame
    // 1 40 to -90. As in the sheet above, the width drops from 7 to 5.
    writeSheet(
        root, d, "swordFxSliceDU", 96, 72, 2,
        [&](Canvas& f, int i, int) { slash(f, 52, 44, 26, 70 - 30 * i, -60 - 30 * i, 7 - 2 * i, steel); }, 0);
    // Two arcs of different radii cross in opposite directions and both advance 20 degrees per
    // frame.
    writeSheet(
        root, d, "swordDoubleSliceEffect", 96, 72, 3,
        [&](Canvas& f, int i, int) {
            // The outer arc grows from -70..40 degrees in frame 0 to -30..80 in frame 2.
            slash(f, 52, 44, 24, -70 + 20 * i, 40 + 20 * i, 6, steel);
            slash(f, 52, 44, 30, 60 - 20 * i, -50 - 20 * i, 5, rgba(255, 230, 170, 200));
        },
        0);
    writeSheet(
        root, d, "swordDiveEffect", 96, 72, 7,
        [&](Canvas& f, int i, int n) {
            // t drives both parts of the dive: the streaks shorten from the top and fade as the
            // ground flash widens.
            float t = oncePhase(i, n);
            // Five 2 px streaks at x = 40, 44, ... 56 run down to y = 70, near the frame's 72 px
            // foot, and their alpha falls from 200 to 0.
            for (int k = 0; k < 5; ++k)
                f.line(40 + k * 4.0f, 10 + 20 * t, 40 + k * 4.0f, 70, 2,
                    rgba(220, 240, 255, static_cast<int>(200 * (1 - t))));
            // The flash radius goes from 8 to 48 px, so at the end it spans the whole 96 px frame
            // width.
            float r = 8 + 40 * t;
            f.fillEllipse(48, 70, r, 3 + 2 * t, rgba(255, 240, 200, static_cast<int>(220 * (1 - t))));
        },
        0);
    writeSheet(
        root, d, "swordThrustEffect", 48, 12, 1,
        [&](Canvas& f, int, int) {
            // The blade is built one pixel column at a time so its height and alpha can grow
            // toward the right.
            for (int x = 0; x < 48; ++x) {
                float u = x / 47.0f;
                // At x = 0 the column is one pixel at row 6; at x = 47 it covers rows 2 to 10.
                // Both stay centred on row 6 to match the "left middle" offset in the XML.
                f.fillRect(x, static_cast<int>(6 - 4 * u), 1, static_cast<int>(1 + 8 * u),
                    rgba(220, 240, 255, static_cast<int>(60 + 180 * u)));
            }
            // A white triangular tip fills the last 8 columns and reaches rows 1 to 11.
            f.fillPoly({{40, 1}, {48, 6}, {40, 11}}, rgba(255, 255, 255, 230));
        },
        0);
    writeFile(root, "assets/Effects/Sword/assets.xml",
        "<metatexture name=\"sword_effects\">\n"
        "<sprite name=\"swordSliceEffect\" file=\"swordSliceEffect_2.png\" offset=\"middle bottom\"/>\n"
        "<sprite name=\"swordFxSliceDU\" file=\"swordFxSliceDU_2.png\" offset=\"middle bottom\"/>\n"
        "<sprite name=\"swordDoubleSliceEffect\" file=\"swordDoubleSliceEffect_3.png\" offset=\"middle bottom\"/>\n"
        "<sprite name=\"swordDiveEffect\" file=\"swordDiveEffect_7.png\" offset=\"middle bottom\"/>\n"
        "<sprite name=\"swordThrustEffect\" file=\"swordThrustEffect_1.png\" offset=\"left middle\"/>\n"
        "</metatexture>\n");
}

void makePlayerHead(const std::string& root)
{
    const std::string d = "assets/Player";
    const Rgba skin = rgba(240, 200, 165), hair = rgba(120, 70, 40);
    // Head parts share one 20 x 20 cell centred on the head point; the face looks right.
    writeSheet(
        root, d, "head", 20, 20, 1,
        [&](Canvas& f, int, int) {
            // The head ellipse is centred on the cell's centre (10, 10), which the XML's "center"
            // offset uses as the head point.
            f.fillEllipse(10, 10, 7, 7.5f, skin);
            // The ear is on the left (x = 4) because the face looks right. It is a slightly darker
            // shade of the skin.
            f.fillEllipse(4, 10, 2, 2.5f, shade(skin, 0.9f));
        },
        rgba(60, 35, 30), true);
    writeSheet(
        root, d, "mouth1", 20, 20, 1, [](Canvas& f, int, int) { f.fillRect(13, 13, 3, 1, rgba(150, 60, 60)); }, 0,
        true);
    writeSheet(
        root, d, "eyes1", 20, 20, 1,
        [](Canvas& f, int, int) {
            // Each eye is a 2 x 3 white block with a 1 x 2 iris in its right column, so the gaze
            // points right. The second eye is 3 px further right.
            f.fillRect(12, 8, 2, 3, rgba(255, 255, 255));
            f.fillRect(13, 9, 1, 2, rgba(40, 60, 120));
            f.fillRect(15, 8, 2, 3, rgba(255, 255, 255));
            f.fillRect(16, 9, 1, 2, rgba(40, 60, 120));
        },
        0, true);
    // Frames 0-6: hair trimmed to sit under headgear of growing size; 7: full hair.
    writeSheet(
        root, d, "hair", 20, 20, 8,
        [&](Canvas& f, int i, int) {
            // Fullness grows by 0.1 per frame, from 0.3 in frame 0 to 1.0 in frame 7.
            float fullness = 0.3f + 0.1f * i;
            // Cap of hair above the eyes (row 8) and a fall of hair at the back.
            f.fillEllipse(9.5f, 4.5f, 7.5f, 2.5f + 2 * fullness, hair);
            // The back fall is 3 + 7 * fullness rows high, truncated: 5 rows in frame 0 and 10 in
            // frame 7.
            f.fillRect(2, 4, 4, static_cast<int>(3 + 7 * fullness), hair);
            // Only the full-hair frame gets the fringe over the forehead and a lighter highlight.
            if (i == 7) {
                f.fillPoly({{10, 2}, {17.5f, 4}, {17, 7}, {12, 6}}, hair);
                f.fillEllipse(7, 2.5f, 4, 1.5f, shade(hair, 1.25f));
            }
        },
        rgba(50, 28, 16));
    // Death: the body kneels, falls and leaves a rising soul.
    writeSheet(
        root, d, "death", 40, 48, 11,
        [&](Canvas& f, int i, int n) {
            float t = oncePhase(i, n);
            // The body is painted on its own canvas each frame so it can be rotated and faded as
            // one piece before being drawn into the frame.
            Canvas body(40, 48);
            body.fillRect(16, 30, 8, 17, rgba(90, 100, 130));
            body.fillRect(15, 16, 10, 15, rgba(150, 150, 165));
            body.fillCircle(20, 10, 6, skin);
            body.fillEllipse(19, 6, 6, 3, hair);
            // The tilt reaches 90 degrees at t = 1 / 1.6 = 0.625 and then stays there.
            float a = 90 * std::min(1.0f, t * 1.6f);
            // (20, 47) is the bottom centre of the body canvas, where the legs end. The last
            // argument is 1 until t = 0.7 and then falls linearly to 0 at t = 1.
            f.draw(transformed(body, -a, 20, 47, 1, 1, 0, 0, t < 0.7f ? 1 : (1 - t) / 0.3f), 0, 0);
            // After t = 0.3 the soul rises from y = 40 to y = 4 at t = 1.
            if (t > 0.3f) {
                float y = 40 - 36 * (t - 0.3f) / 0.7f;
                softBlob(f, 20, y, 7, rgba(170, 215, 255, 200));
                f.fillCircle(20, y, 2.5f, rgba(240, 250, 255));
            }
        },
        0);
    // The four head parts use "center" because they share the head-point cell, while the death
    // sheet stands on its feet.
    writeFile(root, "assets/Player/assets.xml",
        "<metatexture name=\"playerHead\">\n"
        "<sprite name=\"head\" file=\"head.png\" offset=\"center\"/>\n"
        "<sprite name=\"mouth1\" file=\"mouth1.png\" offset=\"center\"/>\n"
        "<sprite name=\"eyes1\" file=\"eyes1.png\" offset=\"center\"/>\n"
        "<sprite name=\"hair\" file=\"hair_8.png\" offset=\"center\"/>\n"
        "<sprite name=\"death\" file=\"death_11.png\" offset=\"middle bottom\"/>\n"
        "</metatexture>\n");
}

void makeTrees(const std::string& root)
{
    const std::string d = "assets/Trees/plain";
    const Rgba bark = rgba(120, 82, 50), barkDark = rgba(86, 58, 36);
    // Root and trunk share the same 8 px bark band at x = 4..11, so they line up when stacked. In
    // frame 1 of the root, the right spur starts 2 px lower and the dark streak moves down 1 px.
    writeSheet(
        root, d, "root", 16, 16, 2,
        [&](Canvas& f, int i, int) {
            f.fillRect(4, 0, 8, 16, bark);
            f.fillPoly({{4, 8}, {0, 16}, {5, 16}}, bark);
            f.fillPoly({{12, 8 + 2.0f * i}, {16, 16}, {11, 16}}, bark);
            f.fillRect(6, 2, 1, 10, barkDark);
            f.fillRect(9, 5 + i, 1, 8, barkDark);
        },
        rgba(50, 32, 20));
    writeSheet(
        root, d, "trunk", 16, 16, 3,
        [&](Canvas& f, int i, int) {
            f.fillRect(4, 0, 8, 16, bark);
            f.fillRect(6, 0, 1, 16, barkDark);
            // The second groove starts at rows 0, 3 and 6 in the three frames, and only frame 2
            // gets a knot.
            f.fillRect(9, 3 * i, 1, 7, barkDark);
            if (i == 2)
                f.fillCircle(8, 9, 1.5f, barkDark);
        },
        rgba(50, 32, 20));
    writeSheet(
        root, d, "crown", 64, 56, 3,
        [](Canvas& f, int i, int) {
            // Each of the three frames has its own leaf tint and its own seed, so the crowns
            // differ in colour and shape.
            const Rgba leaf[3] = {rgba(60, 140, 60), rgba(80, 150, 50), rgba(50, 125, 75)};
            Rng rng("crown" + std::to_string(i));
            // A darker ellipse behind the clusters fills the gaps between the random leaf circles.
            f.fillEllipse(32, 30, 28, 24, shade(leaf[i], 0.8f));
            for (int k = 0; k < 9; ++k) {
                // The declarators draw r, then y, then x in order. Reordering them changes every
                // crown.
                const float r = rng.range(7, 11), y = 12 + rng.range(0, 30), x = 12 + rng.range(0, 40);
                f.fillCircle(x, y, r, leaf[i]);
            }
            // These draws continue from the same generator after the clusters, so changing the
            // cluster count moves every highlight too.
            for (int k = 0; k < 14; ++k) {
                const float y = 10 + rng.range(0, 26), x = 12 + rng.range(0, 40);
                f.fillCircle(x, y, 2.5f, shade(leaf[i], 1.3f));
            }
            // The trunk stub matches the trunk's 8 px width and reaches the frame's bottom row
            // (rows 46 to 55).
            f.fillRect(28, 46, 8, 10, rgba(120, 82, 50));
        },
        rgba(25, 60, 30));
    // Instead of one sprite line per sheet, this list names the plain folder once with a shared
    // "middle bottom" offset.
    writeFile(root, "assets/Trees/assets.xml",
        "<metatexture name=\"tree_plain\">\n"
        "<folder path=\"plain\" offset=\"middle bottom\"/>\n"
        "</metatexture>\n");
}

} // namespace

// The four builders write to distinct directories and XML files.
void makeOtherSheets(const std::string& root)
{
    makeEffects(root);
    makeSwordEffects(root);
    makePlayerHead(root);
    makeTrees(root);
}

} // namespace assetgen
