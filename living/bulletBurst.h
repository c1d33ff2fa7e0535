// One cast turned into several projectile motions by a spawn pattern: 0 a single shot, 1 a ring,
// 2 a fan. Each motion goes to make(), which the spell code overrides to create a bullet.
#pragma once

#include "living/bulletMotion.h"

#include <memory>
#include <vector>

class BulletBurst {
public:
    // More shots than this in one pattern is taken as bad data and makes nothing.
    static constexpr int maxShots = 1024;

    BulletBurst() = default;
    BulletBurst(const BulletBurst&) = delete;
    BulletBurst& operator=(const BulletBurst&) = delete;
    virtual ~BulletBurst() = default;

    // Takes the motion over by moving it out; one left in place is deleted after the call.
    virtual void make(std::unique_ptr<BulletMotion>& motion, float dx, float dy) = 0;

    // Pattern parameters: speed, then the count (kinds 1 and 2), then the arc in degrees (kind
    // 2). An unknown type or kind, or a list too short for it, makes nothing.
    void run(int motionType, const std::vector<float>& motionParameters, int patternKind,
        const std::vector<float>& patternParameters);

    // run() would make at least one motion from these lists.
    static bool fits(int motionType, const std::vector<float>& motionParameters, int patternKind,
        const std::vector<float>& patternParameters);

    // The angles of the shots of a pattern, or none for bad parameters.
    static std::vector<float> shotAngles(float angle, int patternKind, const std::vector<float>& patternParameters);
};
