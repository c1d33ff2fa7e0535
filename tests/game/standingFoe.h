// A box of the player's team for game cases: it stands where it is put, is never pushed, starts
// at full life and counts the hurts it takes.
#pragma once

#include "collision/rect.h"
#include "common/objectType.h"
#include "living/aliveObject.h"

namespace hvtest {

class StandingFoe : public AliveObject {
public:
    StandingFoe(float x, float y, float maxLife = 100)
        : terra::DynamicObject(x, y, ObjectType::Skeleton, &box), m_maxLife(maxLife)
    {
        life = maxLife;
    }

    float baseMaxLife() const override { return m_maxLife; }
    std::uint32_t team() const override { return 1; }
    bool canBeKnockedBack() const override { return false; }
    void onHurt() override { ++hurts; }

    static inline const amb::Rect box{0, 0, 20, 40};
    int hurts = 0;

private:
    float m_maxLife;
};

} // namespace hvtest
