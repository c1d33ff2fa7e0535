// The asset-name dictionary: under which index each named definition was saved, so that saves read
// by a run with changed definition files translate their indices to the current ones. Its file,
// "userdata/dico.bin", holds one block per table.
#pragma once

#include "assets_api/assetId.h"
#include "assets_api/itemTables.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace amb {
class StreamData;
}
namespace terra {
class World;
}

class AssetDictionary : public ItemTables {
public:
    // Tables in file order: "FOOD", "OBJ ", "DROP", "ARMR", "BLOC", "WPON", "ORE ".
    enum Table { Edibles, Objects, Drops, Armours, Blocks, Weapons, Ores, TableCount };

    explicit AssetDictionary(terra::World* world) : m_world(world) {}

    // The world the dictionary was made for; the tables do not use it.
    terra::World* world() const { return m_world; }

    // Writes every current definition name with its index, whole, under a temporary name first;
    // false when the file could not be written.
    bool save(const std::string& path) const;
    // Replaces the tables from the file's blocks; a missing file changes nothing. False when
    // the file is there but cannot be opened, is larger than any dictionary, or anything in it was
    // reported as unreadable.
    bool load(const std::string& path);
    // More than any dictionary of the game's definitions holds.
    static constexpr std::uint64_t maxFileBytes = 64u << 20;

    // The whole file as save writes it.
    void write(amb::StreamData& out) const;
    // The blocks of a loaded file, read from the stream's cursor; fileName is for the messages.
    bool read(amb::StreamData& data, const std::string& fileName);

    // Saved index to current index; -1 where the saved name is gone or names another kind.
    const std::vector<int>& table(Table t) const { return m_tables[t]; }
    std::vector<int>& table(Table t) { return m_tables[t]; }
    const std::vector<int>& edibles() const { return m_tables[Edibles]; }
    const std::vector<int>& objects() const { return m_tables[Objects]; }
    const std::vector<int>& drops() const { return m_tables[Drops]; }
    const std::vector<int>& armours() const { return m_tables[Armours]; }
    const std::vector<int>& blocks() const { return m_tables[Blocks]; }
    const std::vector<int>& weapons() const { return m_tables[Weapons]; }
    const std::vector<int>& ores() const { return m_tables[Ores]; }
    // Whether the entry saved under that index names a definition of its kind in this run.
    bool resolves(Table t, std::size_t saved) const { return saved < m_resolved[t].size() && m_resolved[t][saved]; }
    // The name the file gave the entry saved under that index; empty when it named none.
    const std::string& savedName(Table t, std::size_t saved) const;
    // The table of an item category 1 to 6; null for the others.
    const std::vector<int>* itemTable(AssetCategory c) const override;
    std::string savedItemName(AssetCategory c, std::size_t saved) const override;

    // The block tag and definition category of a table.
    static std::uint32_t tag(Table t);
    static AssetCategory category(Table t);

private:
    terra::World* m_world;
    std::array<std::vector<int>, TableCount> m_tables;
    std::array<std::vector<bool>, TableCount> m_resolved;
    std::array<std::vector<std::string>, TableCount> m_names;
};
