// The player's reach, the swing of a sword, pickaxe or axe with what it chops, takes or digs, the
// automatic pickaxe target, and the casting of a spell item.
#include "assets_api/blockDefinition.h"
#include "assets_api/soundDefinition.h"
#include "assets_api/staticContainer.h"
#include "assets_api/swordDefinition.h"
#include "common/gameSoundBank.h"
#include "common/objectType.h"
#include "living/character.h"
#include "living/effects/simpleParticles.h"
#include "living/playerAction.h"
#include "living/tree.h"
#include "living/worldEditing.h"
#include "living/itemSpells.h"
#include "terra/world.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr float tilePixels = 16.f;

int tileOf(float v) { return static_cast<int>(v / tilePixels); }

// Maps a pixel coordinate to the centre of its tile. Example: 35 is in tile 2, which gives 2 * 16
// + 8 = 40.
float tileCentre(float v) { return static_cast<float>(tileOf(v)) * tilePixels + 8.f; }

// In this file, any front block id above 5 counts as something the automatic pickaxe can aim at.
bool solidFront(const terra::World& world, int column, int row) { return world.tileAt(column, row).frontId > 5; }

} // namespace

// Measures from the centre of the player's box to the centre of the tile that holds (px, py). It
// does not measure to the point itself. Each difference is truncated to an int before the test.
// The limits are 112 pixels sideways and 64 vertically, which is 7 and 4 tiles. Example: box
// centre x 100 and px 215 give a tile centre of 216, so dx is -116 and the tile is out of reach.
bool Character::tileInReach(float px, float py) const
{
    const amb::Pt2 c = boundingBox().center();
    const int dx = static_cast<int>(c.x - tileCentre(px));
    const int dy = static_cast<int>(c.y - tileCentre(py));
    return std::abs(dx) <= 112 && std::abs(dy) <= 64;
}

bool Character::pointedTileInReach() const { return tileInReach(pointerX(), pointerY()); }

// Euclidean distance to the centre of the pointed tile, not to the pointer itself.
float Character::distanceToPointedTile() const
{
    const amb::Pt2 c = boundingBox().center();
    return amb::Vec2::distance({c.x, c.y}, {tileCentre(pointerX()), tileCentre(pointerY())});
}

// Only attack states 0, 4 and 5 let useTool start a new swing. Any other renderer attack value
// refuses it.
bool Character::handsFree() const
{
    const std::int32_t a = m_renderer.m_attack;
    return a == 0 || a == 4 || a == 5;
}

// Finds the solid tile in a window around the player that lies nearest the aim line, on the
// pointer's side. It then walks the aim ray pixel by pixel for up to 96 pixels, looking for the
// first solid pixel. It returns whichever of the two is closer to the player. With no world, or
// with the pointer exactly on the centre, the pointer position itself is returned.
amb::Vec2 Character::automaticTarget() const
{
    const amb::Pt2 centre = boundingBox().center();
    const amb::Vec2 c{centre.x, centre.y}, m{pointerX(), pointerY()}, d = m - c;
    const float length = d.length();
    const terra::World* world = terra::World::instance;
    // With the pointer on the centre there is no aim line to follow.
    if (world == nullptr || length == 0.f)
        return m;
    // p1 and p2 are the centre moved by d turned 90 degrees each way. The line through them is
    // perpendicular to the aim, so the sign of the cross product tells ahead from behind.
    const amb::Vec2 p1 = c + amb::Vec2{-d.y, d.x}, p2 = c + amb::Vec2{d.y, -d.x};
    amb::Vec2 a = m;
    float best = 0;
    bool found = false;
    const int cc = tileOf(c.x), cr = tileOf(c.y);
    // The window is 12 columns (cc - 6 to cc + 5) by 6 rows (cr - 3 to cr + 2), which is not
    // centred on the player's tile.
    for (int column = cc - 6; column <= cc + 5; ++column) {
        for (int row = cr - 3; row <= cr + 2; ++row) {
            if (!solidFront(*world, column, row))
                continue;
            const amb::Vec2 t{
                static_cast<float>(column) * tilePixels + 8.f, static_cast<float>(row) * tilePixels + 8.f};
            // Only tiles on the pointer's side of the player.
            if (amb::Vec2::cross(p1 - t, p2 - t) <= 0.f)
                continue;
            // Perpendicular distance from the tile centre to the aim line, |d x (c - t)| / |d|.
            // Example: d = (10, 0) and c - t = (-20, -8) give a cross product of -80, so the
            // distance is 8. The strict test below keeps the first tile found on a tie.
            const float distance = std::abs(amb::Vec2::cross(d, c - t)) / length;
            if (!found || distance < best) {
                found = true;
                best = distance;
                a = t;
            }
        }
    }
    // b starts equal to a, so a ray that meets nothing leaves the tile choice a standing.
    amb::Vec2 b = a;
    const amb::Vec2 unit = d * (1.f / length);
    amb::Vec2 p = c;
    for (int i = 0; i < 96; ++i) {
        p += unit;
        if (solidFront(*world, tileOf(p.x), tileOf(p.y))) {
            b = p;
            break;
        }
    }
    // The ray hit is a pixel on the tile edge, not a tile centre. On equal distances the window
    // choice a wins.
    return (c - b).lengthSquared() < (c - a).lengthSquared() ? b : a;
}

