// Slope shapes of a new world: the carved map encoded, ramps chosen at the cave walls, and the
// slopes' material taken from their neighbours. No random draws.
#pragma once

#include "terra/generation/caves.h"

namespace terra {

class World;

// Every cell c becomes (c << 7) | 38: 166 solid, 38 open.
void encodeSolidCells(CaveMap& map, int width, int height);
// Open cells at the cave walls become solid slopes (128 + shape code).
void chooseSlopeShapes(CaveMap& map, int width, int height);
// Slopes take the first non-empty front id of their neighbours below, above, left, right.
void fillSlopeMaterial(World& world);

} // namespace terra
