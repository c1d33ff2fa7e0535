// Drawing the player: the paper doll (arms, legs and body from the sheets of the armour worn, the
// head, the sword and its effects) by pose and attack, the death animation, the placement preview
// and the hints under the pointer.
#include "living/character.h"

#include "assets_api/armorDefinition.h"
#include "assets_api/decorationDefinition.h"
#include "assets_api/staticContainer.h"
#include "assets_api/swordDefinition.h"
#include "files/fileSystem.h"
#include "common/guiFonts.h"
#include "living/characterRenderer.h"
#include "living/decoration.h"
#include "living/playerAction.h"
#include "living/worldEditing.h"
#include "sprite/metaTexture.h"
#include "sprite/sprites.h"
#include "terra/world.h"
#include "window/view.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

namespace {

// Frames past a table's end show its last entry.
template <std::size_t N> int entry(const std::array<int, N>& table, int frame)
{
    // Clamped at both ends: with six entries, frame 9 shows entry 5 and frame -1 shows entry 0.
    return table[static_cast<std::size_t>(std::clamp(frame, 0, static_cast<int>(N) - 1))];
}

// Non-negative remainder, for the cycling tables.
int wrap(int frame, int n) { return ((frame % n) + n) % n; }

// Truncation, so a clock of 2.7 shows frame 2.
int clockFrame(float clock) { return static_cast<int>(clock); }

// The armour index of a place that shows nothing: no table holds it.
constexpr std::uint32_t noArmour = std::numeric_limits<std::uint32_t>::max();

// Makes the named atlas current; false, leaving the current one, when it is not registered.
bool useAtlas(const std::string& name)
{
    if (!amb::metatextureExists(name))
        return false;
    amb::metatextureUse(name);
    return true;
}

// A sprite of the current atlas, when the atlas has it.
void sprite(const std::string& name, int frame, float x, float y, float xScale, float yScale, float angle = 0.f)
{
    // A missing sprite draws nothing, and a negative frame draws frame 0.
    if (amb::spriteExists(name))
        amb::drawSpriteExt(name, static_cast<unsigned>(std::max(frame, 0)), x, y, xScale, yScale, angle);
}

std::string armourName(std::uint32_t index)
{
    // An unknown armour index gives an empty name.
    const ArmorDefinition* armour = StaticContainer<ArmorDefinition>::find(index);
    return armour ? armour->name : std::string();
}

// The sprite of the sword a hand holds, -1 when it holds none.
int swordSprite(const CharacterAction* action, int hand)
{
    // The hand is 0 or 1. Anything but a sword, or a sword index with no definition, gives -1.
    if (!action || action->actionKind(hand) != ActionSword)
        return -1;
    const SwordDefinition* sword =
        StaticContainer<SwordDefinition>::find(static_cast<unsigned>(action->itemIndex(hand)));
    return sword ? sword->sprite : -1;
}

// One limb or the body: sprite name, frame added to the clock's, horizontal offset (times s).
struct Part {
    // A null name skips the part.
    const char* name = nullptr;
    // Offsets the pose clock, so the back limbs of the walk and the run cycle ahead of the front
    // ones.
    int frameAdd = 0;
    // Multiplied by the facing sign, so the offset mirrors with the doll.
    int dx = 0;
};

struct PoseParts {
    Part backArm, frontArm, body, backLeg, frontLeg;
};

PoseParts partsOf(int pose)
{
    // The special moves set 7 (slice up), 8 (thrust), 9 (double slice) and 10 (dive). Any pose not
    // listed, 0 and 1 among them, uses the idle sheets.
    switch (pose) {
    case 2:
        // The back arm runs 4 frames ahead and 5 pixels further along; the back leg runs 4 frames
        // ahead at the same place.
        return {{"walkArm", 4, 5}, {"walkArm"}, {"walkBody"}, {"walkLeg", 4}, {"walkLeg"}};
    case 3:
        return {{"runArm", 5, 7}, {"runArm", 0, 2}, {"runBody", 0, 2}, {"runLeg", 5, 2}, {"runLeg", 0, 2}};
    case 4:
        return {{"jumpArmL"}, {"jumpArmR"}, {"jumpBody"}, {"jumpLegL"}, {"jumpLegR"}};
    case 5:
        return {{"dashFrontArmL"}, {"dashFrontArmR"}, {"dashFrontBody"}, {"dashFrontLegL"}, {"dashFrontLegR"}};
    case 6:
        return {{"dashBackArmL"}, {"dashBackArmR"}, {"dashBackBody"}, {"dashBackLegL"}, {"dashBackLegR"}};
    case 7:
        return {{"sliceDUArmL"}, {"sliceDUArmR"}, {"sliceDUBody"}, {"sliceDULegL"}, {"sliceDULegR"}};
    case 8:
        return {{"thrustArmL"}, {"thrustArmR"}, {"thrustBody"}, {"thrustLegL"}, {"thrustLegR"}};
    case 9:
        // In this pose and the dive, the back arm takes the R sprite and the front arm the L one,
        // the reverse of the other poses.
        return {
            {"doubleSliceArmR"}, {"doubleSliceArmL"}, {"doubleSliceBody"}, {"doubleSliceLegL"}, {"doubleSliceLegR"}};
    case 10:
        return {{"diveArmR"}, {"diveArmL"}, {"diveBody"}, {"diveLegL"}, {"diveLegR"}};
    default:
        return {{"idleArmL"}, {"idleArmR"}, {"idleBody"}, {"idleLegL"}, {"idleLegR"}};
    }
}

struct Point {
    float x, y;
};

// Where the head is drawn.
Point headPoint(const CharacterRenderer& r, float x, float y, float s)
{
    const int pose = r.m_pose;
    // Kinds 1 to 3 draw the slice sheets in place of the arms and body, so in these four poses the
    // head follows the attack clock.
    const bool swinging = r.m_attack >= 1 && r.m_attack <= 3;
    if (swinging && (pose == 0 || pose == 2 || pose == 3 || pose == 4)) {
        // There is one entry per attack frame, and later frames hold the last entry.
        static constexpr std::array<int, 6> ox{17, 19, 23, 23, 21, 20}, oy{8, 8, 9, 9, 8, 7};
        const int f = clockFrame(r.m_attackClock);
        // The base turns sheet coordinates into offsets from the feet centre: attack frame 2 while
        // standing gives x + 4s and y - 28.
        const int base = (pose == 0 || pose == 3) ? 19 : 20;
        return {x + static_cast<float>(entry(ox, f) - base) * s,
            y + static_cast<float>((pose == 0 ? -37 : -38) + entry(oy, f))};
    }
    // Otherwise the pose clock picks the entry: the walk and run cycle, while the other poses hold
    // their last entry.
    const int f = clockFrame(r.m_poseClock);
    switch (pose) {
    case 2: {
        static constexpr std::array<int, 4> bob{3, 1, 0, 2};
        // Frame 5 of the walk wraps to 1, a bob of 1, so the head is drawn at y - 29.
        return {x, y - 28.f - static_cast<float>(bob[static_cast<std::size_t>(wrap(f, 4))])};
    }
    case 3: {
        static constexpr std::array<int, 5> bob{1, 2, 1, 0, 0};
        return {x + s, y - 30.f - static_cast<float>(bob[static_cast<std::size_t>(wrap(f, 5))])};
    }
    case 4: {
        static constexpr std::array<int, 7> ox{24, 23, 22, 22, 22, 22, 21}, oy{14, 11, 7, 12, 16, 12, 11};
        return {x + static_cast<float>(entry(ox, f) - 21) * s, y - 38.f + static_cast<float>(entry(oy, f))};
    }
    case 5:
        return {x + 4.f * s, y - 23.f};
    case 6:
        return {x - s, y - 29.f};
    case 7: {
        static constexpr std::array<int, 4> ox{25, 24, 23, 22}, oy{9, 9, 8, 7};
        return {x + static_cast<float>(entry(ox, f) - 23) * s, y - 27.f + static_cast<float>(entry(oy, f))};
    }
    case 8: {
        static constexpr std::array<int, 4> ox{11, 27, 24, 23}, oy{7, 16, 15, 14};
        return {x + static_cast<float>(entry(ox, f) - 17) * s, y - 38.f + static_cast<float>(entry(oy, f))};
    }
    case 9: {
        static constexpr std::array<int, 10> ox{16, 17, 22, 23, 24, 25, 26, 19, 17, 16};
        static constexpr std::array<int, 10> oy{8, 7, 14, 15, 17, 16, 16, 13, 13, 13};
        return {x + static_cast<float>(entry(ox, f) - 18) * s, y - 37.f + static_cast<float>(entry(oy, f))};
    }
    case 10: {
        static constexpr std::array<int, 9> ox{7, 8, 7, 7, 7, 7, 7, 7, 7}, oy{30, 31, 30, 29, 30, 29, 28, 28, 28};
        // Subtracted rather than added, because the dive draws the doll flipped once more.
        return {x - static_cast<float>(entry(ox, f) - 10) * s, y - 46.f + static_cast<float>(entry(oy, f))};
    }
    default:
        return {x, y - 30.f};
    }
}

// Face and hair or helmet at the head point; the dive turns the head a quarter and flips it.
void drawHead(const CharacterRenderer& r, int head, Point p, float s)
{
    const bool dive = r.m_pose == 10;
    // The dive turns the head 90 degrees and puts the facing sign on y instead of x.
    const float xs = dive ? 1.f : s, ys = dive ? s : 1.f, angle = dive ? 90.f : 0.f;
    // Without the head atlas nothing of the head is drawn, the helmet included.
    if (!useAtlas("playerHead"))
        return;
    for (const char* face : {"head", "mouth1", "eyes1"})
        sprite(face, 0, p.x, p.y, xs, ys, angle);
    if (head < 0) {
        // A bare head (an index below 0) shows hair frame 7.
        sprite("hair", 7, p.x, p.y, xs, ys, angle);
        return;
    }
    // The helmet sprite is named after the armour, in the "helmets" atlas.
    if (useAtlas("helmets"))
        sprite(armourName(static_cast<std::uint32_t>(head)), 0, p.x, p.y, xs, ys, angle);
}

// The sword drawn rotated by a s + 360 (mirroring negates the rotation).
void sword(int w, float x, float y, float s, float a = 0.f)
{
    // The index is checked against the weapons atlas after switching to it. A mirrored 45 degrees
    // is drawn at -45 + 360 = 315.
    if (w >= 0 && useAtlas("weapons") && w < amb::metatextureGet()->spriteCount())
        amb::drawSpriteExt(w, 0, x, y, s, 1.f, a * s + 360.f);
}

void swordEffect(const char* name, int frame, float x, float y, float s)
{
    if (useAtlas("sword_effects"))
        sprite(name, frame, x, y, s, 1.f);
}

// The weapon behind the doll: the swing with its slice, or the sword carried by pose.
void weaponBehind(const CharacterRenderer& r, int w, float x, float y, float s)
{
    const int pose = r.m_pose;
    // A running swing of kind 2 or 3 takes over here. The slice effect shows at attack frames 2
    // and 3, as its own frames 0 and 1.
    if ((r.m_attack == 2 || r.m_attack == 3) && r.m_attackClock != 0.f) {
        static constexpr std::array<int, 6> ox{19, 19, 38, 38, 36, 32}, oy{11, 11, 26, 26, 25, 25};
        // The sword lies back at 225 degrees for frames 0 and 1, then is drawn level.
        static constexpr std::array<int, 6> a{225, 225, 0, 0, 0, 0};
        const int f = clockFrame(r.m_attackClock);
        if (f == 2 || f == 3)
            swordEffect("swordSliceEffect", f - 2, x, y, s);
        sword(w, x + static_cast<float>(entry(ox, f) - 20) * s, y - 48.f + static_cast<float>(entry(oy, f)), s,
            static_cast<float>(entry(a, f)));
        return;
    }
    const int f = clockFrame(r.m_poseClock);
    switch (pose) {
    case 0:
        sword(w, x + 2.f * s, y - 17.f, s);
        break;
    case 2: {
        // The walk backward plays the bob backward.
        static constexpr std::array<int, 8> ox{12, 12, 10, 7, 9, 14, 14, 15}, oy{30, 33, 34, 30, 32, 34, 33, 29};
        // Frame 0 uses entry 7, frame 1 entry 6, and so on.
        const int i = 7 - wrap(f, 8);
        // Table values are halved as integers: entry 7 gives 15 / 2 = 7, so the sword is drawn at
        // x - s.
        sword(w, x + static_cast<float>(6 - entry(ox, i) / 2) * s, y + static_cast<float>(entry(oy, i) / 2 - 34), s);
        break;
    }
    case 3: {
        static constexpr std::array<int, 10> ox{31, 44, 51, 55, 51, 46, 33, 14, 12, 19};
        static constexpr std::array<int, 10> oy{62, 54, 48, 41, 48, 51, 58, 57, 53, 58};
        static constexpr std::array<int, 10> a{6, 48, 65, 72, 65, 48, 6, 349, -18, 353};
        // Adding 5 starts the run's sword half a cycle on, so frame 0 uses entry 5.
        const int i = wrap(f + 5, 10);
        sword(w, x + static_cast<float>(entry(ox, i) / 2 - 14) * s, y + static_cast<float>(entry(oy, i) / 2 - 49), s,
            static_cast<float>(entry(a, i)));
        break;
    }
    case 4: {
        static constexpr std::array<int, 7> ox{36, 35, 35, 37, 38, 38, 36}, oy{34, 34, 16, 28, 26, 20, 18};
        static constexpr std::array<int, 7> a{0, 6, 44, 45, 45, 50, 60};
        sword(w, x + static_cast<float>(entry(ox, f) / 2 - 4) * s, y + static_cast<float>(entry(oy, f) / 2 - 42), s,
            static_cast<float>(entry(a, f)));
        break;
    }
    case 7: {
        // The slice-up pose holds the sword at a fixed 23 degrees.
        static constexpr std::array<int, 4> ox{44, 44, 44, 42}, oy{11, 10, 9, 10};
        sword(w, x + static_cast<float>(entry(ox, f) - 27) * s, y - 35.f + static_cast<float>(entry(oy, f)), s, 23.f);
        break;
    }
    case 9: {
        static constexpr std::array<int, 10> ox{45, 46, 25, 26, 26, 26, 30, 39, 37, 36};
        static constexpr std::array<int, 10> oy{14, 11, 30, 30, 30, 25, 22, 21, 21, 20};
        static constexpr std::array<int, 10> a{180, 160, 200, 200, 180, 180, 160, 200, 200, 200};
        sword(w, x + static_cast<float>(entry(ox, f) - 31) * s, y - 46.f + static_cast<float>(entry(oy, f)), s,
            static_cast<float>(entry(a, f)));
        break;
    }
    default:
        break;
    }
}

// The weapon in front: the special moves' effects, and the thrust's sword and arm.
void weaponInFront(const CharacterRenderer& r, int w, const std::string& bodyAtlas, float x, float y, float s)
{
    // During a swing the front layer draws nothing, since weaponBehind has already drawn the
    // blade.
    if ((r.m_attack == 2 || r.m_attack == 3) && r.m_attackClock != 0.f)
        return;
    const int f = clockFrame(r.m_poseClock);
    switch (r.m_pose) {
    case 7:
        if (f == 0 || f == 1)
            swordEffect("swordFxSliceDU", f, x, y, s);
        break;
    case 9:
        // Shows effect frames 0 and 1 at pose frames 2 and 3, and frame 2 for the second stroke at
        // 7, all 10 pixels lower.
        if (f == 2 || f == 3)
            swordEffect("swordDoubleSliceEffect", f - 2, x, y + 10.f, s);
        else if (f == 7)
            swordEffect("swordDoubleSliceEffect", 2, x, y + 10.f, s);
        break;
    case 10:
        // The dive effect starts once the pose clock passes 2 and counts its frames from there, so
        // a clock of 3.5 shows effect frame 1.
        if (r.m_poseClock > 2.f)
            swordEffect("swordDiveEffect", clockFrame(r.m_poseClock - 2.f), x, y, s);
        break;
    case 8: {
        // Before frame 1 the thrust shows only the sword, unrotated, at x - 8s.
        if (f <= 0) {
            sword(w, x - 8.f * s, y - 20.f, s);
            break;
        }
        static constexpr std::array<int, 3> ox{23, 20, 19}, oy{25, 24, 23};
        // Pose frame 1 uses entry 0, and frames past 3 hold entry 2.
        const int i = f - 1;
        // The matrix cannot change inside an open sprite batch.
        amb::spriteBatchBreak();
        glPushMatrix();
        // Translates and then rotates, so the sword, arm and effect are all drawn about the
        // translated point, which becomes the origin.
        glTranslatef(x + static_cast<float>(entry(ox, i) - 16) * s, y + static_cast<float>(entry(oy, i) - 45), 0.f);
        // Uses the same mirrored rotation as sword, applied once to all three sprites.
        glRotatef(r.m_thrustAngle * s + 360.f, 0.f, 0.f, 1.f);
        sword(w, 11.f * s, 0.f, s);
        if (useAtlas(bodyAtlas))
            sprite("arm", 0, 0.f, 0.f, s, 1.f);
        if (f == 1)
            swordEffect("swordThrustEffect", 0, 0.f, 0.f, s);
        amb::spriteBatchBreak();
        // The second break flushes the sprites drawn under the rotated matrix before the matrix is
        // popped.
        glPopMatrix();
        break;
    }
    default:
        break;
    }
}

// Both are defined after draw, at the end of the file.
void drawPlacementPreview(const Character& c);
void drawPointerHint(const Character& c);

} // namespace

