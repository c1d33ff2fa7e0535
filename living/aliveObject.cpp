// Living objects: registry, life and stamina, damage taken and dealt, hit reaction, distances,
// life bar and target marker, and the palette shader.
#include "living/aliveObject.h"

#include "core/random.h"
#include "core/truncation.h"
#include "graphics/glExtensions.h"
#include "graphics/shader.h"
#include "living/damageDigits.h"
#include "living/damageZone.h"
#include "scene/instanceCreate.h"
#include "sprite/metaTexture.h"
#include "sprite/sprites.h"
#include "window/view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

// Non-zero while living objects are frozen; step then does nothing, alterations included.
std::uint8_t freezeByte = 0;

std::unique_ptr<amb::Shader>& paletteShader()
{
    static std::unique_ptr<amb::Shader> shader;
    return shader;
}

// Resistance alterations and immunities in damage component order.
constexpr AlterationId resistanceIds[10] = {Alter::StabbingResistance, Alter::BluntResistance, Alter::CuttingResistance,
    Alter::ExplosiveResistance, Alter::FireResistance, Alter::IceResistance, Alter::RockResistance,
    Alter::ThunderResistance, Alter::LightResistance, Alter::ShadowResistance};
constexpr AlterationId immunityIds[6] = {Alter::FireImmunity, Alter::IceImmunity, Alter::RockImmunity,
    Alter::ThunderImmunity, Alter::LightImmunity, Alter::ShadowImmunity};

// Components 0 to 3 are physical and 4 to 9 elemental: component 5 is elemental[1], whose immunity
// is immunityIds[1].
float component(const DamageRecord& r, int i)
{
    return i < 4 ? r.physical[static_cast<std::size_t>(i)] : r.elemental[static_cast<std::size_t>(i - 4)];
}

amb::Pt2 boxCentre(const amb::Entity2d& e)
{
    const amb::Rect b = e.boundingBox();
    return {b.x1 + b.width() / 2, b.y1 + b.height() / 2};
}

// Linked lazily; a failed link is tried again (with a fresh program) at the next construction.
void buildPaletteShader()
{
    auto& shader = paletteShader();
    if (shader && shader->isLinked())
        return;
    // An old program that did not link is freed before a new one is built.
    AliveObject::releasePaletteShader();
    try {
        shader = std::make_unique<amb::Shader>();
        shader->compileFromFile("assets/gfx/indexed.frag", amb::Shader::Fragment);
        shader->link();
        std::printf("Link alive shader\n");
    } catch (const std::runtime_error&) {
        // No GLSL on this driver (or no GL at all): monsters are drawn without their palettes.
        shader.reset();
    }
}

} // namespace

// Any index outside 0 to 9 gives alteration id 0.
AlterationId resistanceAlteration(int i) { return (i >= 0 && i < 10) ? resistanceIds[i] : AlterationId{0}; }

bool livingObjectsFrozen() { return freezeByte != 0; }

void toggleLivingObjectsFrozen() { freezeByte = freezeByte ? 0 : 1; }

std::vector<AliveObject*>& AliveObject::livingObjects()
{
    static std::vector<AliveObject*> registry;
    return registry;
}

AliveObject::AliveObject() : terra::DynamicObject(0.f, 0.f, 0, nullptr)
{
    // Each object is registered on construction and removed on destruction; each construction also
    // retries the palette shader until one links.
    livingObjects().push_back(this);
    buildPaletteShader();
}

AliveObject::~AliveObject()
{
    auto& registry = livingObjects();
    // Only the first matching entry is removed; an object missing from the registry leaves it
    // unchanged.
    auto it = std::find(registry.begin(), registry.end(), this);
    if (it != registry.end())
        registry.erase(it);
}

ResistanceVector AliveObject::resistances() const { return ResistanceVector(); }

bool AliveObject::placeFree(float x, float y) const { return tileFree(x, y); }

