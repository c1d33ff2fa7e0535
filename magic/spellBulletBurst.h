// One cast of a spell bullet: the burst turns each motion of the spell's pattern into a magic bullet
// leaving the caster's aim origin.
#pragma once

#include "living/bulletBurst.h"

#include <memory>

class AliveObject;
class SpellBullet;
class SpellList;

class SpellBulletBurst : public BulletBurst {
public:
    SpellBulletBurst(const SpellBullet& spell, const std::shared_ptr<SpellList>& list, AliveObject& caster)
        : m_spell(spell), m_list(list), m_caster(caster)
    {
    }

    void make(std::unique_ptr<BulletMotion>& motion, float dx, float dy) override;

private:
    const SpellBullet& m_spell;
    const std::shared_ptr<SpellList>& m_list;
    AliveObject& m_caster;
};
