// Abstract tile grid for collisions, registered in the global context's room
// when constructed; the game's world implements it.
#pragma once

#pragma GCC visibility push(default)
namespace amb {

class InstanceContext;
class Shape;

class TileMap {
public:
    TileMap();
    TileMap(const TileMap&) = delete;
    TileMap& operator=(const TileMap&) = delete;
    // Leaves the room of the context it registered in.
    virtual ~TileMap();

    virtual bool tileSolid(int column, int row) const = 0;
    // The tile's shape in tile-local pixels, or null.
    virtual const Shape* tileMask(int column, int row) const = 0;
    virtual int columns() const = 0;
    virtual int rows() const = 0;
    virtual int tileWidth() const = 0;
    virtual int tileHeight() const = 0;

    // Null once that context is gone.
    InstanceContext* context() const { return m_context; }
    int originX() const { return m_originX; }
    int originY() const { return m_originY; }

private:
    friend class InstanceContext;

    InstanceContext* m_context;
    int m_originX = 0;
    int m_originY = 0;
};

} // namespace amb
#pragma GCC visibility pop