std::pair<float, float> AliveObject::aimOrigin() const
{
    const amb::Pt2 c = boxCentre(*this);
    return {c.x, c.y};
}

void AliveObject::heal(float amount)
{
    if (find(Alter::StopRegenLife))
        return;
    life += amount;
    // Example: life 95 of a maxLife of 100, healed by 10, ends at 100.
    life = std::min(life, static_cast<float>(maxLife()));
}

bool AliveObject::useStamina(float cost)
{
    if (cost > stamina)
        return false;
    stamina -= cost;
    return true;
}

void AliveObject::addStamina(float amount)
{
    stamina += amount;
    stamina = std::min(stamina, static_cast<float>(maxStamina()));
}

std::int32_t AliveObject::maxLife() const
{
    const Alteration* a = find(Alter::LifeBonus);
    // The life bonus multiplies the base: base 100 with a bonus of 0.25 gives 125, truncated to a
    // whole number.
    return amb::truncToInt(a ? baseMaxLife() * (1.f + a->value()) : baseMaxLife());
}

std::int32_t AliveObject::maxStamina() const
{
    const Alteration* a = find(Alter::StaminaBonus);
    return amb::truncToInt(a ? baseMaxStamina() * (1.f + a->value()) : baseMaxStamina());
}

float AliveObject::lifeRatio() const { return life / static_cast<float>(maxLife()); }

float AliveObject::staminaRatio() const { return stamina / static_cast<float>(maxStamina()); }

ResistanceVector AliveObject::effectiveResistances() const
{
    ResistanceVector r = resistances();
    for (int i = 0; i < 10; ++i)
        if (const Alteration* a = find(resistanceIds[i]))
            r.values[static_cast<std::size_t>(i)] *= 1.f + a->value();
    return r;
}

std::int32_t AliveObject::computeDamageTaken(const DamageRecord& record) const
{
    // Starting from the resistances already scaled by their alterations, each damaged component
    // also gets its alteration's value added, and cap() is applied before use.
    ResistanceVector r = effectiveResistances();
    for (int i = 0; i < 10; ++i)
        if (component(record, i) > 0)
            if (const Alteration* a = find(resistanceIds[i]))
                r.values[static_cast<std::size_t>(i)] += a->value();
    r.cap();
    // Only positive components count, each reduced by its resistance: fire 20 against resistance
    // 0.5 adds 10.
    float physical = 0;
    for (int i = 0; i < 4; ++i) {
        const float d = component(record, i);
        if (d > 0)
            physical += d * (1.f - r.get(i));
    }
    float elemental = 0;
    for (int i = 4; i < 10; ++i) {
        const float d = component(record, i);
        // An immunity removes its element entirely, whatever the resistance.
        if (d > 0 && !find(immunityIds[i - 4]))
            elemental += d * (1.f - r.get(i));
    }
    float total = physical + elemental;
    // The reduction scales only the elemental sum: physical 10 and elemental 10 with a reduction
    // of 0.4 give 10 + 6 = 16, truncated to a whole number.
    if (const Alteration* a = find(Alter::ElementalDamageReduction))
        total = physical + (1.f - a->value()) * elemental;
    return amb::truncToInt(total);
}

float AliveObject::knockbackFactor() const
{
    if (!canBeKnockedBack())
        return 0.f;
    const float m = mass();
    // Inverse mass, with 1 for zero or negative mass; gold halves it and recoil protection scales
    // it by one minus its value, reaching 0 at a value of 1 or more. Mass 2 with gold gives 0.25,
    // and recoil protection 0.2 then gives 0.2.
    float b = m > 0 ? 1.f / m : 1.f;
    if (hasFlag(FlagGold))
        b *= 0.5f;
    if (const Alteration* a = find(Alter::RecoilProtect))
        b = (1.f - a->value() > 0) ? b * (1.f - a->value()) : 0.f;
    return b;
}

