// The desert's scorpion: a prowler that leaps at once, strikes with its tail above and ahead of
// it and, when that is ready, spits farther first; each attack keeps its own cooldown.
#pragma once

#include "monsters/prowler.h"

class Scorpion : public Prowler {
public:
    enum OwnState : std::int32_t { Spit = 4, Die = 5 };

    static const std::array<amb::Rect, 3> collisionBoxes;
    static const std::array<amb::Rect, 3>& spitBoxes();

    Scorpion(std::int32_t level, float x, float y);

    bool canBeKnockedBack() const override { return Prowler::canBeKnockedBack() && m_state != Spit; }
    float spitCooldown() const { return m_secondCooldown; }

private:
    static const Figures scorpionFigures;

    bool chooseOwnAttack(const AliveObject& target, int d) override;
    void jump() override { walking::leap(*this, box(), m_facing); }
    void updateOwnState(float& push, float dt) override;
    const char* spriteName() const override;
    void drawOver(float x, float y) const override;
};