void CharacterRenderer::draw(const CharacterAction* action, int head, std::uint32_t body, std::uint32_t legs, float x,
    float y, float aim, bool mirrored, bool showWeapon) const
{
    // The facing sign that every offset and horizontal scale is multiplied by.
    const float s = mirrored ? -1.f : 1.f;
    const std::string bodyAtlas = armourName(body), legsAtlas = armourName(legs);
    // With the primary flag set, hand 0 is tried first. Otherwise, or when hand 0 holds no sword,
    // hand 1's sword is drawn.
    int w = m_primaryHand ? swordSprite(action, 0) : -1;
    if (w < 0)
        w = swordSprite(action, 1);

    if (showWeapon && m_attack != 1)
        weaponBehind(*this, w, x, y, s);

    const PoseParts parts = partsOf(m_pose);
    const int f = clockFrame(m_poseClock);
    // The dive draws the whole doll flipped once more, a little lower.
    const bool dive = m_pose == 10;
    const float px = x, py = dive ? y + 8.f : y, xs = dive ? -s : s;
    const auto limb = [&](const Part& p, const std::string& atlas) {
        if (p.name && useAtlas(atlas))
            sprite(p.name, f + p.frameAdd, px + static_cast<float>(p.dx) * s, py, xs, 1.f);
    };
    // Kinds 1 to 3 replace the arms and body with the slice sheets at the attack clock's frame,
    // drawn 14 pixels up.
    const bool slicing = m_attack >= 1 && m_attack <= 3;
    // Arms and body of a swing or throw, over the legs of the pose.
    const auto slice = [&](const char* name) {
        // Slice sprites sit one pixel further along in the idle and run poses.
        if (useAtlas(bodyAtlas))
            sprite(name, clockFrame(m_attackClock), (m_pose == 0 || m_pose == 3) ? x + s : x, y - 14.f, s, 1.f);
    };
    const auto castArm = [&](float ax) {
        static constexpr std::array<int, 5> bob{1, 2, 1, 0, 0};
        // While running, the cast arm bobs 1 to 3 pixels with the run cycle.
        const float b = m_pose == 3 ? 1.f + static_cast<float>(bob[static_cast<std::size_t>(wrap(f, 5))]) : 0.f;
        // An aim pointing left (between 90 and 270) is turned back by 180, so an aim of 200
        // rotates the arm by 20.
        const float rotation = (aim > 90.f && aim < 270.f) ? aim - 180.f : aim;
        if (useAtlas(bodyAtlas))
            sprite("arm", 0, ax, y - 27.f - b, s, 1.f, rotation);
    };
    // From pose clock 1 the thrust draws its arm in front with the sword, so the pose arms are
    // left out.
    const bool armsShown = !(m_pose == 8 && m_poseClock >= 1.f);

    // Parts are drawn from back to front: back arm, back leg, body, head, front leg, front arm. A
    // cast of kind 4 replaces the back arm and kind 5 the front arm, and from pose clock 7 the
    // double slice hides the front arm.
    if (slicing)
        slice("sliceTopArmL");
    else if (m_attack == 4)
        castArm(x + 4.f * s);
    else if (armsShown)
        limb(parts.backArm, bodyAtlas);
    limb(parts.backLeg, legsAtlas);
    if (slicing)
        slice("sliceTopBody");
    else
        limb(parts.body, bodyAtlas);
    drawHead(*this, head, headPoint(*this, x, y, s), s);
    limb(parts.frontLeg, legsAtlas);
    if (slicing)
        slice("sliceTopArmR");
    else if (m_attack == 5)
        castArm(x);
    else if (armsShown && !(m_pose == 9 && m_poseClock >= 7.f))
        limb(parts.frontArm, bodyAtlas);

    if (showWeapon)
        weaponInFront(*this, w, bodyAtlas, x, y, s);
}

