// The yeti's tuning, sounds and blow.
#include "monsters/yeti.h"

#include "game/objectType.h"
#include "monsters/monsterSoundBank.h"

const amb::Rect Yeti::collisionBox(0, 0, 40, 52);
const GroundMonsterFigures Yeti::figures = {
    "yeti_monster", "idle", "walk", "attack", "jump_prepare", "jump", "jump_land", "die"};

Yeti::Yeti(std::int32_t level, float x, float y)
    : terra::DynamicObject(x, y, ObjectType::Yeti, &collisionBox), GroundMonster(14, level)
{
    groundMonster::installStates(*this);
}

void Yeti::playHurtSound() { MonsterSoundBank::instance().play(MonsterSoundBank::YetiHurt); }
void Yeti::playDieSound() { MonsterSoundBank::instance().play(MonsterSoundBank::YetiDie); }
void Yeti::playAttackSound() { MonsterSoundBank::instance().play(MonsterSoundBank::YetiAttack); }

void Yeti::onDeath()
{
    Monster::onDeath();
    groundMonster::die(*this);
}

void Yeti::attackHit(float timer)
{
    if (timer > 5)
        swing(attackDamage(0));
}
