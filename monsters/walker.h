// What the walking monsters share: the body lying after death, rest and the wander running out,
// turning toward a target now and then, the leap over a wall or across a gap, and the walking
// physics step.
#pragma once

namespace amb {
class Rect;
}
namespace terra {
class DynamicForSlopes;
}
class AliveObject;
class Monster;

// The death clock gains 0.22 a frame unit; the body falls until it reaches `end`, then is
// destroyed. True when destroyed: the caller returns at once.
bool stepDeadBody(terra::DynamicForSlopes& body, float& clock, float end, float dt);
// One frame of rest; true when it is over (rest time out, or a foe within 400 pixels).
bool restStep(const AliveObject& self, float& clock, float& restTime, float dt);
// One frame of walking without a target; true when the walk runs out, with the clock reset and
// a rest of 150 to 199 frame units drawn.
bool walkRunsOut(float& clock, float& walkTime, float dt);
// Toward the target when the retarget time is out (then 10 to 19 frame units more), else the
// time counts down.
void turnToward(const AliveObject& self, const AliveObject& target, float& facing, float& retargetTime, float dt);
// Up the wall ahead as high as it is, else across at flatVx (and 5 up).
void leap(Monster& self, const amb::Rect& box, float facing, float flatVx, float wallLift);
// Gravity 0.34 and the walkers' frictions with the input speed; a contact stops the velocity
// across it.
void walkStep(terra::DynamicForSlopes& body, float input, float dt);
