// The player in the world: the living object of team 1, steered by its brain, using what it
// carries through its PlayerAction, moved by a state machine of movement and attack states, drawn
// as a paper doll, and a light while it carries a torch.
#pragma once

#include "collision/rect.h"
#include "living/aliveObject.h"
#include "math/vec2.h"
#include "living/characterRenderer.h"
#include "living/reversable.h"
#include "terra/dynamicForSlopes.h"
#include "terra/finiteStateMachine.h"
#include "terra/render/lightEmitter.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

class CharacterBrain;
class ItemSlot;
class PlayerAction;
struct SwordDefinition;

class Character : public AliveObject,
                  public Reversable,
                  public terra::DynamicForSlopes,
                  public terra::FiniteStateMachineUser<Character>,
                  public LightEmitter {
public:
    // Index into the state vector; 0, 2, 6 and 9 hold no state.
    enum StateId : int {
        StateIdle = 1,
        StateMoveBack = 3,
        StateRunning = 4,
        StateJumping = 5,
        StateDashForward = 7,
        StateDashBackward = 8,
        StateSliceDownUp = 10,
        StateDoubleSlice = 11,
        StateThrust = 12,
        StateDive = 13,
        StateDiveShock = 14,
        StateCount = 15,
    };
    // Entries of m_specialStates: the states Q, E and F start, a click with up or down held, and
    // the forward and backward dash.
    enum SpecialSlot : int {
        SpecialQ = 0,
        SpecialE = 1,
        SpecialF = 2,
        SpecialClickUp = 3,
        SpecialClickDown = 4,
        SpecialDashForward = 5,
        SpecialDashBackward = 6,
    };

    // Takes ownership of the brain and the action; starts idle with full life and stamina.
    Character(float x, float y, CharacterBrain* brain, PlayerAction* action);
    ~Character() override;

    float baseMaxLife() const override;
    float baseMaxStamina() const override;
    // Only the worn armour of equipment slots 4, 8 and 12 counts.
    ResistanceVector resistances() const override;
    std::int32_t placementMargin() const override { return 0; }
    // The tile test at the point rounded half up.
    bool placeFree(float x, float y) const override;
    // The HUD shows the player's life.
    void drawLifeBar() const override {}
    void onHurt() override;
    std::uint32_t team() const override { return 1; }
    void update(float dt) override;
    void onDeath() override;
    float aimDirection() const override;
    // Ten pixels from the shoulder toward the pointer.
    std::pair<float, float> aimOrigin() const override;
    float duration() const override { return 0.8f; }
    std::uint32_t lightColor() const override;
    // The doll while alive, else the death animation; then the placement preview and the hint
    // under the pointer.
    void draw() const override;
    // The doll in the armour it shows, its feet centre at (x, y).
    void drawAppearance(const CharacterRenderer& renderer, float x, float y, bool mirrored, bool showWeapon) const;
    float lightX() const override { return position.x + m_hitBox.width() / 2.f; }
    float lightY() const override { return position.y; }
    amb::ObjectBase* finalChildInstancePtr() override { return this; }
    const amb::ObjectBase* finalChildInstancePtr() const override { return this; }

    void setSpawnPoint(float x, float y);
    static float walkSpeed() { return 3.f; }
    // What a dash or special move takes from stamina.
    static float specialStaminaCost(std::int32_t state);
    // The effects of eating one edible of that index.
    void eat(std::uint32_t edible);
    // Enters the air state when jumping or off the ground; true when it did.
    bool checkJumpOrFall();
    // Q, E, F, or a click with up or down held, starts a special sword move; true when one did.
    bool tryStartSpecial();
    // The acting hand holds a sword, the skill is learned, the state allows it; takes the stamina.
    bool canStartSpecial(std::int32_t state);

    // What the two hands do with the mouse buttons this frame; the end of every movement step.
    bool useItem();
    // A swing of the sword-category item of that hand: a hit, a chop, a torch taken or a dig.
    bool useTool(bool primary);
    void castSpells(const ItemSlot& slot);
    // The tile under the pointer lies within 112 pixels across and 64 up or down.
    bool pointedTileInReach() const;
    bool tileInReach(float x, float y) const;
    float distanceToPointedTile() const;
    // The solid tile nearest the aim line in front of the player, or the first one toward the
    // pointer when that is nearer; the pointer itself when there is none.
    amb::Vec2 automaticTarget() const;
    // No swing or throw is running (a cast pose leaves the hands free).
    bool handsFree() const;
    // The sword of the acting hand; null when that hand holds none.
    const SwordDefinition* actingSword() const;

    // Where the pointer is in the world.
    float pointerX() const;
    float pointerY() const;
    // The sound of that game-bank entry at the character's position.
    void playSound(std::size_t entry) const;

    CharacterBrain& brain() const { return *m_brain; }
    PlayerAction& action() const { return *m_action; }

    // Shared with the states, the item use and the drawing.
    std::vector<std::int32_t> m_specialStates;
    amb::Rect m_hitBox;
    CharacterRenderer m_renderer;
    CharacterBrain* m_brain;
    PlayerAction* m_action;
    float m_driveX = 0;
    std::array<std::int32_t, 2> m_boomerangsOut{};
    float m_toolCooldown = 0;
    float m_treeCooldown = 0;
    float m_deathClock = 0;
    bool m_swingCanHit = true;
    std::int32_t m_brushPattern = 0;
    std::int32_t m_brushRotation = 0;
    bool m_flipX = false;
    bool m_flipY = false;
    float m_primarySpellPose = 0;
    float m_secondarySpellPose = 0;
    float m_spawnX = 0;
    float m_spawnY = 0;
    bool m_pickaxeAutomatic = false;
    // Ctrl is down and no other key went down since: its release switches the pickaxe mode.
    bool m_ctrlAlone = false;

private:
    void updateDead(float dt);
    // Ctrl pressed and released with no other key between (Ctrl+S is no switch).
    void switchPickaxeMode();
    // Steps 16 to 22 of the frame: what the ground and the things around do to the player.
    void crumbleGround();
    void applyBlockForces();
    void collectDrops();
    void collectSouls();
    void useDecorations(float dt);
    void touchTraps();
    // The item-use steps: the live swing's zone, the presses and the holds of each button.
    void swingSword(int hand);
    bool pressPrimary(int k0, int k1);
    bool pressSecondary(int k0, int k1);
    bool holdPrimary(int k0);
    bool holdSecondary(int k0, int k1);
    bool eatFrom(int hand);
    void placeDecorationFrom(int hand);
    void castFrom(int hand);
    void throwFrom(int hand);
    void throwSeeds();
    bool placeFrontBlock(int hand);
};