DamageRecord AliveObject::dealtDamage(const DamageRecord& base) const
{
    DamageRecord out(base);
    // The damage bonus scales only the physical components.
    if (const Alteration* a = find(Alter::DamageBonus))
        for (float& d : out.physical)
            d *= 1.f + a->value();
    const Alteration* critical = find(Alter::CriticalBonus);
    // Chance in percent against amb::rand() % 100: 1 without a critical bonus, while a bonus of
    // 0.1 gives trunc(11) = 11.
    const int chance = critical ? amb::truncToInt(critical->value() * 100.f + 1.f) : 1;
    if (amb::rand() % 100 < chance) {
        const Alteration* bonus = find(Alter::CriticalDamageBonus);
        // A critical scales the whole record by 1.5 plus any critical damage bonus.
        out = out.scaled(1.5f + (bonus ? bonus->value() : 0.f));
    }
    return out;
}

std::int32_t AliveObject::receiveDamage(const DamageRecord& record)
{
    const std::int32_t amount = computeDamageTaken(record);
    // Life never goes below 0; the record's effects are added even when no damage got through.
    life = std::max(0.f, life - static_cast<float>(amount));
    for (const DamageEffect& e : record.effects)
        addFromDamage(e);
    return amount;
}

void AliveObject::hit(float kx, float ky, const DamageRecord& record, float extraInvincibility)
{
    if (!isAlive())
        return;
    // A ghost ignores every hit with a physical part, and an invincible object ignores all hits:
    // no knockback, damage or digits.
    const bool ignored = isInvincible() || (hasFlag(FlagGhost) && !record.hasNoPhysical());
    if (!ignored) {
        const float f = knockbackFactor();
        if (canBeKnockedBack())
            setVelocity(kx * f, ky * f);
        const std::int32_t amount = receiveDamage(record);
        // The digits appear at the box's horizontal centre even for a hit of 0.
        amb::instanceCreate<DamageDigits>(position.x + boundingBoxRelative().width() / 2, position.y, amount);
        if (amount > 0) {
            // Only a hit that did damage starts the invulnerability window, lengthened by the
            // extra time passed in.
            start(duration() + extraInvincibility);
            onHurt();
        }
    }
    // Checked again after the hit so the death hook runs for the hit that ended the life; a hit on
    // an object already dead returns at the top.
    if (!isAlive())
        onDeath();
}

void AliveObject::hitByZone(float kx, float ky, const DamageZoneBase& zone)
{
    const DamageRecord record = zone.record();
    hit(kx, ky, record, zone.extraInvincibility());
}

void AliveObject::loseLife(float amount)
{
    // Only the loss that ends the life runs the death hook: its souls and loot drop once.
    const bool wasAlive = isAlive();
    life -= amount;
    if (life <= 0) {
        life = 0;
        if (wasAlive)
            onDeath();
    }
}

void AliveObject::step(float dt)
{
    if (livingObjectsFrozen())
        return;
    float scaled = dt;
    // Haste and slow multiply together: frame factor 1 with haste 1.5 and slow 0.5 gives 0.75,
    // while alterations tick with the unscaled factor.
    if (const Alteration* a = find(Alter::Haste))
        scaled *= a->value();
    if (const Alteration* a = find(Alter::Slow))
        scaled *= a->value();
    tick(*this, dt);
    update(scaled);
}

