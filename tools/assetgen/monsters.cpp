// Monster atlases: one folder per monster class under assets/Monsters with its
// animation sheets (frame counts as the monster code steps through them), and
// the palettes of the colour-swapped classes (bat, batfrog, slime).
#include "canvas.h"
#include "paint.h"
#include "sheets.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace assetgen {

namespace {

// Every monster sheet goes below this folder under the output root, one subfolder per class.
// writeMonsterList names the same subfolders.
const std::string kDir = "assets/Monsters/";

// Pose and spike angles are kept in degrees; this converts them for sin and cos.
float rad(float deg) { return deg * kPi / 180.0f; }

// ---- palette-indexed drawing ----------------------------------------------
// Paletted sprites keep the palette index in the red byte. Indices 0-199 are
// the body ramp (dark to light), 200-219 the outline, 220-239 eye white,
// 240-255 the mouth.
Rgba idx(int i, int a = 255) { return rgba(i, 0, 0, a); }
// Index 205 lies in the outline range. It is passed as the last writeSheet argument for the
// paletted bat, batfrog and slime sheets.
const Rgba kIdxRim = idx(205);

// One palette row: body ramp from the dark to the light colour, then fixed parts.
void paletteRow(Canvas& c, int row, Rgba dark, Rgba light)
{
    // Column i of the row holds the colour for palette index i, so a pixel's red byte picks its
    // column. Index 100, for example, mixes dark and light at 100/199, about halfway.
    for (int i = 0; i < 256; ++i) {
        Rgba col;
        if (i < 200)
            col = mix(dark, light, i / 199.0f);
        else if (i < 220)
            col = shade(dark, 0.35f);
        else if (i < 240)
            col = rgba(245, 245, 240);
        else
            col = rgba(120, 20, 30);
        c.put(i, row, col);
    }
}

// ---- humanoids ------------------------------------------------------------

enum class Kind { Zombi, Skeleton, Yeti, Golem, Butcher };

// Arm and leg angles are measured from hanging straight down, and positive values move toward the
// front. In humanoid, sin of the angle gives the x offset and cos gives the y offset.
struct Pose {
    float step = 0;     // walk phase, radians
    float swing = 0;    // leg swing 0..1
    float armF = 20;    // front arm, degrees from hanging down toward the front
    float armB = -10;   // back arm
    float lean = 0;     // torso lean forward, degrees
    float crouch = 0;   // 0..0.4 of leg length
    float bob = 0;      // vertical offset, px (negative up)
    bool mouth = false; // mouth open
    bool tuck = false;  // legs tucked (in the air)
};

// Lengths and widths are in pixels. kind switches on the class-specific details that humanoid
// draws on top of the shared figure.
struct Body {
    Kind kind;
    float legLen, torsoLen, torsoW, headR, armLen, limbW;
    Rgba skin, top, legs;
};

// Mouth position of a humanoid in frame coordinates (for overlays).
Pt headPoint(const Body& b, const Pose& p, float cx, float base)
{
    // Uses the same hip formula as humanoid so that the returned point follows the drawn head
    // through crouch and bob.
    float hipY = base - b.legLen * (1 - p.crouch) + p.bob;
    float l = rad(p.lean);
    float sx = cx + std::sin(l) * b.torsoLen, sy = hipY - std::cos(l) * b.torsoLen;
    // Returns the head centre as humanoid places it. For the zombi body at base 56 with no lean,
    // the hip is at 36 and the torso top at 19, so y is 19 - 5.4 = 13.6 and x stays at cx.
    return {sx + std::sin(l) * b.headR * 0.9f, sy - b.headR * 0.9f};
}

// Draws in painter's order: back arm, back leg, front leg, torso with per-kind extras, head, and
// finally the front arm so that it overlaps the body. The hip sits at cx and the feet stand on
// base.
void humanoid(Canvas& c, const Body& b, const Pose& p, float cx, float base)
{
    float hipY = base - b.legLen * (1 - p.crouch) + p.bob;
    float l = rad(p.lean);
    // The shoulder sits at 85% of the torso length and the torso top at 100%. Both tilt with lean
    // through sin and cos.
    float shX = cx + std::sin(l) * b.torsoLen * 0.85f, shY = hipY - std::cos(l) * b.torsoLen * 0.85f;
    float topX = cx + std::sin(l) * b.torsoLen, topY = hipY - std::cos(l) * b.torsoLen;
    // The far-side limbs use darkened copies of the colours so they read as lying behind the body.
    Rgba legsBack = shade(b.legs, 0.7f), skinBack = shade(b.skin, 0.75f);
    auto leg = [&](float a, Rgba col) {
        // The hip drops by the full crouch fraction of the leg length, but the drawn leg shrinks
        // by only 30% of that. The foot clamp below keeps the shortened leg from going below the
        // ground.
        float len = b.legLen * (1 - p.crouch * 0.3f);
        // A tucked leg swings its thigh 50 degrees forward and its shin 30 degrees back from the
        // swing angle, which folds the leg.
        float kneeA = p.tuck ? a + 50 : a;
        float kx = cx + std::sin(rad(kneeA)) * len * 0.5f, ky = hipY + std::cos(rad(kneeA)) * len * 0.5f;
        // Crouching also turns the shin backward, by 24 degrees at the largest crouch of 0.4.
        float fa = p.tuck ? a - 30 : a - std::max(0.0f, p.crouch * 60);
        float fx = kx + std::sin(rad(fa)) * len * 0.5f, fy = ky + std::cos(rad(fa)) * len * 0.5f;
        // Feet never go below base - 1, so swinging or crouched legs stay inside the frame's
        // bottom row.
        fy = std::min(fy, base - 1);
        c.line(cx, hipY, kx, ky, b.limbW, col);
        c.line(kx, ky, fx, fy, b.limbW * 0.9f, col);
        c.fillRect(static_cast<int>(fx - b.limbW * 0.4f), static_cast<int>(fy - 1), static_cast<int>(b.limbW + 2), 2,
            shade(col, 0.6f));
    };
    auto arm = [&](float a, Rgba col, Rgba sleeve) {
        float ex = shX + std::sin(rad(a)) * b.armLen * 0.5f, ey = shY + std::cos(rad(a)) * b.armLen * 0.5f;
        // The forearm always points 15 degrees further forward than the upper arm, which gives a
        // fixed elbow bend.
        float ha = a + 15;
        float hx = ex + std::sin(rad(ha)) * b.armLen * 0.5f, hy = ey + std::cos(rad(ha)) * b.armLen * 0.5f;
        c.line(shX, shY, ex, ey, b.limbW * 0.9f, sleeve);
        c.line(ex, ey, hx, hy, b.limbW * 0.8f, col);
        c.fillCircle(hx, hy, b.limbW * 0.6f, col);
        // The front-arm call passes b.skin as the colour and the back-arm call passes skinBack, so
        // for the butcher this test selects the front hand.
        if (b.kind == Kind::Butcher && col == b.skin) {
            // Cleaver in the front hand.
            c.line(hx, hy, hx + std::sin(rad(ha + 90)) * 4, hy + std::cos(rad(ha + 90)) * 4, 2, rgba(90, 60, 40));
            // The blade starts 4 pixels from the hand, at right angles to the forearm. It is a
            // parallelogram 8 pixels along that direction and 6 along the forearm.
            float bx = hx + std::sin(rad(ha + 90)) * 4, by = hy + std::cos(rad(ha + 90)) * 4;
            c.fillPoly({{bx, by}, {bx + std::sin(rad(ha + 90)) * 8, by + std::cos(rad(ha + 90)) * 8},
                           {bx + std::sin(rad(ha + 90)) * 8 + std::sin(rad(ha)) * 6,
                               by + std::cos(rad(ha + 90)) * 8 + std::cos(rad(ha)) * 6},
                           {bx + std::sin(rad(ha)) * 6, by + std::cos(rad(ha)) * 6}},
                rgba(200, 205, 215));
        }
    };
    // The leg swing reaches 30 degrees at swing 1. Each arm follows the sign of the leg drawn on
    // its own side, at 60% of the amplitude.
    float s = std::sin(p.step) * p.swing * 30;
    arm(p.armB - s * 0.6f, skinBack, shade(b.top, 0.7f));
    leg(-s, legsBack);
    leg(s, b.legs);
    // Torso.
    if (b.kind == Kind::Skeleton) {
        // The skeleton's torso is a spine line with four ribs at 35%, 50%, 65% and 80% of its
        // length, plus a pelvis ellipse at the hip.
        c.line(cx, hipY, topX, topY, 2, b.skin);
        for (int r = 0; r < 4; ++r) {
            float t = 0.35f + r * 0.15f;
            float rx = cx + (topX - cx) * t, ry = hipY + (topY - hipY) * t;
            c.line(rx - b.torsoW * 0.45f, ry, rx + b.torsoW * 0.45f, ry + 1, 1.5f, b.skin);
        }
        c.fillEllipse(cx, hipY, b.torsoW * 0.45f, 2, b.skin);
    } else {
        // The torso is a quadrilateral of full width at the hip and again at the torso top, so
        // leaning shears it rather than rotating it.
        std::vector<Pt> torso = {{cx - b.torsoW / 2, hipY + 1}, {cx + b.torsoW / 2, hipY + 1},
            {topX + b.torsoW / 2, topY}, {topX - b.torsoW / 2, topY}};
        c.fillPoly(torso, b.top);
        if (b.kind == Kind::Zombi) {
            // Torn shirt hem and a bare patch.
            for (int k = 0; k < 3; ++k)
                c.fillPoly({{cx - b.torsoW / 2 + k * 4.0f, hipY + 1}, {cx - b.torsoW / 2 + k * 4.0f + 4, hipY + 1},
                               {cx - b.torsoW / 2 + k * 4.0f + 2, hipY - 3}},
                    b.skin);
            c.fillCircle(cx + 2, (hipY + topY) / 2, 2, b.skin);
        }
        // The comma operator chains the apron and its two stains under this single if.
        if (b.kind == Kind::Butcher)
            c.fillPoly({{cx - b.torsoW / 2 + 2, hipY + 4}, {cx + b.torsoW / 2 - 1, hipY + 4},
                           {topX + b.torsoW / 2 - 2, topY + 5}, {topX - b.torsoW / 2 + 3, topY + 5}},
                rgba(235, 232, 225)),
                c.fillCircle(cx + 1, hipY - 5, 2, rgba(170, 30, 30)),
                c.fillCircle(cx - 3, hipY - 1, 1.5f, rgba(170, 30, 30));
        // Draws four two-segment zigzags at 20% to 80% of the torso length, each starting 0.3
        // torso widths left of the spine.
        if (b.kind == Kind::Golem)
            for (int k = 0; k < 4; ++k) {
                float t = 0.2f + k * 0.2f;
                float x0 = cx + (topX - cx) * t - b.torsoW * 0.3f, y0 = hipY + (topY - hipY) * t;
                c.line(x0, y0, x0 + b.torsoW * 0.25f, y0 - 3, 1.5f, rgba(255, 130, 30));
                c.line(x0 + b.torsoW * 0.25f, y0 - 3, x0 + b.torsoW * 0.55f, y0 + 1, 1.5f, rgba(255, 190, 60));
            }
        // Places a lighter ellipse at the torso midpoint, shifted 2 pixels right and down.
        if (b.kind == Kind::Yeti)
            c.fillEllipse(
                (cx + topX) / 2 + 2, (hipY + topY) / 2 + 2, b.torsoW * 0.28f, b.torsoLen * 0.3f, rgba(200, 215, 235));
    }
    // Head.
    float hx = topX + std::sin(l) * b.headR * 0.9f, hy = topY - b.headR * 0.9f;
    // The yeti's head uses a fixed pale colour instead of b.skin, and its face is the bluish
    // ellipse drawn toward the front.
    Rgba headCol = b.kind == Kind::Yeti ? rgba(235, 240, 250) : b.skin;
    c.fillCircle(hx, hy, b.headR, headCol);
    if (b.kind == Kind::Yeti) {
        c.fillEllipse(hx + b.headR * 0.45f, hy + 1, b.headR * 0.55f, b.headR * 0.6f, rgba(110, 140, 190));
        c.fillRect(static_cast<int>(hx + b.headR * 0.5f), static_cast<int>(hy - 2), 2, 2, rgba(20, 20, 40));
        if (p.mouth)
            c.fillRect(static_cast<int>(hx + b.headR * 0.3f), static_cast<int>(hy + 3), 4, 3, rgba(90, 20, 30));
    } else if (b.kind == Kind::Skeleton) {
        // Draws two 3x3 sockets on either side of the head centre and a jaw strip along the head's
        // bottom, broken by three dark tooth gaps.
        c.fillRect(static_cast<int>(hx + 1), static_cast<int>(hy - 2), 3, 3, rgba(20, 15, 25));
        c.fillRect(static_cast<int>(hx - 4), static_cast<int>(hy - 2), 3, 3, rgba(20, 15, 25));
        c.fillRect(static_cast<int>(hx - 1), static_cast<int>(hy + b.headR - 2), 6, 3, b.skin);
        for (int k = 0; k < 3; ++k)
            c.put(static_cast<int>(hx + k * 2), static_cast<int>(hy + b.headR - 1), rgba(40, 35, 40));
    } else {
        // The zombi and the golem get their own eye colours and every other kind gets a dark one.
        // Only the golem draws a second eye.
        Rgba eye = b.kind == Kind::Zombi ? rgba(230, 40, 30)
            : b.kind == Kind::Golem      ? rgba(255, 200, 40)
                                         : rgba(30, 30, 40);
        c.fillRect(static_cast<int>(hx + b.headR * 0.3f), static_cast<int>(hy - 2), 2, 2, eye);
        if (b.kind == Kind::Golem)
            c.fillRect(static_cast<int>(hx - b.headR * 0.3f), static_cast<int>(hy - 2), 2, 2, eye);
        if (p.mouth)
            c.fillEllipse(hx + b.headR * 0.55f, hy + 3, 2, 2, rgba(60, 10, 10));
        if (b.kind == Kind::Zombi)
            c.fillRect(static_cast<int>(hx - b.headR), static_cast<int>(hy - b.headR), static_cast<int>(b.headR), 2,
                rgba(60, 50, 40));
        if (b.kind == Kind::Butcher)
            c.fillRect(static_cast<int>(hx - b.headR), static_cast<int>(hy - b.headR - 1),
                static_cast<int>(b.headR * 2), 3, rgba(240, 240, 240));
    }
    // The front arm is drawn last so that it lies over both the torso and the head.
    arm(p.armF + s * 0.6f, b.skin, b.top);
}

// Frame helpers over any figure drawer: rise out of the ground, fall over, fade.
using Figure = std::function<void(Canvas&)>;

// Draws the figure sunk into the ground by (1 - t) * (base + 2) pixels, so at t 0 it is entirely
// hidden and at t 1 it stands unshifted. Only rows above base are drawn. For example, t 0.5 with
// base 56 drops the figure by 29 pixels.
void risingFrame(Canvas& f, const Figure& fig, float t, float base, Rgba dirt)
{
    Canvas tmp(f.width(), f.height());
    fig(tmp);
    float drop = (1 - t) * (base + 2);
    for (int y = 0; y < f.height(); ++y)
        for (int x = 0; x < f.width(); ++x) {
            // Source row for output row y, which shifts the figure down by drop.
            int sy = y - static_cast<int>(drop);
            if (y < base)
                f.blend(x, y, tmp.get(x, sy));
        }
    // Clods thrown up while it climbs out.
    Rng rng(static_cast<std::uint64_t>(t * 1000) + 7);
    for (int k = 0; k < 6; ++k) {
        // Early on the clods fly up to 8 pixels above base - 2, and they settle onto base - 2 as t
        // reaches 1.
        const int y = static_cast<int>(base - 2 - rng.range(0, 8) * (1 - t));
        const int x = static_cast<int>(f.width() / 2 + rng.range(-12, 12));
        f.fillRect(x, y, 2, 2, dirt);
    }
}

void fallingFrame(Canvas& f, const Figure& fig, float t, float cx, float base, float toward = 1)
{
    Canvas tmp(f.width(), f.height());
    fig(tmp);
    // Opacity stays full for the first 60% of the fall and then falls linearly to 0 at t 1, so t
    // 0.8 gives 0.5.
    float fade = t < 0.6f ? 1 : 1 - (t - 0.6f) / 0.4f;
    // The figure pivots about its foot point (cx, base - 1), reaching 90 degrees at t 2/3 and
    // holding there. The sign of toward picks the side it topples to, and the fade is passed as
    // transformed's last argument.
    f.draw(transformed(tmp, 90 * std::min(1.0f, t * 1.5f) * toward, cx, base - 1, 1, 1, 0, 0, fade), 0, 0);
}

// Humanoid animations.
struct HumanoidSet {
    std::string folder;
    Body body;
    int w, h;
};

// One stride per phase cycle. The body rises by up to 1.5 pixels twice per stride, because |sin|
// peaks twice.
Pose walkPose(float ph, float armF = 20)
{
    Pose p;
    p.step = ph * 2 * kPi;
    p.swing = 1;
    p.armF = armF;
    p.bob = -std::fabs(std::sin(p.step)) * 1.5f;
    return p;
}

// Writes one humanoid animation of n frames at s.w by s.h, with the feet on the bottom edge and
// the hip centred. The pose callback maps (frame, count) to a Pose, and mode selects plain
// drawing, "rise" or "fall".
void humanoidSheet(const std::string& root, const HumanoidSet& s, const std::string& anim, int n,
    const std::function<Pose(int, int)>& pose, const std::string& mode = "")
{
    writeSheet(root, kDir + s.folder, anim, s.w, s.h, n, [&](Canvas& f, int i, int cnt) {
        float cx = s.w / 2.0f, base = static_cast<float>(s.h);
        Figure fig = [&](Canvas& c) { humanoid(c, s.body, pose(i, cnt), cx, base); };
        if (mode == "rise")
            risingFrame(f, fig, oncePhase(i, cnt), base, rgba(100, 80, 60));
        else if (mode == "fall")
            fallingFrame(f, fig, oncePhase(i, cnt), cx, base, -1);
        else
            fig(f);
    });
}

Pose idlePose(int i, int n, float armF = 20)
{
    Pose p;
    p.armF = armF;
    // The body sits 1 pixel higher during the half of the loop where the sine is positive, and
    // stays level in the other half.
    p.bob = std::sin(loopPhase(i, n) * 2 * kPi) > 0 ? -1.0f : 0.0f;
    return p;
}

// Over the once-played phase t, lean and the open mouth peak at t 0.5. The arm rises from -40 to
// 110 degrees by t 0.4, holds, and drops 50 degrees over the last quarter. At t 0.2, for example,
// armF is 35, k is 0.4 and the mouth is shut.
Pose strikePose(int i, int n, float lean = 10)
{
    float t = oncePhase(i, n);
    Pose p;
    float k = t < 0.5f ? t / 0.5f : 1 - (t - 0.5f) / 0.5f;
    p.armF = -40 + 150 * (t < 0.4f ? t / 0.4f : 1.0f) - (t > 0.75f ? (t - 0.75f) * 200 : 0);
    p.lean = lean * k;
    p.mouth = k > 0.5f;
    return p;
}

void makeZombi(const std::string& root)
{
    // Legs 20, torso 17 long and 12 wide, head radius 6, arms 17 and limbs 4 pixels, in a 48x56
    // frame.
    HumanoidSet z{
        "zombi", {Kind::Zombi, 20, 17, 12, 6, 17, 4, rgba(118, 168, 96), rgba(70, 92, 146), rgba(92, 72, 52)}, 48, 56};
    humanoidSheet(root, z, "idle", 4, [](int i, int n) { return idlePose(i, n, 75); });
    humanoidSheet(root, z, "move", 6, [](int i, int n) {
        Pose p = walkPose(loopPhase(i, n), 80);
        p.swing = 0.6f;
        p.lean = 8;
        return p;
    });
    // Spawn keeps a single arms-raised pose at 150 degrees and lets risingFrame lift it out of the
    // ground over 27 frames.
    humanoidSheet(
        root, z, "spawn", 27, [](int, int) { return idlePose(0, 1, 150); }, "rise");
    humanoidSheet(root, z, "attack", 8, [](int i, int n) { return strikePose(i, n, 15); });
    humanoidSheet(root, z, "vomit", 25, [](int i, int n) {
        float t = oncePhase(i, n);
        Pose p;
        p.armF = 30;
        p.lean = 25 * std::sin(std::min(1.0f, t * 1.3f) * kPi);
        p.mouth = t > 0.2f && t < 0.85f;
        return p;
    });
    humanoidSheet(root, z, "jump_start", 3, [](int i, int) {
        Pose p;
        // Crouch grows by 0.12 per frame (0.12, 0.24, 0.36), which stays within the Pose range of
        // 0 to 0.4.
        p.crouch = 0.12f * (i + 1);
        p.armF = 60;
        return p;
    });
    humanoidSheet(root, z, "jumping", 2, [](int i, int) {
        Pose p;
        p.tuck = true;
        p.armF = 110 + 20 * i;
        p.armB = 100;
        return p;
    });
    // Death topples the standing figure with toward -1, the opposite side from toward 1.
    humanoidSheet(
        root, z, "die", 9, [](int, int) { return idlePose(0, 1, 40); }, "fall");
    // Green stream from the mouth, drawn over the vomit animation at the same origin.
    writeSheet(
        root, kDir + "zombi", "puke", 48, 56, 14,
        [&](Canvas& f, int i, int n) {
            Pose p;
            p.lean = 25;
            // Matches the vomit pose at its peak lean of 25 and the same frame origin (24, 56), so
            // the stream starts where that head is drawn.
            Pt m = headPoint(z.body, p, 24, 56);
            float t = oncePhase(i, n);
            for (int k = 0; k < 9; ++k) {
                // The stream extends from the mouth during the first half of the animation; u
                // covers its full 0 to 1 range only from t 0.5 onward.
                float u = k / 8.0f * std::min(1.0f, t * 2);
                // After t 0.6, drops are removed from the mouth end outward. At t 0.8 every drop
                // with u below 0.5 is skipped, so the stream detaches.
                if (t > 0.6f && u < (t - 0.6f) * 2.5f)
                    continue;
                // Drops follow a parabola, 20 pixels across and 26 down at u 1, while their radius
                // shrinks from 2.2 to 1.2.
                float x = m.x + 3 + u * 20, y = m.y + 2 + u * u * 26;
                f.fillCircle(x, y, 2.2f - u, k % 2 ? rgba(150, 200, 60) : rgba(110, 170, 40));
            }
        },
        rgba(50, 70, 20, 200));
}

void makeSkeleton(const std::string& root)
{
    // Uses the zombi's proportions with thinner 2.5-pixel limbs and bone colours.
    HumanoidSet s{"skeleton",
        {Kind::Skeleton, 20, 17, 12, 6, 17, 2.5f, rgba(232, 228, 208), rgba(232, 228, 208), rgba(220, 216, 196)}, 48,
        56};
    humanoidSheet(root, s, "idle", 4, [](int i, int n) { return idlePose(i, n, 10); });
    humanoidSheet(root, s, "move", 6, [](int i, int n) { return walkPose(loopPhase(i, n), 30); });
    humanoidSheet(
        root, s, "spawn", 15, [](int, int) { return idlePose(0, 1, 150); }, "rise");
    humanoidSheet(root, s, "attack", 8, [](int i, int n) { return strikePose(i, n, 12); });
    humanoidSheet(root, s, "jump_start", 3, [](int i, int) {
        Pose p;
        p.crouch = 0.12f * (i + 1);
        return p;
    });
    humanoidSheet(root, s, "jumping", 8, [](int i, int n) {
        Pose p;
        // Every frame except the last two keeps the legs tucked, and both arms lower by 8 degrees
        // per frame.
        p.tuck = i < n - 2;
        p.armF = 120 - i * 8;
        p.armB = 90 - i * 8;
        return p;
    });
    // Collapses into a heap of bones.
    writeSheet(root, kDir + "skeleton", "die", 48, 56, 20, [&](Canvas& f, int i, int n) {
        float t = oncePhase(i, n);
        // In the first half, the standing skeleton is squashed about its feet, reaching 1.3 times
        // the width and 0.3 times the height at t 0.5.
        if (t < 0.5f) {
            Figure fig = [&](Canvas& c) { humanoid(c, s.body, idlePose(0, 1, 10), 24, 56); };
            Canvas tmp(48, 56);
            fig(tmp);
            f.draw(transformed(tmp, 0, 24, 55, 1 + t * 0.6f, 1 - t * 1.4f, 0, 0, 1), 0, 0);
        } else {
            // A fixed string seed, reseeded every frame, puts each bone in the same place
            // throughout the second half, so only the alpha changes between frames.
            Rng rng("skeleton-bones");
            // Full opacity until t 0.8, then a linear fade to 0 at t 1.
            float a = t < 0.8f ? 1 : 1 - (t - 0.8f) / 0.2f;
            for (int k = 0; k < 7; ++k) {
                float x = 12 + rng.range(0, 24), y = 52 + rng.range(0, 3);
                float ang = rng.range(-0.5f, 0.5f);
                f.line(x - 4 * std::cos(ang), y - 4 * std::sin(ang), x + 4 * std::cos(ang), y + 4 * std::sin(ang), 2,
                    withAlpha(s.body.skin, static_cast<int>(255 * a)));
            }
            f.fillCircle(26, 50, 5, withAlpha(s.body.skin, static_cast<int>(255 * a)));
            f.fillRect(26, 48, 2, 2, rgba(20, 15, 25, static_cast<int>(255 * a)));
        }
    });
}

void makeYeti(const std::string& root)
{
    HumanoidSet y{"yeti",
        {Kind::Yeti, 18, 22, 26, 8, 22, 7, rgba(210, 222, 240), rgba(236, 240, 250), rgba(220, 228, 242)}, 64, 62};
    humanoidSheet(root, y, "idle", 4, [](int i, int n) { return idlePose(i, n, 5); });
    humanoidSheet(root, y, "walk", 6, [](int i, int n) {
        Pose p = walkPose(loopPhase(i, n), 15);
        p.lean = 8;
        return p;
    });
    humanoidSheet(root, y, "attack", 8, [](int i, int n) {
        Pose p = strikePose(i, n, 18);
        // The yeti swings both arms, with the back arm following 20 degrees behind the front one.
        p.armB = p.armF - 20;
        return p;
    });
    humanoidSheet(root, y, "jump_prepare", 3, [](int i, int) {
        Pose p;
        p.crouch = 0.12f * (i + 1);
        p.armF = p.armB = -30;
        return p;
    });
    humanoidSheet(root, y, "jump", 2, [](int i, int) {
        Pose p;
        p.tuck = true;
        p.armF = 150 + 10 * i;
        p.armB = 140;
        p.mouth = true;
        return p;
    });
    humanoidSheet(root, y, "jump_land", 3, [](int i, int) {
        Pose p;
        // Landing eases out of the crouch at 0.35, 0.25 and 0.15, while both arms come down from
        // 60 through 40 to 20 degrees.
        p.crouch = 0.35f - 0.1f * i;
        p.armF = p.armB = 60 - 20 * i;
        return p;
    });
    humanoidSheet(
        root, y, "die", 10, [](int, int) { return idlePose(0, 1, 20); }, "fall");
}

void makeGolem(const std::string& root)
{
    HumanoidSet g{
        "golem", {Kind::Golem, 22, 28, 30, 9, 26, 9, rgba(92, 76, 72), rgba(70, 58, 56), rgba(80, 66, 62)}, 80, 76};
    humanoidSheet(root, g, "idle", 4, [](int i, int n) { return idlePose(i, n, 10); });
    humanoidSheet(root, g, "move", 6, [](int i, int n) {
        Pose p = walkPose(loopPhase(i, n), 20);
        p.swing = 0.7f;
        return p;
    });
    humanoidSheet(
        root, g, "spawn", 16, [](int, int) { return idlePose(0, 1, 160); }, "rise");
    humanoidSheet(root, g, "attack", 16, [](int i, int n) { return strikePose(i, n, 15); });
    humanoidSheet(root, g, "attack_ground", 16, [](int i, int n) {
        float t = oncePhase(i, n);
        Pose p;
        // Both arms rise to 170 degrees by t 0.5 and then fall. The crouch of 0.25 between t 0.45
        // and 0.8, and the lean of 20 * (1 - t) after t 0.45, make the body follow through the
        // slam.
        float up = t < 0.5f ? t / 0.5f : 1 - (t - 0.5f) / 0.5f;
        p.armF = p.armB = 20 + 150 * up;
        p.crouch = t > 0.45f && t < 0.8f ? 0.25f : 0;
        p.lean = t > 0.45f ? 20 * (1 - t) : 0;
        return p;
    });
    // Shoot: the front arm points forward while a magma ball swells in the hand.
    writeSheet(root, kDir + "golem", "shoot", 80, 76, 20, [&](Canvas& f, int i, int n) {
        float t = oncePhase(i, n);
        Pose p;
        // The front arm reaches 90 degrees, pointing straight forward, at t 0.4 and holds there.
        p.armF = 90 * std::min(1.0f, t * 2.5f);
        p.mouth = t > 0.4f;
        humanoid(f, g.body, p, 40, 76);
        if (t > 0.2f && t < 0.5f) {
            // Drawn only between t 0.2 and 0.5, during which the radius grows from 2 to 8.
            float r = 2 + (t - 0.2f) * 20;
            Pt h = headPoint(g.body, p, 40, 76);
            // The ball is placed at a fixed offset of 22 pixels right and 14 down from the head
            // point, with a soft halo 3 pixels wider behind it.
            softBlob(f, h.x + 22, h.y + 14, r + 3, rgba(255, 150, 40, 200));
            f.fillCircle(h.x + 22, h.y + 14, r, rgba(255, 210, 90));
        }
    });
    // Crumbles: the body sinks and breaks into glowing rocks.
    writeSheet(root, kDir + "golem", "die", 80, 76, 24, [&](Canvas& f, int i, int n) {
        float t = oncePhase(i, n);
        Canvas tmp(80, 76);
        humanoid(tmp, g.body, idlePose(0, 1, 10), 40, 76);
        f.draw(
            transformed(tmp, 0, 40, 75, 1 + t * 0.3f, std::max(0.05f, 1 - t), 0, 0, t < 0.8f ? 1 : (1 - t) * 5), 0, 0);
        // A fixed seed gives each rock the same random numbers in every frame. Their spread grows
        // with t and their height shrinks with 1 - t, so by t 1 they all lie at y 73.
        Rng rng("golem-rocks");
        for (int k = 0; k < 10; ++k) {
            float x = 40 + rng.range(-22, 22) * t, y = 76 - rng.range(4, 50) * (1 - t) - 3;
            // Every third rock, counting from k 0, uses the crack colour.
            f.fillRect(static_cast<int>(x), static_cast<int>(y), 4, 4, k % 3 ? rgba(80, 66, 62) : rgba(255, 130, 30));
        }
    });
}

void makeButcher(const std::string& root)
{
    HumanoidSet b{"butcher",
        {Kind::Butcher, 19, 19, 18, 7, 17, 5, rgba(226, 170, 150), rgba(120, 60, 60), rgba(60, 50, 60)}, 52, 56};
    humanoidSheet(root, b, "idle", 4, [](int i, int n) { return idlePose(i, n, 30); });
    humanoidSheet(root, b, "move", 6, [](int i, int n) { return walkPose(loopPhase(i, n), 40); });
    humanoidSheet(root, b, "attack", 8, [](int i, int n) { return strikePose(i, n, 12); });
    humanoidSheet(
        root, b, "die", 8, [](int, int) { return idlePose(0, 1, 30); }, "fall");
}

// ---- slimes (paletted) -------------------------------------------------------

struct Blob {
    // sx and sy scale the 11x9 body radii, lift raises the body above the bottom row, and lean
    // shifts it sideways. bite runs from 0 to 1, and the three flags switch spikes, an open mouth
    // and closed eyes.
    float sx = 1, sy = 1, lift = 0;
    bool spikes = false, mouth = false, closed = false;
    float bite = 0, lean = 0;
};

void slimeBody(Canvas& f, const Blob& b)
{
    // The body rests on the bottom row minus lift, and is centred horizontally plus lean.
    float cx = f.width() / 2.0f + b.lean, base = f.height() - 1 - b.lift;
    float rx = 11 * b.sx, ry = 9 * b.sy;
    if (b.spikes)
        for (int k = 0; k < 5; ++k) {
            // Five spikes are fanned from -150 to -30 degrees. Because y grows downward, that is
            // across the upper half of the body.
            float a = rad(-150 + k * 30.0f);
            float x0 = cx + std::cos(a) * rx * 0.8f, y0 = base - ry + std::sin(a) * ry * 0.8f;
            f.fillPoly(
                {{x0 - 2, y0 + 2}, {cx + std::cos(a) * (rx + 6), base - ry + std::sin(a) * (ry + 6)}, {x0 + 2, y0 + 2}},
                idx(70));
        }
    // Every colour is a palette index in the red byte. The body layers index 120, a 165 highlight
    // and a 199 spot, and the two main ellipses use alpha 235.
    f.fillEllipse(cx, base - ry, rx, ry, idx(120, 235));
    f.fillEllipse(cx - rx * 0.15f, base - ry * 1.05f, rx * 0.75f, ry * 0.7f, idx(165, 235));
    f.fillEllipse(cx - rx * 0.4f, base - ry * 1.5f, 2.5f, 1.5f, idx(199));
    float ey = base - ry * 1.1f;
    // Closed eyes are single rows of an outline index. Open eyes are 3x3 blocks of the eye-white
    // index with an outline-index pupil in the middle of the right column.
    if (b.closed) {
        f.fillRect(static_cast<int>(cx + 1), static_cast<int>(ey), 3, 1, idx(205));
        f.fillRect(static_cast<int>(cx + 6), static_cast<int>(ey), 3, 1, idx(205));
    } else {
        f.fillRect(static_cast<int>(cx + 1), static_cast<int>(ey - 1), 3, 3, idx(230));
        f.fillRect(static_cast<int>(cx + 6), static_cast<int>(ey - 1), 3, 3, idx(230));
        f.put(static_cast<int>(cx + 3), static_cast<int>(ey), idx(205));
        f.put(static_cast<int>(cx + 8), static_cast<int>(ey), idx(205));
    }
    if (b.mouth || b.bite > 0) {
        // The mouth opening is 2.5 when the mouth flag is set, and otherwise 1 + 4 * bite, which
        // gives 5 at full bite.
        float open = b.mouth ? 2.5f : 1 + b.bite * 4;
        f.fillEllipse(cx + rx * 0.55f, base - ry * 0.55f, 3 + b.bite * 2, open, idx(245));
        // Once bite passes 0.3, three eye-white-index teeth are drawn along the top edge of the
        // mouth.
        if (b.bite > 0.3f)
            for (int k = 0; k < 3; ++k)
                f.put(
                    static_cast<int>(cx + rx * 0.4f + k * 2), static_cast<int>(base - ry * 0.55f - open + 1), idx(230));
    }
}

void makeSlime(const std::string& root)
{
    const std::string d = kDir + "slime";
    // Every slime sheet is 40x34. fn receives the once-played phase and the frame index.
    auto sheet = [&](const char* name, int n, const std::function<Blob(float, int)>& fn) {
        writeSheet(
            root, d, name, 40, 34, n, [&](Canvas& f, int i, int cnt) { slimeBody(f, fn(oncePhase(i, cnt), i)); },
            kIdxRim);
    };
    // Blob{a, b} sets only sx and sy. jump_start squashes the body to 1.3 times the width and 0.65
    // times the height at t 1.
    sheet("jump_start", 5, [](float t, int) { return Blob{1 + 0.3f * t, 1 - 0.35f * t}; });
    sheet("jumping", 9, [](float t, int i) {
        // Blob{0.85, 1.2, 6} sets sx, sy and lift. Frames 0-6 arc the lift from 2 up to 12 by
        // sine. Frames 7 and 8 replace the blob at lift 8, at 0.9 by 1.15 and then 1.0 by 1.05.
        Blob b{0.85f, 1.2f, 6};
        if (i >= 7)
            b = Blob{0.9f + 0.1f * (i - 7), 1.15f - 0.1f * (i - 7), 8};
        else
            b.lift = 2 + 10 * std::sin(t * kPi);
        return b;
    });
    sheet("jump_end", 14, [](float t, int) {
        // A damped wobble: three half-oscillations (sin 3πt) shrinking with 1 - t, so width and
        // height trade off and settle to 1 at t 1.
        float w = std::sin(t * kPi * 3) * (1 - t);
        return Blob{1 + 0.35f * w, 1 - 0.3f * w};
    });
    sheet("spike", 6, [](float t, int) {
        Blob b{1, 1};
        // Spikes show only between t 0.15 and 0.95, so the first and last frames are spike-free.
        b.spikes = t > 0.15f && t < 0.95f;
        b.closed = true;
        return b;
    });
    sheet("dash", 10, [](float t, int) {
        Blob b{1.35f, 0.8f};
        b.lean = 4 * std::sin(t * kPi);
        b.mouth = true;
        return b;
    });
    sheet("bite", 14, [](float t, int) {
        Blob b{1.05f, 1};
        b.bite = std::sin(t * kPi);
        b.lean = 3 * b.bite;
        return b;
    });
    sheet("death", 3, [](float t, int) {
        Blob b{1 + 0.5f * t, 1 - 0.6f * t};
        b.closed = true;
        return b;
    });
    writeSheet(
        root, d, "particle", 8, 8, 6,
        [](Canvas& f, int i, int n) {
            // The particle's radius shrinks from 3.5 to 1 over the sheet.
            float r = 3.5f - 2.5f * oncePhase(i, n);
            f.fillCircle(4, 4, r, idx(130, 230));
            f.put(3, 3, idx(190));
        },
        0);
    // An 8-row palette image. Each row holds one colour variant, laid out by index as paletteRow
    // fills it.
    Canvas pal(256, 8);
    paletteRow(pal, 0, rgba(20, 90, 30), rgba(150, 240, 120));  // slime
    paletteRow(pal, 1, rgba(110, 80, 20), rgba(250, 220, 120)); // sand slime
    paletteRow(pal, 2, rgba(40, 80, 130), rgba(220, 240, 255)); // snow slime
    paletteRow(pal, 3, rgba(110, 20, 60), rgba(255, 150, 200));
    paletteRow(pal, 4, rgba(120, 50, 10), rgba(255, 180, 90));
    paletteRow(pal, 5, rgba(40, 40, 40), rgba(200, 200, 200));
    paletteRow(pal, 6, rgba(100, 10, 10), rgba(255, 110, 100));
    paletteRow(pal, 7, rgba(50, 20, 90), rgba(190, 130, 255)); // cavern slime
    writePng(root, "assets/Monsters/palettes/slime.png", pal);
}

// ---- flyers -------------------------------------------------------------

void batfrogBody(Canvas& f, float flap, float dive)
{
    // Drawn into a scratch canvas so the whole body can be rotated by 60 * dive degrees about its
    // centre (18, 19).
    Canvas tmp(f.width(), f.height());
    float cx = 18, cy = 19;
    // At flap 1 the wingtips rise 8 pixels, and at -1 they drop 8.
    float wy = -8 * flap;
    tmp.fillPoly({{cx - 3, cy - 3}, {cx - 15, cy - 6 + wy}, {cx - 12, cy + 2 + wy * 0.3f}, {cx - 6, cy + 1}}, idx(70));
    tmp.fillPoly({{cx + 1, cy - 4}, {cx + 12, cy - 9 + wy}, {cx + 12, cy - 1 + wy * 0.3f}, {cx + 4, cy}}, idx(90));
    tmp.line(cx - 5, cy + 6, cx - 8, cy + 11, 2.5f, idx(110));
    tmp.line(cx + 4, cy + 6, cx + 7, cy + 11, 2.5f, idx(110));
    tmp.fillEllipse(cx, cy + 1, 9, 7, idx(130));
    tmp.fillEllipse(cx + 1, cy + 4, 6, 3, idx(185));
    tmp.fillCircle(cx + 3, cy - 5, 3, idx(150));
    tmp.fillCircle(cx + 7, cy - 5, 3, idx(150));
    tmp.fillRect(static_cast<int>(cx + 3), static_cast<int>(cy - 6), 2, 2, idx(205));
    tmp.fillRect(static_cast<int>(cx + 7), static_cast<int>(cy - 6), 2, 2, idx(205));
    tmp.line(cx + 2, cy + 1, cx + 8, cy + 1, 1, idx(245));
    f.draw(transformed(tmp, 60 * dive, cx, cy), 0, 0);
}

void makeBatfrog(const std::string& root)
{
    const std::string d = kDir + "batfrog";
    writeSheet(
        root, d, "idle", 36, 36, 4,
        [](Canvas& f, int i, int n) { batfrogBody(f, std::sin(loopPhase(i, n) * 2 * kPi), 0); }, kIdxRim);
    writeSheet(
        root, d, "dive", 36, 36, 4,
        [](Canvas& f, int i, int n) { batfrogBody(f, -0.6f, 0.4f + 0.6f * oncePhase(i, n)); }, kIdxRim);
    Canvas pal(256, 3);
    paletteRow(pal, 0, rgba(30, 80, 30), rgba(160, 230, 110));  // repty
    paletteRow(pal, 1, rgba(110, 70, 30), rgba(240, 200, 130)); // sand repty
    paletteRow(pal, 2, rgba(60, 80, 120), rgba(230, 240, 255)); // snow repty
    writePng(root, "assets/Monsters/palettes/batfrog.png", pal);
}

void batBody(Canvas& f, float flap, float fall)
{
    Canvas tmp(f.width(), f.height());
    float cx = 16, cy = 12;
    float wy = -7 * flap;
    // Mirrors a single wing outline to both sides through sx = ±1. The left wing uses index 60 and
    // the right uses 80.
    for (int side : {-1, 1}) {
        float sx = static_cast<float>(side);
        tmp.fillPoly({{cx + sx * 2, cy - 2}, {cx + sx * 8, cy - 5 + wy}, {cx + sx * 15, cy - 2 + wy},
                         {cx + sx * 12, cy + 1 + wy * 0.5f}, {cx + sx * 9, cy + 0 + wy * 0.5f}, {cx + sx * 6, cy + 3},
                         {cx + sx * 2, cy + 2}},
            idx(side < 0 ? 60 : 80));
    }
    tmp.fillEllipse(cx, cy, 4, 5, idx(120));
    tmp.fillPoly({{cx - 3, cy - 3}, {cx - 2, cy - 8}, {cx, cy - 4}}, idx(120));
    tmp.fillPoly({{cx + 3, cy - 3}, {cx + 2, cy - 8}, {cx, cy - 4}}, idx(120));
    tmp.put(static_cast<int>(cx - 2), static_cast<int>(cy - 2), idx(230));
    tmp.put(static_cast<int>(cx + 1), static_cast<int>(cy - 2), idx(230));
    tmp.put(static_cast<int>(cx - 1), static_cast<int>(cy + 2), idx(245));
    // While dying, the bat turns up to 180 degrees about its centre. At fall 1 it is offset by 6
    // pixels and drawn at alpha 0.4.
    f.draw(transformed(tmp, 180 * fall, cx, cy, 1, 1, 0, 6 * fall, 1 - 0.6f * fall), 0, 0);
}

void makeBat(const std::string& root)
{
    const std::string d = kDir + "bat";
    writeSheet(
        root, d, "fly", 32, 24, 4, [](Canvas& f, int i, int n) { batBody(f, std::sin(loopPhase(i, n) * 2 * kPi), 0); },
        kIdxRim);
    writeSheet(
        root, d, "die", 32, 24, 6, [](Canvas& f, int i, int n) { batBody(f, 0.3f, oncePhase(i, n)); }, kIdxRim);
    Canvas pal(256, 2);
    paletteRow(pal, 0, rgba(40, 30, 40), rgba(170, 140, 150)); // bat
    paletteRow(pal, 1, rgba(30, 70, 20), rgba(170, 240, 80));  // toxic bat
    writePng(root, "assets/Monsters/palettes/bat.png", pal);
}

void eagleBody(Canvas& f, float wing, bool perched, float diveAngle)
{
    Canvas tmp(f.width(), f.height());
    // The feet sit on the bottom row. The body centre is 18 pixels above them when perched and 30
    // when flying.
    float cx = 24, feet = static_cast<float>(f.height()) - 1;
    float cy = perched ? feet - 18 : feet - 30;
    Rgba body = rgba(120, 160, 200), light = rgba(220, 235, 250), dark = rgba(60, 90, 130);
    if (perched) {
        tmp.fillPoly({{cx - 6, cy - 6}, {cx - 10, cy + 12}, {cx - 4, cy + 14}, {cx + 2, cy}}, dark);
        tmp.line(cx - 1, cy + 10, cx - 2, feet - 1, 2, rgba(240, 190, 60));
        tmp.line(cx + 3, cy + 10, cx + 3, feet - 1, 2, rgba(240, 190, 60));
    } else {
        // At wing 1 the wingtips rise 14 pixels.
        float wy = -14 * wing;
        tmp.fillPoly({{cx - 4, cy - 2}, {cx - 22, cy - 4 + wy}, {cx - 16, cy + 4 + wy * 0.5f}, {cx - 2, cy + 4}}, dark);
        tmp.fillPoly({{cx + 2, cy - 2}, {cx + 22, cy - 6 + wy}, {cx + 17, cy + 3 + wy * 0.5f}, {cx + 4, cy + 4}}, body);
        tmp.fillPoly({{cx - 4, cy + 6}, {cx - 9, cy + 14}, {cx + 1, cy + 12}}, light);
    }
    tmp.fillEllipse(cx, cy + 2, 7, 10, body);
    tmp.fillEllipse(cx + 1, cy + 4, 4, 6, light);
    tmp.fillCircle(cx + 3, cy - 9, 5, light);
    tmp.fillPoly({{cx + 7, cy - 10}, {cx + 12, cy - 7}, {cx + 7, cy - 6}}, rgba(250, 200, 60));
    tmp.fillRect(static_cast<int>(cx + 4), static_cast<int>(cy - 11), 2, 2, rgba(20, 20, 30));
    f.draw(transformed(tmp, diveAngle, cx, cy), 0, 0);
}

void makeEagle(const std::string& root)
{
    const std::string d = kDir + "eagle";
    writeSheet(root, d, "idle", 48, 66, 4, [](Canvas& f, int i, int) {
        eagleBody(f, 0, true, 0);
        // Only frame 2 draws the extra 3x1 strip over the bird.
        if (i == 2)
            f.fillRect(27, 33, 3, 1, rgba(160, 190, 220));
    });
    writeSheet(
        root, d, "flight", 48, 66, 3, [](Canvas& f, int i, int n) { eagleBody(f, 1 - 2 * oncePhase(i, n), false, 0); });
    writeSheet(root, d, "fly", 48, 66, 4,
        [](Canvas& f, int i, int n) { eagleBody(f, std::sin(loopPhase(i, n) * 2 * kPi), false, 0); });
    writeSheet(root, d, "dive", 48, 66, 16, [](Canvas& f, int i, int n) {
        float t = oncePhase(i, n);
        // The tilt eases in to 70 degrees, reaching it at t of about 0.71 (1/1.4), and then holds.
        eagleBody(f, -0.8f, false, 70 * std::sin(std::min(1.0f, t * 1.4f) * kPi * 0.5f));
    });
}

void makeWisp(const std::string& root)
{
    writeSheet(
        root, kDir + "wisp", "move", 24, 24, 6,
        [](Canvas& f, int i, int n) {
            float ph = loopPhase(i, n) * 2 * kPi;
            softBlob(f, 12, 12, 11, rgba(120, 200, 255, 170));
            for (int k = 0; k < 3; ++k)
                f.fillCircle(12 - 4 - k * 2.5f, 12 + 3 * std::sin(ph + k), 2.5f - k * 0.6f, rgba(170, 225, 255, 200));
            f.fillCircle(12, 12, 4, rgba(235, 250, 255));
        },
        0);
}

void ghostBody(Canvas& f, float ph, float a, float stretch)
{
    Canvas tmp(f.width(), f.height());
    float cx = 16, cy = 14;
    // Outline order: the left side, then a 9-point arc over the top (angles π to 2π, which is
    // upward since y grows down), then the right side, then six hem points running right to left.
    // The hem points alternate 0 and 4 pixels lower and are rippled by sin(ph + k).
    std::vector<Pt> p = {{cx - 9, cy}, {cx - 9, cy - 4}};
    for (int k = 0; k <= 8; ++k) {
        float ang = kPi + k * kPi / 8;
        p.push_back({cx + 9 * std::cos(ang), cy - 4 + 9 * std::sin(ang)});
    }
    p.push_back({cx + 9, cy + 8});
    for (int k = 0; k < 6; ++k) {
        float x = cx + 9 - (k + 1) * 3.0f;
        p.push_back({x + 1.5f, cy + 8 + (k % 2 ? 0 : 4) + 2 * std::sin(ph + k)});
    }
    tmp.fillPoly(p, rgba(210, 240, 245, 220));
    tmp.fillEllipse(cx + 2, cy - 5, 2, 3, rgba(30, 40, 70));
    tmp.fillEllipse(cx + 7, cy - 5, 2, 3, rgba(30, 40, 70));
    tmp.fillEllipse(cx + 5, cy + 1, 2, 1.5f, rgba(30, 40, 70));
    // stretch widens the body and divides its height by the same factor, so its area stays about
    // the same. a is the opacity.
    f.draw(transformed(tmp, 0, cx, cy, stretch, 1 / stretch, 0, 0, a), 0, 0);
}

void makeGhost(const std::string& root)
{
    const std::string d = kDir + "ghost";
    writeSheet(
        root, d, "spawn", 32, 32, 9,
        [](Canvas& f, int i, int n) { ghostBody(f, i, 0.15f + 0.85f * oncePhase(i, n), 1); }, 0);
    writeSheet(
        root, d, "move", 32, 32, 4, [](Canvas& f, int i, int n) { ghostBody(f, loopPhase(i, n) * 2 * kPi, 1, 1); },
        rgba(60, 90, 120, 200));
    writeSheet(
        root, d, "shift", 32, 32, 8,
        [](Canvas& f, int i, int n) {
            float t = oncePhase(i, n);
            // At t 0.5 the ghost is at its faintest (alpha 0.3) and widest (1.5 wide, 1/1.5 tall),
            // and it returns to normal at t 1.
            ghostBody(f, i, 1 - 0.7f * std::sin(t * kPi), 1 + 0.5f * std::sin(t * kPi));
        },
        0);
    writeSheet(
        root, d, "hit", 32, 32, 8,
        [](Canvas& f, int i, int n) {
            float t = oncePhase(i, n);
            ghostBody(f, i, 1, 1);
            // For the first 60% of the animation, every visible pixel is mixed toward the hit
            // colour while keeping its own alpha. The weight is 0.6 at t 0 and reaches 0 at t 0.6.
            if (t < 0.6f)
                for (int y = 0; y < 32; ++y)
                    for (int x = 0; x < 32; ++x)
                        if (alpha(f.get(x, y)) != 0)
                            f.put(
                                x, y, mix(f.get(x, y), rgba(255, 120, 120, alpha(f.get(x, y))), 0.6f * (1 - t / 0.6f)));
        },
        rgba(60, 90, 120, 200));
}

// ---- ground crawlers --------------------------------------------------------

void scorpionBody(Canvas& f, float step, float tail, float claw, bool spitting)
{
    float base = static_cast<float>(f.height()) - 1, cx = 24;
    Rgba shell = rgba(150, 60, 40), dark = rgba(100, 35, 25), light = rgba(200, 100, 70);
    for (int k = 0; k < 4; ++k) {
        // Alternate legs lift in opposite phase by up to 2 pixels. min(0, lift) only raises feet,
        // so none goes below base - 1.
        float x = cx - 8 + k * 5.0f, lift = (k % 2 ? 1 : -1) * std::sin(step) * 2;
        f.line(x, base - 7, x - 3, base - 1 + std::min(0.0f, lift), 1.5f, dark);
    }
    f.fillEllipse(cx, base - 8, 11, 5, shell);
    f.fillEllipse(cx - 1, base - 10, 8, 2.5f, light);
    // Tail: segments curling over the back toward the front.
    float tx = cx - 10, ty = base - 9;
    for (int k = 0; k < 5; ++k) {
        // Each tail segment is 5 pixels long. Segment k points at 200 + k * (30 + 10 * tail)
        // degrees, so a larger tail value curls the tail more tightly over the back.
        float a = rad(200 + k * (30 + 10 * tail));
        float nx = tx + std::cos(a) * 5, ny = ty + std::sin(a) * 5;
        f.line(tx, ty, nx, ny, 4 - k * 0.4f, k % 2 ? shell : light);
        tx = nx;
        ty = ny;
    }
    // The sting at the tail's end lengthens forward by 3 pixels at tail 1.
    f.fillPoly({{tx - 2, ty}, {tx + 4 + 3 * tail, ty + 3}, {tx + 1, ty + 3}}, rgba(230, 220, 200));
    if (spitting)
        f.fillCircle(tx + 5, ty + 2, 2, rgba(140, 220, 60));
    // Claw reaching forward.
    float clx = cx + 12 + 6 * claw, cly = base - 8 - 2 * claw;
    f.line(cx + 8, base - 8, clx, cly, 2.5f, shell);
    f.fillPoly({{clx, cly - 3}, {clx + 5, cly - 2}, {clx + 1, cly}, {clx + 5, cly + 2}, {clx, cly + 3}}, dark);
    f.fillRect(static_cast<int>(cx + 6), static_cast<int>(base - 12), 2, 2, rgba(20, 20, 20));
}

void makeScorpion(const std::string& root)
{
    const std::string d = kDir + "scorpion";
    writeSheet(root, d, "idle", 48, 36, 4,
        [](Canvas& f, int i, int n) { scorpionBody(f, 0, 0.2f * std::sin(loopPhase(i, n) * 2 * kPi), 0, false); });
    writeSheet(root, d, "walk", 48, 36, 6,
        [](Canvas& f, int i, int n) { scorpionBody(f, loopPhase(i, n) * 2 * kPi, 0, 0, false); });
    writeSheet(root, d, "attack", 48, 36, 8, [](Canvas& f, int i, int n) {
        float t = oncePhase(i, n);
        scorpionBody(f, 0, std::sin(t * kPi), std::sin(t * kPi), false);
    });
    writeSheet(root, d, "attack2", 48, 36, 16, [](Canvas& f, int i, int n) {
        float t = oncePhase(i, n);
        scorpionBody(f, 0, 1.2f * std::sin(t * kPi), 0, t > 0.3f && t < 0.45f);
    });
    // Venom glob flying forward, over attack2 at the same origin.
    writeSheet(
        root, d, "spit", 48, 36, 10,
        [](Canvas& f, int i, int n) {
            float t = oncePhase(i, n);
            // The glob travels 20 pixels forward and drops 14 pixels along a parabola, starting
            // near where attack2 shows it at the tail tip.
            float x = 26 + 20 * t, y = 12 + 14 * t * t;
            f.fillCircle(x, y, 2.5f, rgba(140, 220, 60));
            f.fillCircle(x - 3, y - 1, 1.5f, rgba(110, 190, 40, 180));
        },
        rgba(40, 80, 20, 200));
    writeSheet(root, d, "die", 48, 36, 10, [](Canvas& f, int i, int n) {
        Canvas tmp(48, 36);
        scorpionBody(tmp, 0, -0.5f, 0, false);
        float t = oncePhase(i, n);
        // The scorpion flips 180 degrees about (24, 27) by t 0.5, holds, and fades from t 0.6 as
        // (1 - t) * 2.5.
        f.draw(transformed(tmp, 180 * std::min(1.0f, t * 2), 24, 27, 1, 1, 0, 0, t < 0.6f ? 1 : (1 - t) * 2.5f), 0, 0);
    });
}

void headcrabBody(Canvas& f, float step, float crouch, float leap)
{
    float base = static_cast<float>(f.height()) - 1, cx = 24;
    // Crouching lowers the body by up to 3 pixels and leaping raises it by up to 3.
    float by = base - 8 + crouch * 3 - leap * 3;
    Rgba skin = rgba(214, 190, 150), dark = rgba(150, 120, 90);
    for (int k = 0; k < 4; ++k) {
        float x = cx - 9 + k * 6.0f, lift = (k % 2 ? 1 : -1) * std::sin(step) * 2;
        // The first two legs reach left and the others reach right. Leaping pulls every foot 4
        // pixels back and 4 pixels up.
        float fx = x + (k < 2 ? -4 : 4) - leap * 4, fy = base - 1 + std::min(0.0f, lift) - leap * 4;
        f.line(x, by, (x + fx) / 2, by - 4, 2, dark);
        f.line((x + fx) / 2, by - 4, fx, fy, 2, dark);
    }
    f.fillEllipse(cx, by - 3, 12, 6, skin);
    f.fillEllipse(cx + 7, by - 1, 4, 3, rgba(150, 40, 50)); // the beak-mouth
    f.fillEllipse(cx - 2, by - 6, 7, 2, rgba(235, 215, 180));
    f.fillRect(static_cast<int>(cx + 2), static_cast<int>(by - 6), 2, 2, rgba(30, 20, 20));
}

void makeHeadcrab(const std::string& root)
{
    const std::string d = kDir + "headcrab";
    writeSheet(root, d, "idle", 48, 34, 4,
        [](Canvas& f, int i, int n) { headcrabBody(f, 0, 0.3f * std::sin(loopPhase(i, n) * 2 * kPi), 0); });
    writeSheet(
        root, d, "move", 48, 34, 6, [](Canvas& f, int i, int n) { headcrabBody(f, loopPhase(i, n) * 2 * kPi, 0, 0); });
    writeSheet(
        root, d, "jump_start", 48, 34, 4, [](Canvas& f, int i, int n) { headcrabBody(f, 0, oncePhase(i, n), 0); });
    writeSheet(root, d, "jumping", 48, 34, 5,
        [](Canvas& f, int i, int n) { headcrabBody(f, 0, 0, 0.5f + 0.5f * oncePhase(i, n)); });
    writeSheet(root, d, "die", 48, 34, 13, [](Canvas& f, int i, int n) {
        Canvas tmp(48, 34);
        headcrabBody(tmp, 0, 0, 0);
        float t = oncePhase(i, n);
        f.draw(transformed(tmp, 180 * std::min(1.0f, t * 2), 24, 26, 1, 1, 0, 0, t < 0.6f ? 1 : (1 - t) * 2.5f), 0, 0);
    });
}

void crawlerBody(Canvas& f, float step, float crouch, float leap)
{
    float base = static_cast<float>(f.height()) - 1, cx = 20;
    Rgba skin = rgba(110, 80, 140), dark = rgba(70, 45, 95), light = rgba(160, 130, 190);
    // The hip sits 14 pixels above the ground and drops by up to 6 when crouching.
    float hip = base - 14 + crouch * 6;
    float s = std::sin(step) * 6;
    // The two legs swing 6 pixels in opposite directions with the step phase and tuck back and up
    // when leaping.
    f.line(cx - 3, hip, cx - 5 - s - leap * 4, base - 1 - leap * 3, 3, dark);
    f.line(cx + 3, hip, cx + 5 + s - leap * 4, base - 1 - leap * 3, 3, skin);
    // Hunched back and long arms touching the ground.
    f.fillEllipse(cx, hip - 9, 8, 11, skin);
    f.fillEllipse(cx - 2, hip - 14, 5, 5, light);
    float hx = cx + 8, hy = hip - 14 + crouch * 3;
    // The long arm reaches toward the ground ahead of the body. A leap swings it 6 pixels forward
    // and lifts it 10 pixels.
    f.line(cx + 4, hip - 12, cx + 12 - s * 0.5f + leap * 6, base - 1 - leap * 10, 2.5f, dark);
    f.fillCircle(hx, hy, 5, skin);
    f.fillRect(static_cast<int>(hx + 1), static_cast<int>(hy - 2), 2, 2, rgba(250, 240, 100));
    f.fillRect(static_cast<int>(hx + 3), static_cast<int>(hy - 1), 2, 2, rgba(250, 240, 100));
    f.line(hx + 1, hy + 3, hx + 5, hy + 3, 1, rgba(40, 10, 30));
}

void makeCrawler(const std::string& root)
{
    const std::string d = kDir + "crawler";
    writeSheet(root, d, "idle", 40, 46, 4,
        [](Canvas& f, int i, int n) { crawlerBody(f, 0, 0.2f * std::sin(loopPhase(i, n) * 2 * kPi), 0); });
    writeSheet(
        root, d, "move", 40, 46, 6, [](Canvas& f, int i, int n) { crawlerBody(f, loopPhase(i, n) * 2 * kPi, 0, 0); });
    writeSheet(
        root, d, "jump_start", 40, 46, 3, [](Canvas& f, int i, int n) { crawlerBody(f, 0, oncePhase(i, n), 0); });
    writeSheet(root, d, "jumping", 40, 46, 5,
        [](Canvas& f, int i, int n) { crawlerBody(f, 0, 0, 0.4f + 0.6f * oncePhase(i, n)); });
    writeSheet(root, d, "die", 40, 46, 9, [](Canvas& f, int i, int n) {
        Canvas tmp(40, 46);
        crawlerBody(tmp, 0, 0, 0);
        // The crawler is rendered once into tmp, and the figure passed to fallingFrame only copies
        // that canvas.
        fallingFrame(
            f, [&](Canvas& c) { c.draw(tmp, 0, 0); }, oncePhase(i, n), 20, 46, -1);
    });
}

// ---- worms, ant lion, mimic ------------------------------------------------

void makeWorm(const std::string& root)
{
    const std::string d = kDir + "worm";
    // Both colour arrays are indexed by frame number, so each sheet's two frames share a layout
    // and differ in colour.
    const Rgba body[2] = {rgba(210, 170, 110), rgba(120, 118, 128)};
    const Rgba ring[2] = {rgba(160, 120, 70), rgba(80, 78, 90)};
    // Head faces up; frame 0 sandworm, frame 1 rock worm.
    writeSheet(root, d, "wormMediumHead", 32, 32, 2, [&](Canvas& f, int i, int) {
        f.fillEllipse(16, 18, 12, 13, body[i]);
        f.fillEllipse(16, 8, 9, 6, rgba(90, 20, 30));
        for (int k = 0; k < 5; ++k)
            f.fillPoly({{9.0f + k * 3.5f, 4}, {10.5f + k * 3.5f, 9}, {12.0f + k * 3.5f, 4}}, rgba(245, 240, 220));
        f.fillRect(7, 14, 3, 3, rgba(250, 230, 60));
        f.fillRect(22, 14, 3, 3, rgba(250, 230, 60));
        if (i == 1)
            for (int k = 0; k < 4; ++k)
                f.fillRect(8 + k * 5, 22 + (k % 2) * 3, 3, 2, rgba(70, 68, 80));
    });
    // Segments face right: rings across the body.
    auto segment = [&](const char* name, float rTop, float rBottom) {
        // A segment tapers linearly from radius rTop at x 2 to rBottom at x 22, with rounded ends
        // at both x values.
        writeSheet(root, d, name, 24, 24, 2, [&, rTop, rBottom](Canvas& f, int i, int) {
            f.fillPoly({{2, 12 - rTop}, {22, 12 - rBottom}, {22, 12 + rBottom}, {2, 12 + rTop}}, body[i]);
            f.fillEllipse(2, 12, 2, rTop, body[i]);
            f.fillEllipse(22, 12, 2, rBottom, body[i]);
            for (int k = 0; k < 3; ++k) {
                // Each ring's half-height is the taper's radius at that x. For the tail (7 to 2)
                // the ring at x 6 has r = 7 - 5 * 4 / 20 = 6.
                float x = 6 + k * 6.0f, r = rTop + (rBottom - rTop) * (x - 2) / 20;
                f.line(x, 12 - r + 1, x, 12 + r - 1, 1.5f, ring[i]);
            }
            if (i == 1)
                f.fillRect(10, static_cast<int>(12 - rTop * 0.5f), 3, 2, rgba(70, 68, 80));
        });
    };
    // Each segment's end radius equals the next segment's start radius (10→9, 9→9, 9→7, 7→2), so
    // the joints line up.
    segment("wormMediumTop", 10, 9);
    segment("wormMediumMiddle", 9, 9);
    segment("wormMediumBottom", 9, 7);
    segment("wormMediumTail", 7, 2);
}

void makeFourmilion(const std::string& root)
{
    writeSheet(root, kDir + "fourmilion", "fourmilion", 48, 32, 3, [](Canvas& f, int i, int) {
        // Each frame raises the head 6 pixels further out of the sand mound and lifts the mandible
        // tips another 2 pixels.
        float up = i * 6.0f;
        f.fillEllipse(24, 30, 22, 5, rgba(200, 160, 100));
        f.fillEllipse(24, 26 - up, 9, 7, rgba(120, 80, 50));
        f.line(18, 22 - up, 12, 14 - up - i * 2, 2.5f, rgba(90, 60, 40));
        f.line(30, 22 - up, 36, 14 - up - i * 2, 2.5f, rgba(90, 60, 40));
        f.fillRect(20, static_cast<int>(22 - up), 2, 2, rgba(240, 60, 30));
        f.fillRect(27, static_cast<int>(22 - up), 2, 2, rgba(240, 60, 30));
    });
}

void mimicBody(Canvas& f, float open, float lift, float squash)
{
    float base = static_cast<float>(f.height()) - 1 - lift, cx = 14;
    // The chest height of 16 is scaled by squash. The lower 60% is the box and the upper 40% is
    // the lid.
    float h = 16 * squash;
    f.fillRect(static_cast<int>(cx - 11), static_cast<int>(base - h * 0.6f), 22, static_cast<int>(h * 0.6f) + 1,
        rgba(140, 90, 45));
    f.fillRect(static_cast<int>(cx - 11), static_cast<int>(base - h * 0.6f), 22, 2, rgba(200, 160, 60));
    // The lid rises 8 pixels per unit of open above the box top.
    float lidY = base - h * 0.6f - open * 8;
    f.fillRect(static_cast<int>(cx - 11), static_cast<int>(lidY - h * 0.4f), 22, static_cast<int>(h * 0.4f),
        rgba(160, 105, 55));
    f.fillRect(static_cast<int>(cx - 2), static_cast<int>(lidY - 3), 4, 4, rgba(230, 200, 70));
    // The mouth interior, teeth and tongue are drawn only once the lid is more than 0.1 open.
    if (open > 0.1f) {
        f.fillRect(static_cast<int>(cx - 10), static_cast<int>(lidY), 20, static_cast<int>(open * 8), rgba(90, 10, 20));
        for (int k = 0; k < 5; ++k)
            f.fillPoly({{cx - 10 + k * 4.0f, lidY}, {cx - 8 + k * 4.0f, lidY + 3}, {cx - 6 + k * 4.0f, lidY}},
                rgba(245, 240, 225));
        f.fillRect(static_cast<int>(cx + 2), static_cast<int>(lidY + open * 4), 6, 2, rgba(230, 90, 110));
    }
}

void makeMimic(const std::string& root)
{
    const std::string d = kDir + "mimic";
    writeSheet(root, d, "idle", 28, 32, 1, [](Canvas& f, int, int) { mimicBody(f, 0, 0, 1); });
    writeSheet(root, d, "jump_start", 28, 32, 3,
        [](Canvas& f, int i, int n) { mimicBody(f, 0.3f * oncePhase(i, n), 0, 1 - 0.2f * oncePhase(i, n)); });
    writeSheet(root, d, "jumping", 28, 32, 4,
        [](Canvas& f, int i, int n) { mimicBody(f, 0.8f, 4 + 4 * std::sin(loopPhase(i, n) * kPi), 1.05f); });
    writeSheet(root, d, "jump_end", 28, 32, 2,
        [](Canvas& f, int i, int) { mimicBody(f, 0.2f * (1 - i), 0, 0.85f + 0.15f * i); });
    writeSheet(root, d, "die", 28, 32, 13, [](Canvas& f, int i, int n) {
        Canvas tmp(28, 32);
        mimicBody(tmp, 1, 0, 1);
        float t = oncePhase(i, n);
        // The open chest fades out linearly over the animation.
        f.draw(transformed(tmp, 0, 14, 31, 1, 1, 0, 0, 1 - t), 0, 0);
        // A fixed seed keeps each coin's random numbers the same in every frame. The coins arc up
        // and back down with sin(πt) while spreading sideways with t.
        Rng rng("mimic-coins");
        for (int k = 0; k < 6; ++k) {
            const float y = 28 - rng.range(2, 14) * std::sin(t * kPi), x = 14 + rng.range(-12, 12) * t;
            f.fillCircle(x, y, 1.5f, rgba(250, 210, 60));
        }
    });
}

// ---- list ---------------------------------------------------------------

void writeMonsterList(const std::string& root)
{
    struct Entry {
        const char* atlas;
        const char* folder;
        const char* offset;
        const char* palette;
    };
    // Each entry holds the atlas name, its folder under assets/Monsters, the offset text written
    // into the XML, and an optional palette file. The palette paths point to files the palette
    // writers create below assets/Monsters.
    const Entry entries[] = {
        {"wisp_monster", "wisp", "center", nullptr},
        {"slime_monster", "slime", "middle bottom", "palettes/slime.png"},
        {"zombi_monster", "zombi", "middle bottom", nullptr},
        {"skeleton_monster", "skeleton", "middle bottom", nullptr},
        {"batfrog_monster", "batfrog", "center", "palettes/batfrog.png"},
        {"worm_monster", "worm", "center", nullptr},
        {"scorpion_monster", "scorpion", "middle bottom", nullptr},
        {"yeti_monster", "yeti", "middle bottom", nullptr},
        {"eagle_monster", "eagle", "middle bottom", nullptr},
        {"bat_monster", "bat", "center", "palettes/bat.png"},
        {"headcrab_monster", "headcrab", "middle bottom", nullptr},
        {"crawler_monster", "crawler", "middle bottom", nullptr},
        {"ghost_monster", "ghost", "center", nullptr},
        {"golem_monster", "golem", "middle bottom", nullptr},
        {"fourmilion_monster", "fourmilion", "left top", nullptr},
        {"mimic_monster", "mimic", "middle bottom", nullptr},
        {"butcher_monster", "butcher", "middle bottom", nullptr},
    };
    std::string xml;
    for (const Entry& e : entries) {
        // Paletted atlases keep whole frames so the palette row stays addressable.
        xml += std::string("<metatexture name=\"") + e.atlas + "\"" + (e.palette ? " crop=\"0\"" : "") + ">\n";
        xml += std::string("<folder path=\"") + e.folder + "\" offset=\"" + e.offset + "\"/>\n";
        // Paletted atlases get one extra sprite named "pallet" that points at their palette image.
        if (e.palette)
            xml += std::string("<sprite name=\"pallet\" file=\"") + e.palette + "\"/>\n";
        xml += "</metatexture>\n";
    }
    writeFile(root, "assets/Monsters/assets.xml", xml);
}

} // namespace

// Writes each class's sheets and palettes, then the list. The list has one entry for each of the
// 17 folders written here.
void makeMonsterSheets(const std::string& root)
{
    makeWisp(root);
    makeSlime(root);
    makeZombi(root);
    makeSkeleton(root);
    makeBatfrog(root);
    makeWorm(root);
    makeScorpion(root);
    makeYeti(root);
    makeEagle(root);
    makeBat(root);
    makeHeadcrab(root);
    makeCrawler(root);
    makeGhost(root);
    makeGolem(root);
    makeFourmilion(root);
    makeMimic(root);
    makeButcher(root);
    writeMonsterList(root);
}

} // namespace assetgen
