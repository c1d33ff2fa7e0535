// The player's frame: listener, platforms, stamina, brain and bar, the current state, slope
// physics with fall damage, eating, the pickaxe mode, what the ground and the blocks do, picking
// up drops and souls, decorations that heal or are used, traps; or the death animation.
#include "living/character.h"

#include "common/gameSoundBank.h"
#include "assets_api/blockDefinition.h"
#include "assets_api/decorationDefinition.h"
#include "assets_api/staticContainer.h"
#include "collision/spacePartitioning.h"
#include "common/messageLog.h"
#include "common/objectType.h"
#include "common/playerSkills.h"
#include "living/decoration.h"
#include "living/droppedItem.h"
#include "living/input.h"
#include "living/playerAction.h"
#include "living/soul.h"
#include "living/worldEditing.h"
#include "scene/instanceContext.h"
#include "sound/listener.h"
#include "terra/world.h"
#include "window/input.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

namespace {

// Tile edge in pixels, used to turn the bounding box into rows and columns.
constexpr float tile = 16.f;
// Key codes polled each frame: grave or G eats, and R uses the decoration under the pointer.
constexpr int keyGrave = 192;
constexpr int keyG = 71;
constexpr int keyR = 82;

// Platforms hold nothing outside the player's own step.
void releasePlatforms()
{
    // Zero box with noFeetRow: no feet row is registered, so platforms hold nothing.
    if (terra::World* world = terra::World::instance)
        world->setPlayerBox(0, 0, 0, terra::World::noFeetRow);
}

// A key other than Ctrl went down this frame.
bool otherKeyPressed()
{
    // Scans codes 1 to 255 each frame, so a Ctrl chord cancels the pickaxe toggle in
    // switchPickaxeMode.
    for (int code = 1; code < 256; ++code)
        if (code != amb::vk_control && amb::keyPressed(code))
            return true;
    return false;
}

// Pulls the objects of the index toward the character's centre; those close enough that touch it
// are collected, in walk order. The list is copied: collecting destroys what the walk reaches.
template <class T> std::vector<T*> pullIn(const Character& c, int index, float strength, float radius)
{
    // Calls attract on every object of type T in the index, so all of them are pulled whether or
    // not they end up touching the character.
    const amb::Pt2 centre = c.boundingBox().center();
    std::vector<T*> collected;
    const std::vector<amb::ObjectBase*> objects = amb::InstanceContext::getGlobal()->instances(index);
    for (amb::ObjectBase* o : objects) {
        auto* t = dynamic_cast<T*>(o);
        if (t && t->attract(centre.x, centre.y, strength, radius) && c.placeMeeting(c.position.x, c.position.y, t, 0))
            collected.push_back(t);
    }
    return collected;
}

} // namespace

// Order matters here. The player box is registered for platforms first, and the dead branch
// returns before anything else. After that come timers, input, the state step (which only sets
// m_driveX and vertical velocity), physics, and contact handling. The world interactions follow,
// and the platforms are released at the end so that other objects' steps see none.
void Character::update(float dt)
{
    // The game's y becomes the listener's z, and the listener sits 400 units off the play plane at
    // y = -400.
    amb::Listener::setPosition(position.x, -400.f, position.y);
    // The at vector points along x; any up vector orthogonal to it will do.
    amb::Listener::setTarget(1, 0, 0, 0, 0, 1);
    const amb::Rect b = boundingBox();
    if (terra::World* world = terra::World::instance) {
        // While Down is held no box is registered, so platforms do not hold the player during this
        // frame's physics.
        if (m_brain->held(InputBits::Down))
            releasePlatforms();
        else
            world->setPlayerBox(static_cast<int>(b.x1 / tile), static_cast<int>(b.y1 / tile),
                static_cast<int>(b.x2 / tile), static_cast<int>(std::ceil(b.y2 / tile)));
    }
    // A dead character only runs the death animation and skips stamina, input, state and
    // collection.
    if (!isAlive()) {
        updateDead(dt);
        return;
    }
    // 0.004166667 is 1/240, so stamina gains one point per 240 frame units.
    addStamina(dt * 0.004166667f);
    if (m_toolCooldown > 0)
        m_toolCooldown = std::max(0.f, m_toolCooldown - dt);
    if (m_treeCooldown > 0)
        m_treeCooldown = std::max(0.f, m_treeCooldown - dt);
    // Faces right (1) when the pointer is beyond x + half the hit box width, otherwise left (0).
    facingCopy = pointerX() > position.x + m_hitBox.width() / 2.f ? 1 : 0;
    m_renderer.step(dt);
    m_brain->readInput(dt);
    m_action->updateSelection(dt);

    // Cleared before the state steps, so a state that sets no drive leaves the character undriven
    // this frame.
    m_driveX = 0;
    if (terra::FiniteStateMachine<Character>* state = currentState())
        state->step(*this, dt);
    stepPhysics(dt, 0.27f, m_driveX, 0.f, 0.1f, 0.f, 4.f, true);
    if (contactUp)
        vy = 0;
    if (contactDown) {
        // Fall damage is taken before vy is cleared. The int of vy must be at least 16, and the
        // damage is (vy - 5) * 4. Example: vy = 16 gives 44.
        if (static_cast<int>(vy) >= 16)
            hit(0, 0, DamageRecord(0, (vy - 5.f) * 4.f, 0, 0), 0);
        vy = 0;
    }
    if (contactLeft || contactRight)
        vx = 0;
    m_brain->postUpdate(dt);

    int edible = -1;
    // takeEdible writes the item index into edible. Eating happens only when it reports success.
    if ((amb::keyPressed(keyGrave) || amb::keyPressed(keyG)) && m_action->takeEdible(edible))
        eat(static_cast<std::uint32_t>(edible));
    switchPickaxeMode();
    crumbleGround();
    applyBlockForces();
    collectDrops();
    collectSouls();
    useDecorations(dt);
    touchTraps();
    // This second release undoes the registration made at the top of the frame.
    releasePlatforms();
    // The spell pose timers count down by dt and can end slightly below zero.
    if (m_primarySpellPose > 0)
        m_primarySpellPose -= dt;
    if (m_secondarySpellPose > 0)
        m_secondarySpellPose -= dt;
}

