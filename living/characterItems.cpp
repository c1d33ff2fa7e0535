// What the player's two hands do each frame: the live sword swing's zone, and the presses and holds
// of mouse buttons 1 (primary hand) and 2 (selected hand) by the kind of item each hand holds.
#include "ambience/gameSoundBank.h"
#include "assets_api/staticContainer.h"
#include "assets_api/swordDefinition.h"
#include "game/objectType.h"
#include "game/playerSkills.h"
#include "living/boomerang.h"
#include "living/character.h"
#include "living/damageZone.h"
#include "living/input.h"
#include "living/playerAction.h"
#include "living/seedHarvest.h"
#include "living/worldEditing.h"
#include "math/mathFunctions.h"
#include "scene/instanceCreate.h"
#include "terra/world.h"

namespace {

constexpr int primaryHand = 0;
constexpr int selectedHand = 1;
// Below this distance a torch goes in with a click, a decoration with a hold.
constexpr float placeDistance = 128.f;
// Below this distance button 2 takes a decoration away.
constexpr float removeDistance = 80.f;

const amb::Rect& swingShape()
{
    static const amb::Rect shape(0, 0, 64, 54);
    return shape;
}

} // namespace

// Only the flip flags change while the interface holds the mouse; everything after the early
// return waits, including damage from a swing already under way.
bool Character::useItem()
{
    const CharacterBrain& in = *m_brain;
    // The mirroring of placed decorations follows the keys even over the interface.
    if (in.held(InputBits::Left))
        m_flipX = true;
    if (in.held(InputBits::Right))
        m_flipX = false;
    if (in.held(InputBits::Up))
        m_flipY = true;
    if (in.held(InputBits::Down))
        m_flipY = false;
    if (guiHasMouse)
        return false;
    // The two kinds are read once and handed to every handler, so each handler decides on the
    // kinds as they stood when this call began.
    const int k0 = m_action->actionKind(primaryHand), k1 = m_action->actionKind(selectedHand);
    // The primary hand wins when both spell poses are running; the renderer drops attacks 4 and 5
    // at its next step, so the pose is renewed here on each call while its value stays above 0.
    if (k0 == ActionSpell && m_primarySpellPose > 0)
        m_renderer.startAttack(4, 0);
    else if (k1 == ActionSpell && m_secondarySpellPose > 0)
        m_renderer.startAttack(5, 0);
    // Damage comes only while the renderer runs the swing of a hand that still holds a sword:
    // attack 2 for hand 0, attack 3 for hand 1.
    if (k0 == ActionSword && m_renderer.m_attack == 2)
        swingSword(primaryHand);
    else if (k1 == ActionSword && m_renderer.m_attack == 3)
        swingSword(selectedHand);
    // Handlers run in this order and the first that returns true ends the call; pressing button 1
    // on food eats and returns true, so button 2 is not looked at in that call.
    if (in.pressed(InputBits::Primary) && pressPrimary(k0, k1))
        return true;
    if (in.pressed(InputBits::Secondary) && pressSecondary(k0, k1))
        return true;
    if (in.held(InputBits::Primary) && holdPrimary(k0))
        return true;
    if (in.held(InputBits::Secondary))
        return holdSecondary(k0, k1);
    return false;
}

