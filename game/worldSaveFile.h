// The world save file: the clock, the biome table, every tile, the overlay grid, the decorations
// (chests with their contents, doors) and the trees. A file is checked whole before anything of
// it reaches the game, so a damaged one leaves the game as it was.
#pragma once

#include <cstdint>
#include <string>

namespace amb {
class InstanceContext;
class StreamData;
} // namespace amb
namespace terra {
class World;
class RegionGrid;
} // namespace terra
class AssetDictionary;
class GameTime;

class WorldSaveFile {
public:
    WorldSaveFile(AssetDictionary* dictionary, terra::World* world, terra::RegionGrid* regions,
        amb::InstanceContext* context, GameTime* time);

    // Closes every open door, then writes "TIME", "BIOM", "BLOC", "ORES", "DECO", "TREE".
    void write(amb::StreamData& out) const;
    // The whole file under a temporary name, renamed into place; false when it was not written.
    bool save(const std::string& path) const;

    // Reads a file into the world, sized beforehand, through the loaded dictionary. Every block is
    // checked first: on any fault nothing is applied, error() says what is wrong and the answer is
    // false. A missing file is a fault too.
    bool load(const std::string& path);
    bool read(amb::StreamData& data, const std::string& fileName);
    const std::string& error() const { return m_error; }

private:
    AssetDictionary* m_dictionary;
    terra::World* m_world;
    terra::RegionGrid* m_regions;
    amb::InstanceContext* m_context;
    GameTime* m_time;
    std::string m_error;
};

// The world file, then the dictionary, written as one set (see game/saveSet.h); false when they
// were not all written, the previous files then being left as they were.
bool saveWorldSet(const WorldSaveFile& world, const AssetDictionary& dictionary, const std::string& worldPath,
    const std::string& dictionaryPath);
