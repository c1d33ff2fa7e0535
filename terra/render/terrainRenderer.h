// The terrain renderer: wall and block layers cut to their slope shapes by a mask
// shader, edge pieces, shadows, the overlay grid's grounds and ores, and the building
// preview; immediate mode in world pixels (the caller has translated by the view).
#pragma once

#include "terra/tile.h"

#include <cstdint>
#include <vector>

namespace amb {
class View;
}

namespace terra {

class World;
class RegionGrid;

// The frame of a tile's sprite at (column, row); frames wrap modulo the count.
std::uint32_t tileVariantHash(std::uint32_t column, std::uint32_t row);

// One layer of the visible tiles: blocks when frontLayer, walls otherwise.
void drawTerrain(const World& world, const amb::View& view, bool frontLayer, bool edgePieces);
// A width x height row-major tile list at pixel (x, y) (the building preview).
void drawTiles(float x, float y, const std::vector<Tile>& tiles, int width, int height, bool frontLayer);
// Shadows around the blocks of columns [firstColumn, endColumn) and rows
// [firstRow, endRow); the caller sets blending and colour.
void drawSlopeShadows(const World& world, int firstColumn, int firstRow, int endColumn, int endRow);
void drawGroundTiles(const World& world, const RegionGrid& grid, const amb::View& view);
void drawOreTiles(const World& world, const RegionGrid& grid, const amb::View& view);

// The mask pass: the "blocks" atlas on unit 0, the slope masks on unit 1 and
// the mask shader; tiles go between the two as quads.
void beginSlopeMaskPass();
void drawSlopeMaskedTile(float x, float y, int blockId, std::uint32_t frame, int shape);
void endSlopeMaskPass();

// Frees the mask shader, the mask and shadow textures and the vertex buffer while their GL
// context still exists; the next draw makes them again.
void releaseTerrainResources();

} // namespace terra
