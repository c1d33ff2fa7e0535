// The run-time changes of the tile world: placing and removing decorations and blocks, digging
// tiles and round areas, and finding the decoration at a point. Positions are pixels; the tile
// at (x, y) is (trunc(x / 16), trunc(y / 16)). Without the decoration grid (before the game
// attaches it) there is no decoration anywhere.
#pragma once

#include <cstdint>

namespace terra {
class World;
}
class Decoration;

// A Door, Chest, Trap or plain Decoration by the definition's flags, anchored on the tile at (x, y);
// null when the footprint is taken or the placement letters find no support. A flip counts only
// when the definition allows it.
Decoration* placeDecoration(terra::World& world, float x, float y, unsigned definition, bool flipX, bool flipY);
// As placeDecoration; when that fails and every taken footprint tile holds a weak decoration,
// those are removed and the placement is tried once more.
Decoration* placeDecorationReplacing(
    terra::World& world, float x, float y, unsigned definition, bool flipX, bool flipY);
// Destroys the decoration on the tile at (x, y) when it may be removed and is not armed.
bool removeDecorationAt(terra::World& world, float x, float y);
// The first decoration whose footprint meets the 2 x 2 box around (x, y).
Decoration* decorationAt(terra::World& world, float x, float y);
// True when the w x h tiles at (column, row) are free or now freed of their weak decorations.
bool clearWeakDecorations(terra::World& world, int column, int row, int w, int h);
// A block of a shape into the front layer (front) or the wall layer; false when refused.
bool placeBlock(terra::World& world, float x, float y, unsigned block, int shape, bool front);
// Takes the front block away (with its loot when drop is set) and the decorations leaning on it.
bool removeBlock(terra::World& world, float x, float y, bool drop);
// One hit of the power; the id of what was hit (the wall's when a wall was dug).
std::uint16_t digTile(terra::World& world, float x, float y, int power);
// Hits every 16-pixel sample inside the circle, harder toward the centre.
void digArea(terra::World& world, float x, float y, int radius, int minPower, int maxPower);
