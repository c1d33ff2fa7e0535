// The mountains' yeti: a big prowler that crouches before it leaps and swings a frontal blow.
#pragma once

#include "monsters/prowler.h"

class SuperYeti : public Prowler {
public:
    enum OwnState : std::int32_t { JumpPrepare = 4, Jump = 5, Die = 6 };

    static const std::array<amb::Rect, 3> sizeBoxes;

    SuperYeti(std::int32_t level, float x, float y);

private:
    static const Figures yetiFigures;

    void jump() override;
    void updateOwnState(float& push, float dt) override;
    const char* spriteName() const override;
};
