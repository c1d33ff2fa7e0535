// Base of the player and every monster: life and stamina, alterations, the hit-invulnerability
// window, the incoming-damage arithmetic and hit reaction, the damage it deals, the program-wide
// registry of living objects and the palette-swap shader of monster colour variants.
#pragma once

#include "assets_api/damageRecord.h"
#include "assets_api/resistanceVector.h"
#include "living/alterationStatus.h"
#include "living/entity.h"
#include "living/invincible.h"
#include "terra/dynamicObject.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace amb {
class Rect;
}

class DamageZoneBase;

class AliveObject : public virtual terra::DynamicObject, public Entity, public Invincible, public AlterationStatus {
public:
    // The most-derived class constructs terra::DynamicObject; life 1, stamina 0, listed last in
    // the registry; the palette shader is built when it is not linked yet.
    AliveObject();
    ~AliveObject() override;

    bool exists() const override { return true; }
    std::pair<float, float> location() const override { return {position.x, position.y}; }

    virtual float baseMaxLife() const { return 1.f; }
    virtual float baseMaxStamina() const { return 0.f; }
    virtual ResistanceVector resistances() const;
    // Kept free around the object when something would fill a place (building, doors).
    virtual std::int32_t placementMargin() const { return 48; }
    bool placeFree(float x, float y) const override;
    virtual std::int32_t kindId() const { return 25; }
    virtual void alert() {}
    virtual void drawLifeBar() const;
    virtual void drawCursor() const;
    // Life falls by amount; at or below 0 life is 0, and the death hook runs when this loss ended
    // the life.
    virtual void loseLife(float amount);
    virtual float mass() const { return 1.f; }
    virtual bool canBeKnockedBack() const { return true; }
    // After a hit that did damage.
    virtual void onHurt() {}
    // Bit mask: 1 the player, 16 every other living object.
    virtual std::uint32_t team() const { return 16; }
    virtual bool isAlive() const { return life > 0; }
    // Life loss and the record's effects; returns the damage done.
    virtual std::int32_t receiveDamage(const DamageRecord& record);
    // Alterations tick, then update with the frame factor scaled by haste and slow.
    void step(float dt) override;
    virtual void update(float) {}
    virtual void onDeath() {}
    virtual float aimDirection() const { return 0.f; }
    virtual std::pair<float, float> aimOrigin() const;
    amb::ObjectBase* finalChildInstancePtr() override { return this; }
    const amb::ObjectBase* finalChildInstancePtr() const override { return this; }

    // Nothing while stopregenlife is present; then life is kept within maxLife.
    void heal(float amount);
    // False (and nothing spent) when the cost is above the stamina.
    bool useStamina(float cost);
    void addStamina(float amount);
    std::int32_t maxLife() const;
    std::int32_t maxStamina() const;
    float lifeRatio() const;
    float staminaRatio() const;
    // Armour-like resistances, each times (1 + its resistance alteration); not capped.
    ResistanceVector effectiveResistances() const;
    float knockbackFactor() const;
    std::int32_t computeDamageTaken(const DamageRecord& record) const;
    // What this object deals with a weapon, spell or body of that record: damage bonus, then a
    // critical hit drawn from amb::rand.
    DamageRecord dealtDamage(const DamageRecord& base) const;
    void hit(float kx, float ky, const DamageRecord& record, float extraInvincibility);
    void hitByZone(float kx, float ky, const DamageZoneBase& zone);

    // Between the centres of the two bounding boxes.
    float squaredDistanceTo(const AliveObject& other) const;
    float distanceTo(const AliveObject& other) const;
    float verticalDistanceTo(const AliveObject& other) const;
    // The nearest registered object of another team within range (dead ones count), or null.
    AliveObject* nearestFoe(float range) const;
    // The bounding box meets the current view.
    bool isInView() const;

    static void usePaletteShader(std::int32_t row);
    static void unusePaletteShader();
    // Frees the shader's GL program; called before the window and its GL context go.
    static void releasePaletteShader();
    static bool paletteShaderLinked();
    static std::vector<AliveObject*>& livingObjects();

    float life = 1.f;
    float stamina = 0.f;
};

// Frame 0..24 of the sprite "life" for a life ratio (full life is frame 0).
int lifeBarFrame(float lifeRatio);
// True when no living object's box, grown by its placement margin, meets r.
bool noLivingObjectOverlaps(const amb::Rect& r);
bool livingObjectsFrozen();
void toggleLivingObjectsFrozen();
// The resistance alteration of each damage component, in component order.
AlterationId resistanceAlteration(int component);
