// The grounds on the sides of blocks and the ores inside them, over the visible chunks.
#include "terra/render/terrainRenderer.h"

#include "assets_api/groundDefinition.h"
#include "assets_api/oreDefinition.h"
#include "assets_api/staticContainer.h"
#include "sprite/sprites.h"
#include "terra/chunkRange.h"
#include "terra/regionGrid.h"
#include "terra/render/groundSides.h"
#include "terra/world.h"

#include <GL/gl.h>

namespace terra {

namespace {

// Adds the placement's offset to the tile position, then picks plain, mirrored, flipped or
// flipped-and-mirrored drawing; Scaled passes a and b to drawSpriteExt with a fixed 270, and
// Turned rotates by a.
void drawGroundSideSprite(int sprite, unsigned frame, float x, float y, const groundSides::Placement& p)
{
    // A variant without a picture has nothing to show.
    if (sprite < 0)
        return;
    x += p.dx;
    y += p.dy;
    switch (p.look) {
    case groundSides::Look::Plain:
        amb::drawSprite(sprite, frame, x, y);
        break;
    case groundSides::Look::Mirrored:
        amb::drawSpriteReversed(sprite, frame, x, y, true, false);
        break;
    case groundSides::Look::UpsideDown:
        amb::drawSpriteReversed(sprite, frame, x, y, false, true);
        break;
    case groundSides::Look::UpsideDownMirrored:
        amb::drawSpriteReversed(sprite, frame, x, y, true, true);
        break;
    case groundSides::Look::Scaled:
        amb::drawSpriteExt(sprite, frame, x, y, p.a, p.b, 270);
        break;
    case groundSides::Look::Turned:
        amb::drawSpriteRotated(sprite, frame, x, y, p.a);
        break;
    }
}

// The first row whose shapeA or shapeB equals the tile shape decides: shapeA uses its first
// placement, shapeB its second, and row.variant selects one of the four sprites. If no row
// matches, only a full edge draws sprite 0 at the fallback placement.
template <std::size_t N>
void drawGroundSide(const groundSides::GroundRow (&rows)[N], bool fullEdge, const groundSides::Placement& fallback,
    const int (&sprites)[4], int shape, unsigned frame, float x, float y)
{
    // Row order matters: an earlier row matching either shape wins.
    for (const groundSides::GroundRow& row : rows) {
        if (shape == row.shapeA) {
            drawGroundSideSprite(sprites[row.variant], frame, x, y, row.first);
            return;
        }
        if (shape == row.shapeB) {
            drawGroundSideSprite(sprites[row.variant], frame, x, y, row.second);
            return;
        }
    }
    if (fullEdge)
        drawGroundSideSprite(sprites[0], frame, x, y, fallback);
}

// The atlas bound and one run of quads for every region in view; draw gives each its sprites.
template <class DrawRegion>
void drawRegionSprites(
    const char* atlas, const World& world, const RegionGrid& grid, const amb::View& view, DrawRegion draw)
{
    // Automatic sprite rendering is turned off while one glBegin/glEnd run takes every quad, then
    // restored after glEnd.
    amb::metatextureBind(atlas);
    amb::spritesRenderAuto(false);
    glBegin(GL_QUADS);
    // A chunk's coordinates are used directly as region coordinates.
    for (const ChunkTileRange range : ChunkRange(world, view))
        if (const RegionGrid::Region* region = grid.regionAt(range.chunk->cx, range.chunk->cy))
            draw(range, *region);
    glEnd();
    amb::metatextureUnbind();
    amb::spritesRenderAuto(true);
}

} // namespace

void drawGroundTiles(const World& world, const RegionGrid& grid, const amb::View& view)
{
    drawRegionSprites("grounds", world, grid, view, [&](const ChunkTileRange& range, const RegionGrid::Region& region) {
        for (const GroundTile& g : region.grounds) {
            // range bounds are chunk-local, so grounds outside the visible part of the chunk are
            // skipped.
            if (g.x < range.x1 || g.x >= range.x2 || g.y < range.y1 || g.y >= range.y2)
                continue;
            // E.g. a ground at local (5, 9) in chunk (2, 0) sits at column 2 * Chunk::size + 5,
            // row 9.
            const int column = Chunk::size * range.chunk->cx + g.x, row = Chunk::size * range.chunk->cy + g.y;
            const float x = 16.0f * column, y = 16.0f * row;
            // The frame comes from a hash of the tile's position, so a given tile always shows the
            // same variant.
            const unsigned frame = tileVariantHash(static_cast<std::uint32_t>(column), static_cast<std::uint32_t>(row));
            // The front shape of the block picks which row of the side tables applies.
            const int s = world.tileAt(column, row).frontShape;
            const GroundDefinition& d = StaticContainer<GroundDefinition>::at(g.groundIndex);
            const int sprites[4] = {d.sprite1x0, d.sprite1x1, d.sprite2x1, d.sprite3x1};
            // Each side has its own fallback: top 5 pixels up, bottom 5 down and flipped, left
            // turned 90 at (-5, 16), right turned 270 at (22, 0).
            if (g.onTop())
                drawGroundSide(
                    groundSides::topRows, shapeFullTop(s), {0, -5, groundSides::Look::Plain}, sprites, s, frame, x, y);
            if (g.onBottom())
                drawGroundSide(groundSides::bottomRows, shapeFullBottom(s), {0, 5, groundSides::Look::UpsideDown},
                    sprites, s, frame, x, y);
            if (g.onLeft())
                drawGroundSide(groundSides::leftRows, shapeFullLeft(s), {-5, 16, groundSides::Look::Turned, 90},
                    sprites, s, frame, x, y);
            if (g.onRight())
                drawGroundSide(groundSides::rightRows, shapeFullRight(s), {22, 0, groundSides::Look::Turned, 270},
                    sprites, s, frame, x, y);
        }
    });
}

// Draws every ore of each region whose chunk is in view, without the chunk-range bounds that
// drawGroundTiles applies.
void drawOreTiles(const World& world, const RegionGrid& grid, const amb::View& view)
{
    drawRegionSprites("ores", world, grid, view, [](const ChunkTileRange& range, const RegionGrid::Region& region) {
        for (const OreTile& o : region.ores) {
            // Empty records, such as those left by remapOres, have no ore definition to look up.
            if (o.oreIndex == -1)
                continue;
            const int column = Chunk::size * range.chunk->cx + o.x, row = Chunk::size * range.chunk->cy + o.y;
            const int sprite = StaticContainer<OreDefinition>::at(static_cast<unsigned>(o.oreIndex)).sprite;
            if (sprite < 0)
                continue;
            amb::drawSprite(sprite,
                tileVariantHash(static_cast<std::uint32_t>(column), static_cast<std::uint32_t>(row)), 16.0 * column,
                16.0 * row);
        }
    });
}

} // namespace terra
