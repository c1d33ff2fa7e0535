// What grows and stands on the world: biome grounds on block surfaces, ground and ceiling objects
// chosen from a biome's lists, and their slow regrowth in the plains while the game runs.
#pragma once

#include "assets_api/assetId.h"
#include "terra/minimalStandard.h"

#include <cstdint>
#include <vector>

namespace amb {
class View;
}
namespace terra {
class World;
class RegionGrid;
} // namespace terra
struct BiomeDefinition;
struct DecorationDefinition;

// The tree spacing: 4 to 12, evenly, from the generator's next values.
int treeSpacing(MinimalStandard& generator);

class WorldPopulator {
public:
    WorldPopulator(terra::World& world, terra::RegionGrid& grid);

    // The biome's ground on tile (x, y) when its surface may carry one.
    bool growGround(const BiomeDefinition& biome, int x, int y);
    void growGroundsIn(const BiomeDefinition& biome);
    // Whether an object may stand on, or hang under, tile (x, y); a void filter takes any block.
    bool canHoldObject(AssetId filter, int x, int y) const;
    bool canHangObject(AssetId filter, int x, int y) const;
    bool placeObject(const std::vector<AssetId>& list, AssetId filter, int x, int y, bool randomizeFrame);
    bool hangObject(const std::vector<AssetId>& list, AssetId filter, int x, int y);
    // Columns x1 to x2 - 1 outer, rows y1 to y2 - 1 inner (the order of the draws), visiting only
    // the tiles that fit as the pass begins.
    void placeObjectsIn(const std::vector<AssetId>& list, AssetId filter, int x1, int y1, int x2, int y2);
    void hangObjectsIn(const std::vector<AssetId>& list, AssetId filter, int x1, int y1, int x2, int y2);

    // Run-time growth outside the view, paced by two timers that every populator shares.
    void populateGround(const BiomeDefinition& biome, const amb::View& view, float dt);
    void populateObjects(const std::vector<AssetId>& list, AssetId filter, int x1, int y1, int x2, int y2,
        const amb::View& view, float dt);

    // The index of the list's entry the next choice picks (steps the choice state).
    std::size_t chooseEntry(std::size_t entries);

    // The shared timers, for tests.
    static float groundTimer();
    static float objectTimer();
    static void resetTimers();

private:
    using Fits = bool (WorldPopulator::*)(AssetId, int, int) const;
    // The ground and side growGround gives tile (x, y), without adding it.
    bool findGround(const BiomeDefinition& biome, int x, int y, std::uint16_t& ground, std::uint8_t& side) const;
    // The chosen entry's definition (its index in index) when every column of its width fits.
    const DecorationDefinition* chooseFitting(
        const std::vector<AssetId>& list, AssetId filter, int x, int y, Fits fits, unsigned& index);

    terra::World* m_world;
    terra::RegionGrid* m_grid;
    MinimalStandard m_choice;
    float m_rate = 3.0f;
};