float AliveObject::squaredDistanceTo(const AliveObject& other) const
{
    const amb::Pt2 a = boxCentre(*this), b = boxCentre(other);
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

float AliveObject::distanceTo(const AliveObject& other) const { return std::sqrt(squaredDistanceTo(other)); }

float AliveObject::verticalDistanceTo(const AliveObject& other) const
{
    return std::fabs(boxCentre(*this).y - boxCentre(other).y);
}

AliveObject* AliveObject::nearestFoe(float range) const
{
    AliveObject* best = nullptr;
    float bestDistance = 0;
    for (AliveObject* o : livingObjects()) {
        if (o == this || o->team() == team())
            continue;
        const float d = distanceTo(*o);
        // Teams are compared for equality, not by mask bits; on a tie the first registered stays,
        // and the range is checked only on the nearest.
        if (!best || d < bestDistance) {
            best = o;
            bestDistance = d;
        }
    }
    return (best && bestDistance <= range) ? best : nullptr;
}

bool AliveObject::isInView() const
{
    const amb::View* v = amb::View::currentView();
    const amb::Rect view(v->left(), v->top(), v->right(), v->bottom());
    return boundingBox().intersect(view, 0, 0);
}

int lifeBarFrame(float ratio)
{
    // Ratio 0.3 gives 16.8, frame 16; ratio 1 or more, or a NaN, gives frame 0, and ratio 0 or
    // less gives 24.
    const float f = (1.f - ratio) * 24.f;
    if (!(f > 0))
        return 0;
    return f >= 24.f ? 24 : static_cast<int>(f);
}

void AliveObject::drawLifeBar() const
{
    const amb::Rect b = boundingBox();
    // At the box's horizontal centre, 12 above its top; drawCursor uses the same place.
    amb::drawSprite("life", static_cast<unsigned>(lifeBarFrame(lifeRatio())), b.x1 + b.width() / 2, b.y1 - 12);
}

void AliveObject::drawCursor() const
{
    const amb::Rect b = boundingBox();
    amb::drawSprite("cursor", 0, b.x1 + b.width() / 2, b.y1 - 12);
}

void AliveObject::usePaletteShader(std::int32_t row)
{
    const auto& shader = paletteShader();
    // Without a linked shader, a "pallet" sprite in the current atlas or a valid atlas size,
    // nothing changes and drawing goes on unshaded.
    if (!shader || !shader->isLinked())
        return;
    const int pallet = amb::spriteIndex("pallet");
    if (pallet < 0)
        return;
    const amb::MetaTexture* atlas = amb::metatextureGet();
    const int width = static_cast<int>(atlas->width());
    const int height = static_cast<int>(atlas->height());
    if (width <= 0 || height <= 0)
        return;
    float coords[4];
    amb::spriteGetTexCoords(pallet, 0, coords);
    shader->use();
    // x and y come from the first two of the pallet's texture coordinates, y moved down by the
    // row; width is 255 texels in texture units. An atlas 1024 high with row 3 adds 3 / 1024 to y.
    shader->sendUniform1f("x", coords[0]);
    shader->sendUniform1f("width", 255.f / static_cast<float>(width));
    shader->sendUniform1f("y", coords[1] + static_cast<float>(row) / static_cast<float>(height));
}

void AliveObject::unusePaletteShader()
{
    if (const auto& shader = paletteShader())
        shader->unuse();
}

bool AliveObject::paletteShaderLinked() { return paletteShader() && paletteShader()->isLinked(); }

void AliveObject::releasePaletteShader()
{
    auto& shader = paletteShader();
    // The GL program is deleted only when it has a handle and the entry point was loaded; the
    // pointer is reset either way.
    if (shader && shader->getHandle() > 0 && amb::glDeleteProgram)
        amb::glDeleteProgram(static_cast<GLuint>(shader->getHandle()));
    shader.reset();
}

bool noLivingObjectOverlaps(const amb::Rect& r)
{
    for (const AliveObject* o : AliveObject::livingObjects()) {
        const float m = static_cast<float>(o->placementMargin());
        const amb::Rect b = o->boundingBoxRelative();
        // Each box grows by its margin on every side: a margin of 48 widens it by 96 in each
        // direction.
        const amb::Rect grown(b.x1 - m, b.y1 - m, b.x2 + m, b.y2 + m);
        if (grown.intersect(r, -o->position.x, -o->position.y))
            return false;
    }
    return true;
}