void Character::swingSword(int hand)
{
    // Without a sword definition for the item index, no cooldown is set and no damage is dealt.
    const SwordDefinition* sword =
        StaticContainer<SwordDefinition>::find(static_cast<unsigned>(m_action->itemIndex(hand)));
    if (sword == nullptr)
        return;
    const SwordDefinition& s = *sword;
    // Counted down only once the swing is over.
    m_toolCooldown = static_cast<float>(s.useValue);
    const float clock = m_renderer.m_attackClock;
    // Hits land only for clock values 2 to 5; from 0.01 the clock grows by 0.3 per step at speed 1
    // and dt 1, reaching 2.11 on step 7 and 4.81 on step 16, so the window is ten steps long.
    if (!m_swingCanHit || clock < 2 || clock > 5)
        return;
    const DamageRecord record = dealtDamage(s.damage);
    // The record's further pair becomes the zone's push: its x sign follows the facing and its y
    // is negated.
    const float kx = record.further[0], ky = record.further[1];
    const bool left = isReversed();
    const amb::Pt2 c = boundingBox().center();
    auto* zone = amb::instanceCreate<DamageZone>(c.x, c.y, position.x + (left ? -46.f : 2.f), position.y - 22.f,
        left ? -kx : kx, -ky, &swingShape(), record, false, 16u, 0.18f, 0.01f);
    // One target, once per swing.
    if (zone->hitTargets()) {
        // Once a zone hits, the flag blocks any further zone in this swing and the zone is
        // destroyed at once; a zone that hits nothing is not destroyed here.
        m_swingCanHit = false;
        zone->instanceDestroy();
    }
}

// This always returns true, so eating ends the handling of both buttons for this call.
bool Character::eatFrom(int hand)
{
    eat(static_cast<std::uint32_t>(m_action->itemIndex(hand)));
    m_action->consumeOne(hand);
    return true;
}

void Character::placeDecorationFrom(int hand)
{
    // The pointer position is truncated to int, and the flip flags set at the top of useItem
    // mirror the piece.
    m_action->placeDecoration(hand, static_cast<int>(pointerX()), static_cast<int>(pointerY()),
        m_action->decorationIndex(hand), m_flipX, m_flipY);
}

void Character::castFrom(int hand)
{
    if (!handsFree())
        return;
    castSpells(m_action->handSlot(hand));
    // Exactly one hand's spell pose gets 60 and the other's is cleared, so useItem shows only the
    // cast pose of the hand that cast.
    m_primarySpellPose = hand == primaryHand ? 60.f : 0.f;
    m_secondarySpellPose = hand == primaryHand ? 0.f : 60.f;
}

void Character::throwFrom(int hand)
{
    // A nonzero count for this hand blocks another throw; the Boomerang is given the counter's
    // address.
    std::int32_t& out = m_boomerangsOut[static_cast<std::size_t>(hand)];
    if (!handsFree() || out != 0)
        return;
    const amb::Pt2 c = boundingBox().center();
    // The throw starts 6 units ahead in the facing direction and 6 above the box centre, and it
    // aims from there at the pointer.
    const float ox = c.x + 6.f * direction(), oy = c.y - 6.f;
    const float angle = amb::pointDirection(ox, oy, pointerX(), pointerY());
    amb::instanceCreate<Boomerang>(ox, oy, static_cast<unsigned>(m_action->itemIndex(hand)), angle, this, &out);
    ++out;
    m_renderer.startAttack(1, 1.f);
}

void Character::throwSeeds()
{
    if (!handsFree())
        return;
    const amb::Pt2 c = boundingBox().center();
    const unsigned seed = static_cast<unsigned>(m_action->itemIndex(primaryHand));
    // One press makes ten SeedHarvest objects from the hand-0 item but consumes only one item.
    for (int i = 0; i < 10; ++i)
        amb::instanceCreate<SeedHarvest>(c.x + 5.f * direction(), c.y - 4.f, seed, isReversed());
    m_action->consumeOne(primaryHand);
    m_renderer.startAttack(1, 1.f);
}

bool Character::placeFrontBlock(int hand)
{
    const float px = pointerX(), py = pointerY();
    // The pointer snaps to the 16-unit tile grid by truncation: px 37 gives tx 32, and the tile
    // checked is 32 to 48.
    const float tx = static_cast<float>(static_cast<int>(px / 16.f)) * 16.f;
    const float ty = static_cast<float>(static_cast<int>(py / 16.f)) * 16.f;
    // Returning false lets the caller's other actions run in the same call.
    if (!noLivingObjectOverlaps(amb::Rect(tx, ty, tx + 16.f, ty + 16.f)))
        return false;
    m_action->placeBlocks(hand, static_cast<int>(px), static_cast<int>(py), m_brushPattern, m_brushRotation,
        m_action->blockIndex(hand), true);
    return true;
}