void Character::drawAppearance(
    const CharacterRenderer& renderer, float x, float y, bool mirrored, bool showWeapon) const
{
    // Slots 7, 11 and 15 show their armour over what 4, 8 and 12 wear.
    const auto shown = [this](int visual, int worn) -> const ItemSlot& {
        const ItemSlot& v = m_action->equipmentSlot(visual);
        return v.isEmpty() ? m_action->equipmentSlot(worn) : v;
    };
    const ItemSlot& head = shown(7, 4);
    const ItemSlot& body = shown(11, 8);
    const ItemSlot& legs = shown(15, 12);
    // An empty place names no sheet.
    const auto index = [](const ItemSlot& slot) { return slot.isEmpty() ? noArmour : std::uint32_t{slot.index()}; };
    // A head of -1 shows hair instead of a helmet.
    renderer.draw(m_action, head.isEmpty() ? -1 : static_cast<int>(head.index()), index(body), index(legs), x, y,
        aimDirection(), mirrored, showWeapon);
}

void Character::draw() const
{
    // Position is truncated to whole pixels. The feet centre sits 10 right and 48 below, the
    // bottom middle of the 20 by 48 hit box.
    const float x = static_cast<float>(static_cast<int>(position.x));
    const float y = static_cast<float>(static_cast<int>(position.y));
    if (isAlive()) {
        // No weapon while a primary cast pose lasts.
        drawAppearance(m_renderer, x + 10.f, y + 48.f, isReversed(), m_primarySpellPose <= 0.f);
    } else if (useAtlas("playerHead") && amb::spriteExists("death")) {
        // The death animation holds its last frame once the clock passes it.
        const int last = amb::spriteGetNumber("death") - 1;
        sprite("death", std::min(clockFrame(m_deathClock), last), position.x + 10.f, position.y + 48.f,
            isReversed() ? -1.f : 1.f, 1.f);
    }
    drawPlacementPreview(*this);
    // The preview and the hint are drawn whether the player is dead or alive.
    drawPointerHint(*this);
}

