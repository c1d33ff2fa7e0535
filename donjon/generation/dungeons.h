// The three dungeons of a new world: room templates from the first Donjon
// definition, three layouts grown from them, stamped into the world and
// recorded as dungeon biomes.
#pragma once

#include "donjon/generation/donjonLayout.h"

struct DonjonDefinition;

namespace terra {
class World;
class RegionGrid;
} // namespace terra

// Entrance columns of the three dungeons, their row, and their size.
constexpr int dungeonColumns[3] = {500, 1250, 2000};
constexpr int dungeonRow = 682;
constexpr int dungeonRooms = 20;

// Bounds of the rooms below an entrance: 640 columns, rows 48 to 320.
void setDungeonBounds(DonjonLayout& layout);

// Entry 0 gives the entrances, entry 1 the exits, every further entry middle
// rooms and dead ends at its own level. False (the reason printed) when the
// definition has fewer than two entries or a picture set is unusable.
bool addDonjonTemplates(DonjonLayout& layout, const DonjonDefinition& definition);

// Builds every dungeon of a new world after the terrain, on the loading
// thread. A dungeon whose layout does not come together in its attempts is
// left out with a message; missing definitions or unusable room pictures
// leave out all three. Answers how many were placed.
int generateDungeons(terra::World& world, terra::RegionGrid& grid);
