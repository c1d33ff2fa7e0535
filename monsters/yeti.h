// The yeti driven by the ground-monster states: it walks at a foe, jumps high and swings a blow
// when close. Nothing in play creates it; the yeti of the game's spawns is the super yeti.
#pragma once

#include "collision/rect.h"
#include "monsters/groundMonsterStates.h"

class Yeti : public StateDrivenGroundMonster<Yeti> {
public:
    static const amb::Rect collisionBox;
    static const GroundMonsterFigures figures;

    Yeti(std::int32_t level, float x, float y);

    float jumpSpeed() const override { return 7.f; }
    float walkSpeed() const override { return 2.f; }
    float airControl() const override { return 2.f; }
    bool canJump() const override { return true; }

    // From timer 5 to the end of the attack, a blow of the definition's first attack every frame.
    void attackHit(float timer);
};