namespace {

// What the primary hand would place on the pointed tile, half see-through for a decoration.
void drawPlacementPreview(const Character& c)
{
    const float px = c.pointerX(), py = c.pointerY();
    // Flooring keeps negative coordinates on the correct tile: -5 snaps to -16, not 0.
    const int tx = static_cast<int>(std::floor(px / 16.f)) * 16, ty = static_cast<int>(std::floor(py / 16.f)) * 16;
    const PlayerAction& action = c.action();
    // Only the primary hand's block or decoration is previewed.
    const int kind = action.actionKind(0);
    if (kind == ActionBlock) {
        action.drawBrushPreview(0, tx, ty, c.m_brushPattern, c.m_brushRotation, action.blockIndex(0), true);
        return;
    }
    if (kind != ActionDecoration)
        return;
    const int index = action.decorationIndex(0);
    const DecorationDefinition* d = StaticContainer<DecorationDefinition>::find(static_cast<unsigned>(index));
    if (!d || !useAtlas("decoration"))
        return;
    // A flip applies only when the player asked for it and the decoration's placement allows it.
    const bool flipX = c.m_flipX && (d->placement & DecorationDefinition::FlipH);
    const bool flipY = c.m_flipY && (d->placement & DecorationDefinition::FlipV);
    const auto [dx, dy] = decorationAnchorOffset(static_cast<unsigned>(index), flipY);
    // Drawn at 85 % opacity; the colour is reset afterwards so later drawing is opaque again.
    glColor4f(1.f, 1.f, 1.f, 0.85f);
    // The anchor offset is counted in tiles, hence the factor 16.
    amb::drawSpriteReversed(d->sprite, 0, tx + 16 * dx, ty + 16 * dy, flipX, flipY);
    glColor4f(1.f, 1.f, 1.f, 1.f);
}

// What a click of R would do to the decoration under the pointer: open a chest for its price, or
// use a door or a station.
void drawPointerHint(const Character& c)
{
    terra::World* world = terra::World::instance;
    if (!world)
        return;
    const float px = c.pointerX(), py = c.pointerY();
    const Decoration* d = decorationAt(*world, px, py);
    if (!d)
        return;
    const DecorationDefinition& def = d->def();
    const amb::Font& font = GuiFonts::instance().regular();
    // A chest shows the soul icon and its price, with R on the line below. A door, a craft station
    // or craftSpellBullet shows only R.
    if (def.chest) {
        if (useAtlas("userInterface"))
            sprite("soulIcon", 0, px + 10.f, py - 6.f, 1.f, 1.f);
        font.draw(px + 22.f, py, amb::toString(def.chestPrice) + "\nR");
    } else if (!def.craftStation.isVoid() || def.door || def.craftSpellBullet) {
        font.draw(px + 8.f, py, "R");
    }
}

} // namespace
