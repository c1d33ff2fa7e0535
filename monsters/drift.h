// Steering shared by the monsters that float or fly: probes of the free space below and to both
// sides, a new drift direction chosen away from what is near, and the per-frame bias and nudge.
#pragma once

#include "math/vec2.h"

namespace amb {
class Object;
}

struct DriftProbes {
    // Pixels to the first blocked spot in steps of 8: below up to 248 (256 when none), left and
    // right up to 64 (72 when none).
    int below = 256;
    int left = 72;
    int right = 72;

    bool groundNear() const { return below < 64; }
    bool leftNear() const { return left < 64; }
    bool rightNear() const { return right < 64; }
};

// The object's mask tested with tileFree; slanted side probes also go down by half their reach.
DriftProbes probeDrift(const amb::Object& object, bool slanted);

// Two amb::rand draws (vertical part first, at 0.6 of the horizontal), turned away from near
// ground and walls and toward the ground when none is in reach, then made of length 1.
amb::Vec2 randomDrift(const DriftProbes& probes);
// Of length 1, or zero for a zero vector.
amb::Vec2 unitOrZero(amb::Vec2 v);
// Every frame: up while the ground is near, away from a near wall, shrinking between two.
void biasDrift(const DriftProbes& probes, amb::Vec2& drift);
// Each velocity component below 1 in magnitude gets a quarter of the drift's.
void nudgeVelocity(float& vx, float& vy, const amb::Vec2& drift);
// Scaled down to the limit when longer.
void limitSpeed(float& vx, float& vy, float limit);

namespace terra {
class DynamicForSlopes;
}
// After a move: a vertical contact stops the vertical velocity, a side contact the horizontal.
void stopAtContacts(terra::DynamicForSlopes& mover);
