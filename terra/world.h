// The one tile world: the chunk map of the game's tiles and the engine's
// collision tile map that every moving object tests against.
#pragma once

#include "scene/tileMap.h"
#include "terra/chunkMap.h"

#include <cstdint>

namespace terra {

class World : public ChunkMap, public amb::TileMap {
public:
    static constexpr int tileSize = 16;
    // Feet row that makes no one-way platform solid.
    static constexpr std::int32_t noFeetRow = 1000000;

    // The program-wide world; null when none exists.
    static World* instance;

    // An empty 0 x 0 map, registered in the global context's tile maps; builds
    // the slope masks once per run.
    World();
    ~World() override;

    // Only the feet row is read: one-way platforms (front id 4) are solid in
    // rows at or below it.
    void setPlayerBox(std::int32_t leftColumn, std::int32_t topRow, std::int32_t rightColumn, std::int32_t feetRow);

    int columns() const override;
    int rows() const override;
    int tileWidth() const override { return tileSize; }
    int tileHeight() const override { return tileSize; }
    bool tileSolid(int column, int row) const override;
    // The front shape's outline, for every front id; null in a missing chunk.
    const amb::Shape* tileMask(int column, int row) const override;

private:
    bool chunkPresent(int column, int row) const;

    // Until the player's first step no platform holds anything.
    std::int32_t m_playerLeft = 0;
    std::int32_t m_playerRight = 0;
    std::int32_t m_playerTop = 0;
    std::int32_t m_playerFeet = noFeetRow;
};

} // namespace terra
