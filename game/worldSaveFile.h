// The world save file: the clock, the biome table, every tile, the overlay grid, the decorations
// (chests with their contents, doors) and the trees. A file is checked whole before anything of
// it reaches the game, so a damaged one leaves the game as it was.
#pragma once

#include "assets_api/droppedEntries.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
class SaveContent;

class WorldSaveFile {
public:
    WorldSaveFile(AssetDictionary* dictionary, terra::World* world, terra::RegionGrid* regions,
        amb::InstanceContext* context, GameTime* time);

    // Closes every open door, then writes "TIME", "BIOM", "BLOC", "ORES", "DECO", "TREE".
    void write(amb::StreamData& out) const;
    // The same bytes as write, taken for another thread to write: the blocks before and after the
    // tiles in memory, the tiles as a snapshot of the world's chunks at this moment.
    void take(SaveContent& content) const;
    // The whole file under a temporary name, renamed into place; false when it was not written.
    bool save(const std::string& path) const;

    // Reads a file into the world, sized beforehand, through the loaded dictionary. Every block is
    // checked first: on any fault (a block missing or twice, values no save holds, tiles the
    // dictionary cannot name) nothing is applied, error() says what is wrong and the answer is
    // false. A missing, unopenable or oversized file is a fault too.
    bool load(const std::string& path);
    bool read(amb::StreamData& data, const std::string& fileName);
    const std::string& error() const { return m_error; }
    // What the last read changed to make the file fit: first, when entries or tiles were dropped,
    // one line counting them by name; then each value clamped, naming the block and its byte.
    const std::vector<std::string>& warnings() const { return m_warnings; }
    // The entries the last read dropped because this run has no definition for them, with what
    // went with them (a chest's contents), and the tiles of blocks it has not, counted as tiles.
    const DroppedEntries& dropped() const { return m_dropped; }
    // Larger files are refused before they are read: more than a world of this size holds.
    std::uint64_t maxFileBytes() const;
    // The same for a world of this many chunks, before any is made.
    static std::uint64_t maxFileBytesFor(std::uint64_t chunks);

private:
    // "TIME", "BIOM" and the header of "BLOC" (the doors closed first); the tiles' bytes; "ORES",
    // "DECO", "TREE".
    void writeHead(amb::StreamData& out) const;
    std::uint64_t tileBytes() const;
    void writeTail(amb::StreamData& out) const;

    AssetDictionary* m_dictionary;
    terra::World* m_world;
    terra::RegionGrid* m_regions;
    amb::InstanceContext* m_context;
    GameTime* m_time;
    std::string m_error;
    std::vector<std::string> m_warnings;
    DroppedEntries m_dropped;
};

// The world file, then the dictionary, taken in memory and written as one set on a thread of its
// own (see game/saveWorker.h), waited for; false when they were not all written, the previous files
// then being left as they were.
bool saveWorldSet(const WorldSaveFile& world, const AssetDictionary& dictionary, const std::string& worldPath,
    const std::string& dictionaryPath);