// The clock advances by 0.2 per frame unit while grounded, or while it is under 6. In the air past
// 6 it stops until the body lands. At 11 the character is destroyed. Example: grounded throughout,
// that is 11 / 0.2 = 55 frame units.
void Character::updateDead(float dt)
{
    const bool grounded = onGround();
    if (grounded || m_deathClock < 6)
        m_deathClock += dt * 0.2f;
    if (m_deathClock >= 11) {
        instanceDestroy();
        return;
    }
    if (!grounded) {
        // Only an airborne body keeps moving, and hitting a ceiling or the floor stops its
        // vertical motion.
        stepPhysics(dt, 0.15f, 0.f, 0.f, 0.1f, 0.f, 4.f, true);
        if (contactUp || contactDown)
            vy = 0;
    }
}

// Runs only when something blocks one pixel below the player. Every crumbling front block in the
// row under the feet is dug with power 1.
void Character::crumbleGround()
{
    terra::World* world = terra::World::instance;
    if (!world || placeFree(position.x, position.y + 1))
        return;
    const amb::Rect b = boundingBox();
    const int row = static_cast<int>((b.y2 + 1) / tile);
    // The left edge gets +1, so a box overlapping a column by less than a pixel on its left does
    // not crumble that column.
    for (int c = static_cast<int>((b.x1 + 1) / tile); c <= static_cast<int>(b.x2 / tile); ++c) {
        const BlockDefinition* block = StaticContainer<BlockDefinition>::find(world->tileAt(c, row).frontId);
        if (block && block->crumbles)
            digTile(*world, static_cast<float>(c) * tile, b.y2 + 1, 1);
    }
}

// Every tile the bounding box overlaps contributes its back block and then its front block, so
// overlapping several moving blocks adds their pushes. Horizontal force applies only while vx is
// still under the block's limit in that direction. Vertical force always applies.
void Character::applyBlockForces()
{
    terra::World* world = terra::World::instance;
    if (!world)
        return;
    const amb::Rect b = boundingBox();
    for (int c = static_cast<int>(b.x1 / tile); c <= static_cast<int>(b.x2 / tile); ++c)
        for (int r = static_cast<int>(b.y1 / tile); r <= static_cast<int>(b.y2 / tile); ++r) {
            const terra::Tile& t = world->tileAt(c, r);
            for (std::uint16_t id : {t.backId, t.frontId}) {
                const BlockDefinition* d = StaticContainer<BlockDefinition>::find(id);
                if (!d)
                    continue;
                const float lx = d->speedLimitX, ly = d->speedLimitY;
                if (d->forceX > 0 && vx < lx)
                    vx += d->forceX;
                else if (d->forceX < 0 && vx > -lx)
                    vx += d->forceX;
                vy += d->forceY;
                // The horizontal acceleration pushes along the facing from isReversed, up to the
                // block's x limit.
                if (d->accelerationX > 0) {
                    if (isReversed() && vx > -lx)
                        vx -= d->accelerationX;
                    else if (!isReversed() && vx < lx)
                        vx += d->accelerationX;
                }
                // The vertical acceleration strengthens motion already under way, upward or
                // downward, until |vy| reaches the y limit. A vy of exactly 0 is left alone.
                if (d->accelerationY > 0) {
                    if (vy > -ly && vy < 0)
                        vy -= d->accelerationY;
                    else if (vy > 0 && vy < ly)
                        vy += d->accelerationY;
                }
            }
        }
}