bool Character::pressPrimary(int k0, int)
{
    // Only eating and a placed torch return true; spells, seeds and throws return false, so button
    // 2 and the hold handlers still run in the same call.
    switch (k0) {
    case ActionEdible:
        return eatFrom(primaryHand);
    case ActionTorch:
        if (distanceToPointedTile() < placeDistance) {
            placeDecorationFrom(primaryHand);
            return true;
        }
        return false;
    case ActionSpell:
        castFrom(primaryHand);
        return false;
    case ActionSeeds:
        throwSeeds();
        return false;
    case ActionTossing:
        throwFrom(primaryHand);
        return false;
    default:
        return false;
    }
}

bool Character::pressSecondary(int k0, int k1)
{
    // Button 2 eats from hand 1 unless hand 0 holds a block or a decoration, in which case button
    // 2 serves that item.
    if (k0 != ActionBlock && k0 != ActionDecoration && k1 == ActionEdible)
        return eatFrom(selectedHand);
    // This returns true even when nothing is removed, so a near pointer keeps button 2 from
    // casting, throwing or placing in that call.
    if ((k0 == ActionDecoration || k0 == ActionTorch) && k1 != ActionSword &&
        distanceToPointedTile() < removeDistance) {
        const float px = pointerX(), py = pointerY();
        // The world instance may be null; the sound plays only when a decoration was taken away.
        if (terra::World* world = terra::World::instance; world && removeDecorationAt(*world, px, py))
            GameSoundBank::instance().playAt(GameSoundBank::DecorationRemove, px, py);
        return true;
    }
    if (k1 == ActionTorch && k0 != ActionBlock && distanceToPointedTile() < placeDistance) {
        placeDecorationFrom(selectedHand);
        return true;
    }
    if (k1 == ActionSpell)
        castFrom(selectedHand);
    else if (k1 == ActionTossing)
        throwFrom(selectedHand);
    // Casting and throwing from hand 1 return false, so a held button 1 is still handled after
    // them.
    return false;
}

bool Character::holdPrimary(int k0)
{
    switch (k0) {
    case ActionSword:
        if (!useTool(true))
            return false;
        // A successful tool use clears both spell poses, so no cast pose shows during the swing.
        m_primarySpellPose = m_secondarySpellPose = 0;
        return true;
    case ActionBlock:
        if (!pointedTileInReach())
            return false;
        // A tile in reach returns true even when placeFrontBlock refused it because of an overlap.
        placeFrontBlock(primaryHand);
        return true;
    case ActionDecoration:
        if (distanceToPointedTile() >= placeDistance)
            return false;
        placeDecorationFrom(primaryHand);
        return true;
    default:
        return false;
    }
}

bool Character::holdSecondary(int k0, int k1)
{
    // A sword in hand 1 claims button 2 whether or not useTool succeeds.
    if (k1 == ActionSword) {
        if (useTool(false))
            m_primarySpellPose = m_secondarySpellPose = 0;
        return true;
    }
    const bool near = distanceToPointedTile() < placeDistance;
    if (k0 == ActionBlock && near) {
        // Walls go behind living objects.
        m_action->placeBlocks(primaryHand, static_cast<int>(pointerX()), static_cast<int>(pointerY()), m_brushPattern,
            m_brushRotation, m_action->blockIndex(primaryHand), false);
        return true;
    }
    // A placement refused by an overlap falls through to the decoration check.
    if (k1 == ActionBlock && k0 != ActionDecoration && near && placeFrontBlock(selectedHand))
        return true;
    if (k1 == ActionDecoration && k0 != ActionBlock && k0 != ActionDecoration && near)
        placeDecorationFrom(selectedHand);
    return false;
}
