// Stamping a generated layout into the world: each room's blocks, walls and
// shapes from its tile and layout pictures, and the decorations it asks for.
#include "donjon/generation/donjonLayout.h"

#include "common/gameWide.h"
#include "assets_api/blockDefinition.h"
#include "assets_api/decorationDefinition.h"
#include "assets_api/staticContainer.h"
#include "assets_api/templateObjectsDefinition.h"
#include "assets_api/templateTilesDefinition.h"
#include "living/worldEditing.h"
#include "terra/regionGrid.h"
#include "terra/world.h"

#include <cstdio>

using donjon_gen::DonjonRoom;
using donjon_gen::RoomPtr;

namespace {

// The definition a colour names in a table, or null. A name that did not
// resolve (the void id) or an index past the table counts as no entry.
const AssetId* lookUp(const std::map<std::uint32_t, AssetId>& table, std::uint32_t key, std::size_t tableSize)
{
    const auto found = table.find(key);
    // A colour with no entry, a void id or an index at or past the definition count all give null,
    // so callers never index a definition table out of range.
    if (found == table.end() || found->second.isVoid() || found->second.index >= tableSize)
        return nullptr;
    return &found->second;
}

void stampTiles(terra::World& world, terra::RegionGrid& grid, const DonjonRoomTemplate& t, int rx, int ry,
    const TemplateTilesDefinition& table)
{
    const auto& blocks = StaticContainer<BlockDefinition>::_elements;
    // The layout cut sets the loop size; the tile cut comes from the same frame, so both have the
    // same size.
    for (int i = 0; i < t.layoutCut.height(); ++i) {
        for (int j = 0; j < t.layoutCut.width(); ++j) {
            const AssetId* block = lookUp(table.tiles,
                colorKey(t.tileCut.getpixelR(j, i), t.tileCut.getpixelG(j, i), t.tileCut.getpixelB(j, i)),
                blocks.size());
            // A pixel whose colour names no block leaves its tile as clearRoom left it.
            if (block == nullptr)
                continue;
            const int column = rx + j, row = ry + i;
            // Ground decorations and ore are taken off only the tiles that get a block.
            grid.removeGroundTiles(column, row);
            grid.removeOre(column, row);
            terra::Tile& tile = world.tileAt(column, row);
            const std::uint32_t shape = t.layoutCut.getpixel(j, i);
            // A wall-only pixel leaves the front empty and makes the block a full back wall; a
            // full-block pixel makes both layers full squares; any other layout colour gives its
            // red byte as the front shape and its blue byte as the back shape.
            if (shape == donjon_colors::wallOnly) {
                tile.frontId = 0;
                tile.frontShape = terra::fullSquareShape;
                tile.backId = block->index;
                tile.backShape = terra::fullSquareShape;
            } else {
                tile.frontId = block->index;
                tile.backId = block->index;
                const bool full = shape == donjon_colors::fullBlock;
                tile.frontShape = full ? terra::fullSquareShape : t.layoutCut.getpixelR(j, i);
                tile.backShape = full ? terra::fullSquareShape : t.layoutCut.getpixelB(j, i);
            }
            // Only the low byte of the definition's hit points goes into the tile's health.
            tile.health = static_cast<std::uint8_t>(blocks[block->index].hitPoints & 0xff);
        }
    }
}

// Takes every front block off the room's tiles, without loot; decorations that fall with them
// give nothing back either.
void clearRoom(terra::World& world, const DonjonRoomTemplate& t, int rx, int ry)
{
    // The earlier setting is restored at the end, so a caller that already suppressed effects
    // keeps them suppressed.
    const bool wasSuppressed = destroyEffectsSuppressed();
    setDestroyEffectsSuppressed(true);
    for (int i = 0; i < t.layoutCut.height(); ++i)
        for (int j = 0; j < t.layoutCut.width(); ++j)
            removeBlock(world, static_cast<float>((rx + j) * terra::World::tileSize),
                static_cast<float>((ry + i) * terra::World::tileSize), false);
    setDestroyEffectsSuppressed(wasSuppressed);
}

} // namespace

bool DonjonLayout::place(terra::World& world, terra::RegionGrid& grid, int x, int y) const
{
    const auto& tileTables = StaticContainer<TemplateTilesDefinition>::_elements;
    if (tileTables.empty()) {
        std::printf("No TemplateTiles definition: the dungeon at (%d, %d) is not placed\n", x, y);
        return false;
    }
    const amb::Pt2 anchor = anchorPosition();
    // Offset that moves the entrance's top-left tile onto (x, y): with the entrance at layout (3,
    // 50), x 100 and y 200, ox is 97 and oy 150, and every room shifts the same way.
    const int ox = static_cast<int>(static_cast<float>(x) - anchor.x);
    const int oy = static_cast<int>(static_cast<float>(y) - anchor.y);
    for (const RoomPtr& room : m_rooms) {
        const int rx = ox + room->x, ry = oy + room->y;
        // Each room is cleared, stamped and decorated before the next room is touched.
        clearRoom(world, templateOf(*room), rx, ry);
        stampTiles(world, grid, templateOf(*room), rx, ry, tileTables.front());
        for (const DonjonObjectPlacement& o : roomObjects(*room, rx, ry))
            placeDecoration(world, o.x, o.y, o.decoration, o.flipHorizontally, o.flipVertically);
    }
    return true;
}

std::vector<DonjonObjectPlacement> DonjonLayout::roomObjects(const DonjonRoom& room, int rx, int ry) const
{
    std::vector<DonjonObjectPlacement> out;
    const auto& objectTables = StaticContainer<TemplateObjectsDefinition>::_elements;
    if (objectTables.empty())
        return out;
    // Only the first TemplateObjects definition is read.
    const auto& table = objectTables.front().objects;
    const std::size_t decorations = StaticContainer<DecorationDefinition>::_elements.size();
    const amb::Image& cut = templateOf(room).objectCut;
    for (int i = 0; i < cut.height(); ++i) {
        for (int j = 0; j < cut.width(); ++j) {
            const unsigned char red = cut.getpixelR(j, i), green = cut.getpixelG(j, i);
            // The lowest bits of red and green are the flips, not the colour.
            const AssetId* d = lookUp(table,
                colorKey(
                    static_cast<std::uint8_t>(red & ~1u), static_cast<std::uint8_t>(green & ~1u), cut.getpixelB(j, i)),
                decorations);
            if (d == nullptr)
                continue;
            // Example: a red byte of 0x81 is looked up as 0x80 and sets the horizontal flip.
            const bool flipH = (red & 1u) != 0, flipV = (green & 1u) != 0;
            // The anchor offset is asked for with the vertical flip and moves the decoration off
            // its pixel; tile positions are then scaled to pixels.
            const auto [dx, dy] = decorationAnchorOffset(d->index, flipV);
            out.push_back({static_cast<float>((rx + dx + j) * terra::World::tileSize),
                static_cast<float>((ry + dy + i) * terra::World::tileSize), d->index, flipH, flipV});
        }
    }
    return out;
}
