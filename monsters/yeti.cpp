// The yeti's figures and blow.
#include "monsters/yeti.h"

#include "common/objectType.h"

// Static, so the address handed to terra::DynamicObject in the constructor stays valid for every
// yeti.
const amb::Rect Yeti::collisionBox(0, 0, 40, 52);
const GroundMonsterFigures Yeti::figures = {"yeti_monster", "idle", "walk", "attack", "jump_prepare", "jump",
    "jump_land", "die", MonsterSoundBank::YetiHurt, MonsterSoundBank::YetiDie, MonsterSoundBank::YetiAttack};

Yeti::Yeti(std::int32_t level, float x, float y)
    : terra::DynamicObject(x, y, ObjectType::Yeti, &collisionBox), StateDrivenGroundMonster(MonsterTypes::Yeti, level)
{
    installStates();
}

void Yeti::attackHit(float timer)
{
    // The test is strict, so at timer exactly 5 no blow is swung yet.
    if (timer > 5)
        swing(attackDamage(0));
}
