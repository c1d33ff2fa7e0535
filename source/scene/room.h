// The tile maps registered in a context, in registration order (not owned).
#pragma once

#include <algorithm>
#include <vector>

#pragma GCC visibility push(default)
namespace amb {

class TileMap;

class Room {
public:
    const std::vector<TileMap*>& tileMaps() const { return m_maps; }
    void add(TileMap* map) { m_maps.push_back(map); }
    // Removes the first occurrence of map.
    void remove(TileMap* map)
    {
        auto it = std::find(m_maps.begin(), m_maps.end(), map);
        if (it != m_maps.end())
            m_maps.erase(it);
    }

private:
    std::vector<TileMap*> m_maps;
};

} // namespace amb
#pragma GCC visibility pop
