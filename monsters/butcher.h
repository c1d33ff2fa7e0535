// The butcher: a ground monster that walks at a foe and stabs it, never jumping, drawn with the
// outline of its box. Nothing in play creates it.
#pragma once

#include "collision/rect.h"
#include "monsters/groundMonsterStates.h"

class Butcher : public StateDrivenGroundMonster<Butcher> {
public:
    static const amb::Rect collisionBox;
    static const GroundMonsterFigures figures;

    Butcher(std::int32_t level, float x, float y);

    void draw() const override;

    // From timer 5 to the end of the attack, a fixed stab of 10 every frame.
    void attackHit(float timer);
};
