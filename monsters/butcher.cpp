// The butcher's figures, stab and draw.
#include "monsters/butcher.h"

#include "common/objectType.h"
#include "sprite/draw.h"

const amb::Rect Butcher::collisionBox(0, 0, 32, 48);
// It has no jump figures: the jump shows it standing.
const GroundMonsterFigures Butcher::figures = {"butcher_monster", "idle", "move", "attack", "idle", "idle", "idle",
    "die", MonsterSoundBank::ButcherHurt, MonsterSoundBank::ButcherDie, MonsterSoundBank::ButcherAttack};

Butcher::Butcher(std::int32_t level, float x, float y)
    : terra::DynamicObject(x, y, ObjectType::Butcher, &collisionBox),
      StateDrivenGroundMonster(MonsterTypes::Butcher, level)
{
    installStates();
}

void Butcher::attackHit(float timer)
{
    // Not the definition's attack: one stab whatever the level.
    if (timer > 5)
        swing(DamageRecord(10.f, 0.f, 0.f, 0.f));
}

void Butcher::draw() const
{
    amb::drawRectangle(
        position.x, position.y, position.x + collisionBox.width(), position.y + collisionBox.height(), true);
    StateDrivenGroundMonster::draw();
}
