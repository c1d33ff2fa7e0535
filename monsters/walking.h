// What the walking monsters share: the size class a giant gets, the body lying after death,
// turning to a foe, the walk and rest spans of a wanderer, the leap over a wall or across a drop,
// the walking physics step and a one-step blow ahead of the feet.
#pragma once

#include "collision/rect.h"
#include "math/vec2.h"
#include "monsters/monster.h"

#include <array>
#include <cstdint>

namespace terra {
class DynamicForSlopes;
class DynamicObject;
} // namespace terra

namespace walking {

// 0, 1 or 2 from the "giantbonus" value (0 without it).
int giantSizeClass(const AlterationStatus& status);

// +1 when the target is to the right, else -1; without a target, a coin from amb::rand.
float facingToward(const AliveObject& self, const AliveObject* target);

// Walk and rest spans of a wandering walker and how often it turns to its foe.
struct Wander {
    float walkTime = 0;
    float retargetTime = 0;

    void startWalk();
    // Counts the walk down; true once it is over, with the rest's span drawn.
    bool walkOver(float dt);
    // Counts a rest down; true once it is over or a foe is within 400 pixels.
    bool restOver(const AliveObject& self, float dt);
    // Turns to the target when due, then waits 10 to 19 frame units before the next turn.
    void chase(float& facing, const AliveObject& self, const AliveObject& target, float dt);
};

// With a wall ahead of the box, ((n / 2 + 2) x dir, wallRise - 1.2 n) for the n rows of the wall
// (up to 5); otherwise (acrossSpeed x dir, -5).
amb::Vec2 leapVelocity(const Monster& m, const amb::Rect& box, float dir, float wallRise, float acrossSpeed);
// Launches the leap above; the zombi's numbers by default.
void leap(Monster& m, const amb::Rect& box, float facing, float wallRise = -4.5f, float acrossSpeed = 4.f);
// A foe at least 48 pixels below: a walker at a drop goes down to it instead of leaping across.
bool foeBelow(const AliveObject& self, const AliveObject* target);

// Gravity 0.34 and the walkers' frictions with a push along x unless told otherwise; a contact
// stops that axis.
void step(terra::DynamicForSlopes& body, float dt, float push, float gravity = 0.34f, float frictionX = 0.05f,
    float frictionY = 0.1f);
// The death clock gains 0.22 a frame unit; the body falls until it reaches `end`, then is
// destroyed. True when destroyed: the caller returns at once.
bool deadBody(terra::DynamicForSlopes& body, float& clock, float end, float dt);

// The middle of the box's bottom edge, where a walker's sprites are anchored: whole pixels from
// the position's corner.
amb::Pt2 feet(const terra::DynamicObject& o, const amb::Rect& box);

// Squares of 64, 128 and 192 pixels: the tail strike's and the yeti's blow.
const std::array<amb::Rect, 3>& blowSquares();

// A one-step zone of `record` whose shape starts at zx facing right and `reach` left of it facing
// left; knocked by (k e0, -k e1) mirrored with the facing; hit-all, mask 3, origin the box centre.
void blowAhead(const AliveObject& owner, const DamageRecord& record, const amb::Rect& shape, float zx, float top,
    float reach, float facing, float k);

} // namespace walking
