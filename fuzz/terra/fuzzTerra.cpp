// Feeds arbitrary bytes to the world save's readers: an overlay grid of 2 x 2
// regions, then one chunk; the records read are then edited, remapped and
// asked for their shapes, fills and collision masks as the game would.
#include "assets_api/groundDefinition.h"
#include "assets_api/oreDefinition.h"
#include "assets_api/staticContainer.h"
#include "image/image.h"
#include "stream/streamReader.h"
#include "terra/regionGrid.h"
#include "terra/world.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

terra::World& world()
{
    static terra::World* w = [] {
        StaticContainer<GroundDefinition>::_elements.resize(3);
        StaticContainer<OreDefinition>::_elements.assign(3, OreDefinition{25});
        // Masks from an empty picture: no file is read.
        terra::buildSlopeMasks(amb::Image(128, 96));
        auto* made = new terra::World();
        made->resize(1, 1);
        return made;
    }();
    return *w;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    terra::World& w = world();
    const std::vector<char> bytes(data, data + size);
    amb::StreamReader in(bytes);

    terra::RegionGrid grid(0, 0);
    grid.resize(2, 2);
    grid.read(in);
    grid.remapOres({2, -1, 0});
    for (int ry = 0; ry < 2; ++ry)
        for (int rx = 0; rx < 2; ++rx) {
            const terra::RegionGrid::Region* r = grid.regionAt(rx, ry);
            const std::vector<terra::GroundTile> grounds = r->grounds;
            for (const terra::GroundTile& g : grounds) {
                grid.groundAt(128 * rx + g.x, 128 * ry + g.y).clearSides();
                grid.removeGroundTiles(128 * rx + g.x, 128 * ry + g.y);
            }
            while (!r->ores.empty()) {
                const terra::OreTile o = r->ores.front();
                const int column = 128 * rx + o.x, row = 128 * ry + o.y;
                grid.oreAt(column, row).hitPoints = 0;
                // A record outside its region's cells is found by no cell.
                if (!grid.removeOre(column, row))
                    break;
            }
        }

    terra::Chunk& chunk = *w.chunkAt(0, 0);
    chunk.read(in);
    float fill = 0;
    int solid = 0;
    for (int row = 0; row < 128; ++row)
        for (int column = 0; column < 128; ++column) {
            const terra::Tile& t = w.tileAt(column, row);
            fill += t.frontFill() + t.backFill();
            solid += terra::rotatedShape(t.frontShape * 4 + t.health % 4) + terra::shapeFullTop(t.backShape);
            solid += w.tileSolid(column, row) && w.tileMask(column, row) != nullptr;
        }
    return fill < 0 || solid < 0;
}
