// The launch of a walker's jump: over the wall ahead, higher for every 16-pixel row it must
// clear, or across a drop.
#pragma once

#include "math/vec2.h"

namespace amb {
class Rect;
}

class Monster;

// With a wall ahead of the box, ((n / 2 + 2) x dir, wallRise - 1.2 n) for the n rows of the wall
// (up to 5); otherwise (acrossSpeed x dir, -5).
amb::Vec2 leapVelocity(const Monster& self, const amb::Rect& box, float dir, float wallRise, float acrossSpeed);
