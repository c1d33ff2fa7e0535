// The player's construction, its living-object overrides and the small operations that the frame,
// the states and the item use share.
#include "living/character.h"

#include "ambience/gameSoundBank.h"
#include "assets_api/decorationDefinition.h"
#include "assets_api/edibleDefinition.h"
#include "assets_api/soundDefinition.h"
#include "assets_api/staticContainer.h"
#include "sound/sound.h"
#include "game/objectType.h"
#include "game/playerSkills.h"
#include "living/characterAttackStates.h"
#include "living/characterStates.h"
#include "living/input.h"
#include "living/loot.h"
#include "living/playerAction.h"
#include "math/mathFunctions.h"
#include "monsters/createMonster.h"
#include "window/view.h"

// The hit box is 20 by 48, measured from the position. The special-state vector starts as seven
// zeros until the constructor body fills it.
Character::Character(float x, float y, CharacterBrain* brain, PlayerAction* action)
    : terra::DynamicObject(x, y, ObjectType::Character, &m_hitBox), AliveObject(), Reversable(1), m_specialStates(7, 0),
      m_hitBox(0, 0, 20, 48), m_brain(brain), m_action(action)
{
    // Each state object is stored at its StateId index, so idle is entered only once every slot it
    // may switch to exists.
    setStateObject(StateIdle, new CharIdleState);
    setStateObject(StateRunning, new CharRunningState);
    setStateObject(StateMoveBack, new CharMoveBackState);
    setStateObject(StateJumping, new CharJumpingState);
    setStateObject(StateDashForward, new CharDashState(true));
    setStateObject(StateDashBackward, new CharDashState(false));
    setStateObject(StateSliceDownUp, new CharSliceDownUpState);
    setStateObject(StateThrust, new CharThrustState);
    setStateObject(StateDoubleSlice, new CharDoubleSliceState);
    setStateObject(StateDive, new CharDiveState);
    setStateObject(StateDiveShock, new CharDiveShockState);
    setState(StateIdle);
    // The default bindings in SpecialSlot order: Q double slice, E and F dive, click-up thrust,
    // click-down slice up, then both dashes.
    m_specialStates = {
        StateDoubleSlice, StateDive, StateDive, StateThrust, StateSliceDownUp, StateDashForward, StateDashBackward};
    life = static_cast<float>(playerMaxHp);
    stamina = static_cast<float>(playerMaxSp);
}

Character::~Character()
{
    delete m_brain;
    delete m_action;
}

float Character::baseMaxLife() const { return static_cast<float>(playerMaxHp); }

float Character::baseMaxStamina() const { return static_cast<float>(playerMaxSp); }

ResistanceVector Character::resistances() const
{
    ResistanceVector r;
    for (int worn : {4, 8, 12}) {
        const ItemSlot& slot = m_action->equipmentSlot(worn);
        // A slot holding nothing (category Void) adds no resistance.
        if (slot.id().category != AssetCategory::Void)
            r += slot.armourResistances();
    }
    return r;
}

bool Character::placeFree(float x, float y) const
{
    // Adds 0.5 and then truncates toward zero: 3.6 gives 4 and 3.4 gives 3, while -0.6 gives 0.
    return tileFree(static_cast<float>(static_cast<int>(x + 0.5f)), static_cast<float>(static_cast<int>(y + 0.5f)));
}

void Character::onHurt()
{
    // A blow that leaves the player dead plays no hurt sound here; onDeath plays its own.
    if (isAlive())
        playSound(GameSoundBank::Hurt);
}

void Character::onDeath()
{
    playSound(GameSoundBank::Die);
    // 15 % of the souls, truncated, is lost and dropped where the player died: 47 souls lose 7.
    const std::int32_t lost = static_cast<std::int32_t>(static_cast<float>(playerSouls) * 0.15f);
    playerSouls -= lost;
    spawnSouls(position.x, position.y, lost);
}

float Character::pointerX() const { return amb::View::mouse_x(); }

float Character::pointerY() const { return amb::View::mouse_y(); }

float Character::aimDirection() const
{
    const auto [ox, oy] = aimOrigin();
    return amb::pointDirection(ox, oy, pointerX(), pointerY());
}

std::pair<float, float> Character::aimOrigin() const
{
    const amb::Pt2 c = boundingBox().center();
    const float px = pointerX(), py = pointerY();
    // The shoulder sits 4 pixels toward the pointer's side and 4 pixels above the box centre.
    const float ox = c.x <= px ? c.x + 4.f : c.x - 4.f;
    const float oy = c.y - 4.f;
    const float a = amb::pointDirection(ox, oy, px, py);
    return {ox + amb::lendirx(10.f, a), oy + amb::lendiry(10.f, a)};
}

std::uint32_t Character::lightColor() const
{
    const int torch = m_action->torchIndex();
    if (torch != -1) {
        const DecorationDefinition* d = StaticContainer<DecorationDefinition>::find(static_cast<unsigned>(torch));
        // Uses the low 24 bits of the first light point's colour with the top byte forced to 0xFF.
        // With no torch or no light point, only the top byte is set.
        if (d && !d->lightPoints.empty())
            return (d->lightPoints.front().color & 0xFFFFFFu) | 0xFF000000u;
    }
    return 0xFF000000u;
}

void Character::setSpawnPoint(float x, float y)
{
    m_spawnX = x;
    m_spawnY = y;
}

// Dashes cost 1, and any state not listed costs nothing.
float Character::specialStaminaCost(std::int32_t state)
{
    switch (state) {
    case StateSliceDownUp:
        return 10;
    case StateDoubleSlice:
        return 3;
    case StateThrust:
        return 2;
    case StateDive:
        return 5;
    case StateDashForward:
    case StateDashBackward:
        return 1;
    default:
        return 0;
    }
}

void Character::playSound(std::size_t entry) const { GameSoundBank::instance().playAt(entry, position.x, position.y); }

void Character::eat(std::uint32_t edible)
{
    const EdibleDefinition* eaten = StaticContainer<EdibleDefinition>::find(edible);
    // An unknown index changes nothing; eatEdible is not called either.
    if (eaten == nullptr)
        return;
    eatEdible(edible);
    const EdibleDefinition& d = *eaten;
    // A Void sound reference plays nothing.
    const SoundDefinition* sound =
        d.sound.category == AssetCategory::Void ? nullptr : StaticContainer<SoundDefinition>::find(d.sound.index);
    if (sound && sound->sound)
        playSoundAt(*sound->sound, position.x, position.y);
    // Restores are fractions of the maximum: 0.25 with a maximum of 200 heals 50.
    if (d.lifeRestore != 0)
        heal(d.lifeRestore * static_cast<float>(maxLife()));
    if (d.staminaRestore != 0)
        addStamina(static_cast<float>(maxStamina()) * d.staminaRestore);
    for (const DamageEffect& effect : d.effects)
        addFromDamage(effect);
    for (MonsterType type : d.spawn)
        createMonster(type, 0, position.x, position.y, false);
    if (d.teleport) {
        // Moves the player back to the point last given to setSpawnPoint, or to (0, 0) when none
        // was given.
        position.x = m_spawnX;
        position.y = m_spawnY;
    }
}

bool Character::checkJumpOrFall()
{
    if (onGround()) {
        // A jump needs the button held and the pixel above free.
        if (m_brain->held(InputBits::Jump) && placeFree(position.x, position.y - 1)) {
            setState(StateJumping);
            return true;
        }
        return false;
    }
    // Off the ground the jumping state also handles falling, so it is entered without any input.
    setState(StateJumping);
    return true;
}
