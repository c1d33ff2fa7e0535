// The population steps of a new world after its terrain and dungeons: trees, fixed objects,
// grounds, ground and ceiling objects, ore veins, and the unbreakable border.
#pragma once

#include "terra/generation/caves.h"

namespace terra {

class World;
class RegionGrid;
class TerrainProfile;

// One fixed object of decoration d somewhere in the rectangle of tiles, filled and closed.
bool placeFixedObjects(World& world, int x1, int y1, int x2, int y2, unsigned d);
// One ore vein of up to size records on the map's cells of 1, which it clears.
void growOreVein(World& world, RegionGrid& grid, CaveMap& map, int x1, int y1, int x2, int y2, int size, unsigned ore);
// Every step in its order; the map is reused as the ore map.
void populateWorld(World& world, RegionGrid& grid, CaveMap& map, const TerrainProfile& profile);

} // namespace terra
