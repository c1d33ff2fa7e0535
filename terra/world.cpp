// World: registration, the player's platform row and the collision answers.
#include "terra/world.h"

#include "collision/mask.h"
#include "collision/rect.h"

namespace terra {

World* World::instance = nullptr;

World::World() : ChunkMap(0, 0)
{
    buildSlopeMasks();
    instance = this;
}

World::~World()
{
    // No one may reach a destroyed world through the global pointer.
    if (instance == this)
        instance = nullptr;
}

void World::setPlayerBox(std::int32_t leftColumn, std::int32_t topRow, std::int32_t rightColumn, std::int32_t feetRow)
{
    m_playerLeft = leftColumn;
    m_playerTop = topRow;
    m_playerRight = rightColumn;
    m_playerFeet = feetRow;
}

int World::columns() const { return static_cast<int>(chunksX() * Chunk::size); }

int World::rows() const { return static_cast<int>(chunksY() * Chunk::size); }

bool World::chunkPresent(int column, int row) const
{
    // Truncating division, as the engine's cell arithmetic does.
    return chunkAt(column / Chunk::size, row / Chunk::size) != nullptr;
}

bool World::tileSolid(int column, int row) const
{
    if (!chunkPresent(column, row))
        return false;
    const std::uint16_t id = tileAt(column, row).frontId;
    if (id == 4)
        return row >= m_playerFeet;
    return id > 4;
}

const amb::Shape* World::tileMask(int column, int row) const
{
    if (!chunkPresent(column, row))
        return nullptr;
    static const amb::Rect fullSquare(0, 0, tileSize, tileSize);
    const SlopeShape shape = tileAt(column, row).frontShape;
    // Codes outside the table (a damaged save) act as the full square.
    if (shape == fullSquareShape || shape >= slopeShapeCount)
        return &fullSquare;
    // Null only when the masks were never built.
    return slopeMask(shape);
}

} // namespace terra
