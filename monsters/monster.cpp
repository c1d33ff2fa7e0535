// Monster records scaled by level, the spawn alterations and the terrain probes.
#include "monsters/monster.h"

#include "assets_api/monsterDefinition.h"
#include "assets_api/staticContainer.h"
#include "collision/rect.h"
#include "core/random.h"
#include "living/loot.h"
#include "monsters/monsterSoundBank.h"

// The constructor indexes this by rand() % 23, so its size has to stay 23.
const std::array<AlterationId, 23> monsterSpawnAlterations = {Alter::GiantBonus, Alter::LifeBonus, Alter::DamageBonus,
    Alter::CriticalBonus, Alter::CriticalDamageBonus, Alter::StaminaRegeneration, Alter::LifeRegeneration,
    Alter::FireResistance, Alter::IceResistance, Alter::RockResistance, Alter::ThunderResistance,
    Alter::LightResistance, Alter::ShadowResistance, Alter::FireImmunity, Alter::IceImmunity, Alter::RockImmunity,
    Alter::ThunderImmunity, Alter::LightImmunity, Alter::ShadowImmunity, Alter::BluntResistance,
    Alter::StabbingResistance, Alter::CuttingResistance, Alter::ExplosiveResistance};

// The zero position, type and null mask are replaced by the most-derived class's
// terra::DynamicObject call, as it is a virtual base.
Monster::Monster(std::uint16_t type, std::int32_t level)
    : terra::DynamicObject(0.f, 0.f, 0, nullptr), m_type(type), m_level(level)
{
    // Strengths outside the table would never be added, so the draw would never see them.
    const std::int32_t draws = alterationInTable(Alter::GiantBonus, level) ? level : 0;
    // One draw per level; for example, level 3 gets three different alterations, each at strength
    // 3.
    for (std::int32_t i = 0; i < draws; ++i) {
        AlterationId id;
        // Redraws until the id is neither already held nor refused, so kinds that refuse
        // GiantBonus never keep it.
        do {
            id = monsterSpawnAlterations[static_cast<std::size_t>(amb::rand() % 23)];
        } while (find(id) || !acceptsAlteration(id));
        // The strength is the level cast to 8 bits.
        add(Alteration(id, static_cast<std::uint8_t>(level)));
    }
    // Set after the draws so that a drawn GiantBonus already scales the starting life.
    life = baseMaxLife();
}

// Looked up by type on every call; the type must be an index the container holds.
const MonsterDefinition& Monster::definition() const { return StaticContainer<MonsterDefinition>::at(m_type); }

float Monster::giantFactor() const
{
    const Alteration* giant = find(Alter::GiantBonus);
    return giant ? giant->value() : 1.f;
}

float Monster::baseMaxLife() const
{
    // Example: a level life of 50 with a giant value of 2 gives 100.
    const std::int32_t base = definition().lifeAtLevel(m_level);
    return find(Alter::GiantBonus) ? static_cast<float>(base) * giantFactor() : static_cast<float>(base);
}

// A non-giant keeps the definition's mass, as giantFactor is then 1.
float Monster::mass() const { return definition().mass * giantFactor(); }

// Any non-zero knockBack in the definition allows knock-back.
bool Monster::canBeKnockedBack() const { return definition().knockBack != 0; }

std::int32_t Monster::souls() const { return definition().soulsAtLevel(m_level); }

// The definition gives the raw damage of attack i at this level; dealtDamage then applies this
// monster's bonuses.
DamageRecord Monster::attackDamage(std::int32_t i) const { return dealtDamage(definition().attackDamage(i, m_level)); }

bool Monster::acceptsAlteration(AlterationId id) const
{
    if (id != Alter::GiantBonus)
        return true;
    // This relies on the ids from Slime to Zombi forming one contiguous range.
    return (m_type >= MonsterTypes::Slime && m_type <= MonsterTypes::Zombi) || m_type == MonsterTypes::Scorpion ||
        m_type == MonsterTypes::Yeti;
}

void Monster::onDeath()
{
    const amb::Pt2 c = boundingBox().center();
    const Alteration* giant = find(Alter::GiantBonus);
    // Example: a giant value of 2 gives int(3.0) = 3 times the souls, and 1.5 gives int(2.25) = 2.
    const std::int32_t multiplier = giant ? static_cast<std::int32_t>(giant->value() * 1.5f) : 1;
    spawnSouls(c.x, c.y, multiplier * souls());
    dropLoot(c.x, c.y, definition().drops);
}

void Monster::playSound(std::size_t entry) const { MonsterSoundBank::instance().playAt(entry, position.x, position.y); }

void Monster::playSound(std::size_t entry, float minDistance, float attenuation) const
{
    MonsterSoundBank::instance().playAt(entry, position.x, position.y, minDistance, attenuation);
}

void Monster::playSoundUnplaced(std::size_t entry) const { MonsterSoundBank::instance().play(entry); }

void Monster::hurtSound(std::size_t entry) const
{
    if (isAlive())
        playSound(entry);
}

bool Monster::cliffAhead(const amb::Rect& box, float dir) const
{
    // The probe x lies one box width from the origin in the facing direction; both the top and one
    // box height lower being free means no floor there.
    const float ax = position.x + box.width() * dir;
    return placeFree(ax, position.y) && placeFree(ax, position.y + box.height());
}

bool Monster::wallAhead(const amb::Rect& box, float dir) const
{
    // Only the top edge is probed, at the same x as in cliffAhead.
    return !placeFree(position.x + box.width() * dir, position.y);
}

std::int32_t Monster::wallHeight(const amb::Rect& box, float dir, std::int32_t n) const
{
    // A non-positive n gives 0 without probing.
    if (n <= 0)
        return 0;
    const float ax = position.x + box.width() * dir;
    // Row i is 16 i pixels above position.y, and row 0 is the wallAhead probe itself, so with a
    // wall ahead and n above 1 the result is at least 1.
    for (std::int32_t i = 0; i < n; ++i)
        if (placeFree(ax, position.y - 16.f * static_cast<float>(i)))
            return i;
    // Solid through every row gives n - 1, the same as being free first at row n - 1.
    return n - 1;
}
