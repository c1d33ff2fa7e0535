// Armour: the player doll's part sheets (one pose model shared by every part so
// layers line up; feet at the bottom centre of 32 x 48 frames), helmets and icons.
#include "defs.h"

#include "paint.h"

#include <cmath>

namespace assetgen {

namespace {

struct Colours {
    // main fills the front limbs and the torso, dark fills the back limbs and trims, and light
    // marks highlights such as the joints.
    Rgba main, dark, light;
};

Colours coloursOf(const std::string& set)
{
    // Sets are matched by name prefix, so "frostBody" and "frostLegs" share colours. Any name that
    // matches no prefix gets the last set.
    if (set.rfind("frost", 0) == 0)
        return {rgba(150, 200, 240), rgba(90, 130, 180), rgba(220, 240, 255)};
    if (set.rfind("iron", 0) == 0)
        return {rgba(130, 132, 142), rgba(80, 82, 92), rgba(180, 182, 192)};
    if (set.rfind("crystal", 0) == 0 || set.rfind("helmetCrystal", 0) == 0)
        return {rgba(170, 110, 240), rgba(110, 60, 170), rgba(225, 195, 255)};
    return {rgba(196, 204, 212), rgba(126, 134, 144), rgba(236, 242, 248)}; // tin
}

// Joint angles in degrees (0 = straight down, positive = toward the front).
struct Doll {
    // drop lowers the hip, and the whole doll with it, by that many pixels. lean tilts the torso
    // from upright, with positive values toward the front.
    float lean = 0, drop = 0;
    float legF = 0, legB = 0, kneeF = 0, kneeB = 0;
    float armF = 0, armB = 0, elbowF = 10, elbowB = 10;
};

Doll pose(const std::string& anim, int f, int n)
{
    Doll d;
    // t runs from 0 on the first frame to 1 on the last, for one-way moves such as swings. ph
    // spans a full turn without reaching it, so a looping walk or run does not repeat its first
    // frame. With 4 frames, ph is 0, 90, 180 and 270 degrees.
    float t = n > 1 ? static_cast<float>(f) / (n - 1) : 0;
    float ph = n > 0 ? 2 * kPi * f / n : 0;
    if (anim == "run" || anim == "walk") {
        float a = anim == "run" ? 40.0f : 25.0f;
        // The legs swing against each other, and the arms against the legs. In a 4-frame run,
        // frame 1 puts the front leg at 40 and the back leg at -40. Frame 2 bends the front knee
        // by 30 and leaves the back knee straight.
        d.legF = a * std::sin(ph), d.legB = -d.legF;
        d.kneeF = std::max(0.0f, -30 * std::cos(ph)), d.kneeB = std::max(0.0f, 30 * std::cos(ph));
        d.armF = -a * std::sin(ph), d.armB = -d.armF, d.elbowF = d.elbowB = anim == "run" ? 60.0f : 20.0f;
        d.lean = anim == "run" ? 10.0f : 3.0f;
        // The hip dips one pixel at the ends of the stride, where sin is largest, and rises as the
        // legs pass each other.
        d.drop = std::fabs(std::sin(ph)) * 1.0f;
    } else if (anim == "jump") {
        // The first two frames crouch, with drop 2 and then 4. From frame 2 on, the knees tuck and
        // the arms rise overhead.
        d.drop = f < 2 ? 2.0f * (f + 1) : 0;
        d.legF = f < 2 ? 20.0f : 30, d.legB = f < 2 ? -10.0f : 10, d.kneeF = d.kneeB = f < 2 ? 40.0f : 50 - 5.0f * f;
        d.armF = f < 2 ? -20.0f : 120, d.armB = f < 2 ? -30.0f : 100;
    } else if (anim == "dashBack") {
        d.lean = -15, d.legF = 25, d.legB = -10, d.kneeF = 20, d.armF = 40, d.armB = -50;
    } else if (anim == "dashFront") {
        d.lean = 25, d.legF = 35, d.legB = -40, d.kneeF = 30, d.armF = -50, d.armB = -60, d.drop = 2.0f * f;
    } else if (anim == "sliceTop") {
        d.armF = 170 - 190 * t, d.armB = -20, d.lean = 12 * t, d.legF = 15, d.legB = -10;
    } else if (anim == "sliceDU") {
        d.armF = -10 + 180 * t, d.armB = -30, d.lean = 5, d.legF = 20, d.legB = -15, d.kneeF = 15;
    } else if (anim == "doubleSlice") {
        // u restarts at the halfway point, so the front arm makes two sweeps: down from 160, then
        // up from -20.
        float u = t < 0.5f ? t * 2 : (t - 0.5f) * 2;
        d.armF = t < 0.5f ? 160 - 180 * u : -20 + 180 * u, d.armB = -20, d.lean = 10, d.legF = 25, d.legB = -20,
        d.kneeF = 20;
    } else if (anim == "thrust") {
        d.armF = 90, d.elbowF = 0, d.armB = -40, d.lean = 15 + 5 * std::sin(t * kPi), d.legF = 35, d.legB = -30,
        d.kneeF = 20;
        d.drop = 2;
    } else if (anim == "dive") {
        d.lean = 20 + 20 * t, d.armF = d.armB = 150 - 60 * t, d.legF = 30, d.legB = 10, d.kneeF = d.kneeB = 60 - 40 * t;
    }
    return d;
}

float rad(float deg) { return deg * kPi / 180; }

struct Joints {
    Pt hip, shoulder, neck;
};

Joints joints(const Doll& d)
{
    Joints j;
    // The hip sits at x = 16, the middle of a 32-pixel frame. The shoulder and neck lie 9 and 11
    // pixels up the torso, rotated by the lean.
    j.hip = {16, 34 + d.drop};
    float l = rad(d.lean);
    j.shoulder = {j.hip.x + std::sin(l) * 9, j.hip.y - std::cos(l) * 9};
    j.neck = {j.hip.x + std::sin(l) * 11, j.hip.y - std::cos(l) * 11};
    return j;
}

void limb(Canvas& c, Pt from, float upper, float lower, float angle, float bend, float w, Rgba col, Rgba end)
{
    float a = rad(angle), b = rad(angle + bend);
    // Angles are measured from straight down, with x from the sine and y from the cosine. So 0
    // hangs down and 90 points forward along +x. The bend is added to the upper angle to give the
    // lower segment's angle.
    Pt mid{from.x + std::sin(a) * upper, from.y + std::cos(a) * upper};
    Pt tip{mid.x + std::sin(b) * lower, mid.y + std::cos(b) * lower};
    c.line(from.x, from.y, mid.x, mid.y, w, col);
    c.line(mid.x, mid.y, tip.x, tip.y, w * 0.9f, col);
    // The tip is capped in the end colour, which the arms pass as skin.
    c.fillCircle(tip.x, tip.y, w * 0.55f, end);
}

void leg(Canvas& c, const Doll& d, bool front, const Colours& k)
{
    Joints j = joints(d);
    Rgba col = front ? k.main : k.dark;
    // The knee value is negated, so a positive knee folds the shin backward, toward -x.
    float ang = front ? d.legF : d.legB, bend = -(front ? d.kneeF : d.kneeB);
    float a = rad(ang), b = rad(ang + bend);
    // The shin shortens as the hip drops, so a crouch bends the leg instead of pushing the foot
    // lower.
    float thigh = 7, shin = 6.5f - d.drop * 0.3f;
    Pt knee{j.hip.x + std::sin(a) * thigh, j.hip.y + std::cos(a) * thigh};
    // Feet are clamped at y = 46. A straight leg from hip y 34 would reach 34 + 7 + 6.5 = 47.5,
    // and is drawn at 46 instead.
    Pt foot{knee.x + std::sin(b) * shin, std::min(46.0f, knee.y + std::cos(b) * shin)};
    c.line(j.hip.x, j.hip.y, knee.x, knee.y, 4, col);
    c.line(knee.x, knee.y, foot.x, foot.y, 3.5f, col);
    c.fillRect(static_cast<int>(foot.x - 2), static_cast<int>(foot.y - 1), 5, 2, shade(k.dark, 0.7f));
    c.fillCircle(knee.x, knee.y, 1.5f, k.light);
}

void arm(Canvas& c, const Doll& d, bool front, const Colours& k)
{
    Joints j = joints(d);
    limb(c, j.shoulder, 5, 5, front ? d.armF : d.armB, front ? d.elbowF : d.elbowB, 3, front ? k.main : k.dark,
        rgba(240, 200, 165));
}

void body(Canvas& c, const Doll& d, const Colours& k)
{
    Joints j = joints(d);
    // (px, py) is the unit vector across the torso, at right angles to its lean. The torso is 8
    // pixels wide at the hip and 10 at the neck.
    float l = rad(d.lean), px = std::cos(l), py = std::sin(l);
    std::vector<Pt> torso = {{j.hip.x - px * 4, j.hip.y - py * 4}, {j.hip.x + px * 4, j.hip.y + py * 4},
        {j.neck.x + px * 5, j.neck.y + py * 5}, {j.neck.x - px * 5, j.neck.y - py * 5}};
    c.fillPoly(torso, k.main);
    // The belt is drawn one pixel above the hip edge, in the dark colour.
    c.line(j.hip.x - px * 4, j.hip.y - py * 4 - 1, j.hip.x + px * 4, j.hip.y + py * 4 - 1, 2, k.dark);
    c.fillCircle(j.shoulder.x + px * 1.5f, j.shoulder.y + py * 1.5f, 2.5f, k.light);
    c.fillRect(static_cast<int>(j.neck.x - 2), static_cast<int>(j.neck.y - 1), 4, 2, rgba(240, 200, 165));
}

bool endsWith(const std::string& s, const std::string& p)
{
    return s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0;
}

} // namespace

void drawArmourPart(Canvas& f, const ListedFile& e, int i)
{
    // The set is the folder after its first slash, so "armours/frostBody" gives "frostBody",
    // coloured by its prefix.
    std::string set = e.folder.substr(e.folder.find('/') + 1);
    Colours k = coloursOf(set);
    const std::string& s = e.stem;
    // The plain arm sheets are a fixed side view rather than a posed doll, and they ignore the
    // frame index.
    if (s == "arm" || s == "armGun") {
        // Side view pointing right, shoulder at (6, 4).
        f.line(6, 4, 16, 4, 3, k.main);
        f.fillCircle(6, 4, 2.5f, k.light);
        f.fillCircle(17, 4, 1.8f, rgba(240, 200, 165));
        if (s == "armGun")
            f.fillRect(16, 1, 4, 3, rgba(70, 70, 80));
        f.outline(rgba(30, 28, 36));
        return;
    }
    std::string part, anim;
    // The stem is split into an animation name and a part suffix, so "runLegR" gives anim "run"
    // and part "LegR".
    for (const char* p : {"ArmL", "ArmR", "LegL", "LegR", "Body", "Arm", "Leg", "Teleport"})
        if (endsWith(s, p)) {
            part = p;
            anim = s.substr(0, s.size() - part.size());
            break;
        }
    // A stem with none of these suffixes leaves part and anim empty. It falls through to the glow
    // below, as "Teleport" does.
    Doll d = pose(anim, i, e.frames);
    if (part == "Body")
        body(f, d, k);
    else if (part == "ArmL")
        arm(f, d, false, k);
    else if (part == "ArmR")
        arm(f, d, true, k);
    else if (part == "Arm")
        arm(f, d, true, k);
    else if (part == "LegL")
        leg(f, d, false, k);
    else if (part == "LegR" || part == "Leg")
        leg(f, d, true, k);
    else
        softBlob(f, 16, 30, 14, withAlpha(k.light, 160));
    // The outline is drawn after every part, so it traces the finished shape.
    f.outline(rgba(30, 28, 36));
}

void drawHelmet(Canvas& f, const std::string& stem)
{
    // The first six characters are dropped, and the next letter is lowered by shifting it out of
    // the uppercase range, so "helmetFrost" gives "frost". A bare "helmet" leaves the set empty
    // and gets the last colours.
    std::string set = stem.substr(6);
    if (!set.empty())
        set[0] = static_cast<char>(set[0] - 'A' + 'a');
    Colours k = coloursOf(set);
    // The head point is (12, 20); the head is about 7 px in radius.
    f.fillEllipse(12, 15, 9, 7, k.main);
    f.fillRect(3, 15, 18, 4, k.main);
    f.fillRect(3, 18, 18, 2, k.dark);
    f.fillRect(15, 15, 6, 2, shade(k.dark, 0.6f));
    f.fillEllipse(9, 11, 3, 2, k.light);
    // Crystal helmets get a crest and frost helmets two side spikes. Both are drawn after the
    // base, so they sit on top of it.
    if (stem == "helmetCrystal")
        f.fillPoly({{10, 9}, {12, 1}, {14, 9}}, k.light);
    if (stem == "helmetFrost")
        f.fillPoly({{4, 12}, {2, 5}, {7, 10}}, k.light), f.fillPoly({{20, 12}, {22, 5}, {17, 10}}, k.light);
    f.outline(rgba(30, 28, 36));
}

void drawArmourIcon(Canvas& f, const std::string& stem)
{
    Colours k = coloursOf(stem);
    // Stems ending in "Legs" draw trousers. Every other stem draws a chestpiece with shoulder
    // pads.
    if (endsWith(stem, "Legs")) {
        f.fillRect(6, 4, 12, 5, k.main);
        f.fillRect(6, 8, 5, 12, k.main), f.fillRect(13, 8, 5, 12, k.main);
        f.fillRect(5, 19, 6, 3, k.dark), f.fillRect(13, 19, 6, 3, k.dark);
        f.fillRect(6, 4, 12, 1, k.light);
    } else {
        f.fillPoly({{4, 6}, {20, 6}, {18, 21}, {6, 21}}, k.main);
        f.fillRect(1, 6, 5, 9, k.dark), f.fillRect(18, 6, 5, 9, k.dark);
        f.fillRect(9, 4, 6, 3, k.dark);
        f.line(12, 8, 12, 20, 1, k.light);
        f.fillRect(6, 16, 12, 2, k.dark);
    }
    f.outline(rgba(30, 28, 36));
}

} // namespace assetgen
