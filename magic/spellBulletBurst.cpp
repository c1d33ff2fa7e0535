// Casting a spell bullet: its cost, the caster's aim, then one magic bullet per motion of its burst.
#include "magic/spellBulletBurst.h"

#include "collision/rect.h"
#include "living/aliveObject.h"
#include "magic/magicBullet.h"
#include "magic/spell.h"
#include "scene/instanceCreate.h"

void SpellBulletBurst::make(std::unique_ptr<BulletMotion>& motion, float dx, float dy)
{
    const auto [x, y] = m_caster.aimOrigin();
    const float h = static_cast<float>(magicBulletHalfSide(m_spell.size));
    amb::instanceCreate<MagicBullet>(
        std::move(motion), m_list, m_spell, m_caster.id(), x + dx, y + dy, std::make_unique<amb::Rect>(-h, -h, h, h));
}

bool SpellBullet::cast(const std::shared_ptr<SpellList>& list, AliveObject& caster)
{
    // Checked before paying: a list too short for its motion or pattern is not cast at all.
    if (!BulletBurst::fits(motionType, motionParameters, patternKind, patternParameters))
        return false;
    if (!Spell::cast(list, caster))
        return false;
    motionParameters[0] = caster.aimDirection();
    SpellBulletBurst burst(*this, list, caster);
    burst.run(motionType, motionParameters, patternKind, patternParameters);
    return true;
}