// Reads the hand from the renderer's primary flag, which useTool sets. It is null unless that
// hand's action is a sword.
const SwordDefinition* Character::actingSword() const
{
    const int hand = m_renderer.m_primaryHand ? 0 : 1;
    if (m_action->actionKind(hand) != ActionSword)
        return nullptr;
    return StaticContainer<SwordDefinition>::find(static_cast<unsigned>(m_action->itemIndex(hand)));
}

// Returns false only when the hand's item has no sword definition, or when the cooldown or a
// running attack refuses the swing. Once the swing starts it returns true, whether or not anything
// was cut, removed or dug. With no dig power it can only chop trees. Otherwise removing a
// decoration takes precedence over digging.
bool Character::useTool(bool primary)
{
    const int hand = primary ? 0 : 1;
    const SwordDefinition* sword =
        StaticContainer<SwordDefinition>::find(static_cast<unsigned>(m_action->itemIndex(hand)));
    if (sword == nullptr)
        return false;
    const SwordDefinition& s = *sword;
    // The hand is recorded even when the swing is refused below, so actingSword follows the last
    // hand tried.
    m_renderer.m_primaryHand = primary;
    if (m_toolCooldown != 0 || !handsFree())
        return false;
    playSound(GameSoundBank::Slice);
    m_renderer.startAttack(primary ? 2 : 3, s.useAnimationSpeed);
    m_swingCanHit = true;
    terra::World* world = terra::World::instance;
    if (world == nullptr)
        return true;
    const float px = pointerX(), py = pointerY();
    // A negative dig power is treated as 0, which selects the cutting path.
    const int mining = s.digPower < 0 ? 0 : s.digPower;
    if (mining == 0) {
        // The 5-unit tree cooldown is set on every reachable cutting swing, even when no living
        // tree is under the pointer.
        if (pointedTileInReach() && m_treeCooldown == 0 && s.cutPower != 0) {
            auto* tree = dynamic_cast<TreePlain*>(instancePosition(px, py, ObjectType::TreePlain, 0));
            if (tree != nullptr && tree->hitPoints() > 0) {
                tree->hit(s.cutPower);
                GameSoundBank::instance().playAt(GameSoundBank::TreeCut, px, py);
            }
            m_treeCooldown = 5;
        }
        return true;
    }
    if (pointedTileInReach() && removeDecorationAt(*world, px, py)) {
        GameSoundBank::instance().playAt(GameSoundBank::DecorationRemove, px, py);
        return true;
    }
    // In automatic mode the reach test applies to the chosen target, so a target out of reach digs
    // nothing even if the pointer is close.
    const amb::Vec2 t = m_pickaxeAutomatic ? automaticTarget() : amb::Vec2{px, py};
    if (!tileInReach(t.x, t.y))
        return true;
    const std::uint16_t id = digTile(*world, t.x, t.y, mining);
    // Ids below 3 get no sound and no particles.
    if (id < 3)
        return true;
    const BlockDefinition* block = StaticContainer<BlockDefinition>::find(id);
    if (block == nullptr)
        return true;
    // The block's sound plays at the player's position, not at the tile.
    if (block->sound.category != AssetCategory::Void)
        if (const SoundDefinition* sound = StaticContainer<SoundDefinition>::find(block->sound.index))
            if (sound->sound)
                playSoundAt(*sound->sound, position.x, position.y);
    // Ten particles in the block's debris colour, only for ids 6 and up, placed at the dug point.
    if (id >= 6)
        spawnParticleBurst(static_cast<int>(t.x), static_cast<int>(t.y), block->debrisColor.toRgb(), 10);
    return true;
}

void Character::castSpells(const ItemSlot& slot)
{
    // Shared: a spell may change or empty the list while it is cast.
    const std::shared_ptr<SpellList> list = slot.spells();
    // An empty slot or a slot without spells casts nothing.
    if (list)
        castSpellList(list, *this);
}