// Ctrl toggles the pickaxe mode only when pressed and released with no other key in between.
// Releasing it while the GUI holds the mouse does nothing. m_ctrlAlone is cleared on every
// release.
void Character::switchPickaxeMode()
{
    if (amb::keyPressed(amb::vk_control))
        m_ctrlAlone = true;
    if (m_ctrlAlone && otherKeyPressed())
        m_ctrlAlone = false;
    if (!amb::keyReleased(amb::vk_control))
        return;
    const bool alone = m_ctrlAlone;
    m_ctrlAlone = false;
    if (!alone || guiHasMouse)
        return;
    m_pickaxeAutomatic = !m_pickaxeAutomatic;
    MessageLog::instance().addMessage(m_pickaxeAutomatic ? "Pickaxe: Automatic Mode" : "Pickaxe: Manual Mode");
}

void Character::collectDrops()
{
    // Drops are pulled within a radius of 48 at strength 12. Those touching the player are
    // returned.
    const std::vector<DroppedItem*> collected = pullIn<DroppedItem>(*this, ObjectType::DroppedItem, 12, 48);
    bool taken = false;
    // Walks the touching drops in reverse order. left is the number of units addItem could not
    // place.
    for (auto it = collected.rbegin(); it != collected.rend(); ++it) {
        ItemSlot& item = (*it)->item();
        const int left = m_action->addItem(item);
        // Something was taken when fewer units remain than the drop held. Example: 10 units with 4
        // left means 6 were taken and the drop keeps 4.
        taken = taken || left < item.count();
        // Units that find no place stay in the world, on the drop.
        if (left > 0)
            item.take(item.count() - left);
        else
            (*it)->instanceDestroy();
    }
    if (taken)
        playSound(GameSoundBank::GetDrop);
}

void Character::collectSouls()
{
    // Souls are pulled from farther away than drops, with radius 150 and strength 16. One sound
    // plays however many souls are collected.
    const std::vector<Soul*> collected = pullIn<Soul>(*this, ObjectType::Soul, 16, 150);
    if (collected.empty())
        return;
    playSound(GameSoundBank::Soul);
    for (auto it = collected.rbegin(); it != collected.rend(); ++it) {
        playerSouls += (*it)->amount;
        (*it)->instanceDestroy();
    }
}

// Looks at decorations in a 256 x 256 box around the position. Each is listed once, in grid order.
// Regeneration is per 60 frame units, so a regen of 6 heals 0.1 per frame unit.
void Character::useDecorations(float dt)
{
    const amb::SpacePartitioning* grid =
        amb::InstanceContext::getGlobal()->getSpacePartitioning(ObjectType::Decoration);
    if (!grid)
        return;
    // The grid lists a decoration once per cell it touches.
    std::vector<Decoration*> near;
    std::unordered_set<const Decoration*> seen;
    for (const amb::Entity2d* e :
        grid->retrieve(position.x - 128, position.y - 128, position.x + 128, position.y + 128, 1))
        if (auto* d = dynamic_cast<Decoration*>(e->basePointer()); d && seen.insert(d).second)
            near.push_back(d);
    // The best healer around counts, not the sum.
    float lifeRegen = 0, staminaRegen = 0;
    for (const Decoration* d : near) {
        lifeRegen = std::max(lifeRegen, d->def().regen[0]);
        staminaRegen = std::max(staminaRegen, d->def().regen[1]);
    }
    if (lifeRegen != 0)
        heal(lifeRegen / 60.f * dt);
    if (staminaRegen != 0)
        addStamina(staminaRegen / 60.f * dt);
    // R uses only the first listed decoration whose mask contains the pointer. The pointer is
    // taken relative to that decoration's position, and the decoration is used with mode 1.
    if (!amb::keyPressed(keyR))
        return;
    const float px = pointerX(), py = pointerY();
    for (Decoration* d : near)
        if (d->mask && d->mask->intersect(px - d->position.x, py - d->position.y)) {
            d->use(1);
            return;
        }
}

// Each decoration under the player is told it was touched, in order, until the first armed one
// whose strike reaches the player's mask. That one knocks the player back by -3 * direction() and
// -5, and decorations after it are not touched this frame.
void Character::touchTraps()
{
    if (isInvincible())
        return;
    std::unordered_set<const amb::ObjectBase*> seen;
    for (amb::ObjectBase* o : instancesPlace(position.x, position.y, ObjectType::Decoration, 0)) {
        auto* d = dynamic_cast<Decoration*>(o);
        if (!d || !seen.insert(o).second)
            continue;
        d->touched();
        if (d->isArmed() && d->strikes(*mask, position.x, position.y)) {
            hit(-3.f * direction(), -5.f, DamageRecord(10, 0, 0, 0), 0);
            return;
        }
    }
}
