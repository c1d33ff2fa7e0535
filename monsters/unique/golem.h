// The lava golem: the zombi's walker with a wide melee blow up close, a magma wave along the
// ground a little farther and a magma ball shot straight ahead from afar.
#pragma once

#include "monsters/unique/zombi.h"

class GolemHell : public Zombi {
public:
    // After the zombi's states.
    enum GolemState : std::int32_t { AttackGround = 11, Shoot = 12 };

    static const std::array<amb::Rect, 3> collisionBoxes;
    static const std::array<amb::Rect, 3>& meleeBoxes();

    GolemHell(std::int32_t level, float x, float y, bool emerging);

    float cooldown() const { return m_cooldown; }

private:
    static const Figures golemFigures;

    void chooseAttack(const AliveObject& target) override;
    void updateOwnState(float dt) override;
    const char* spriteName() const override;
    // Along the ground away from the golem, leaving bursts of magma.
    void raiseMagmaWave();
    void shootMagmaBall();
};
