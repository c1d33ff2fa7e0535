// Writing and reading of the dictionary file. Entries name definitions; a name that is gone, or now
// names a definition of another kind, maps to index 0, which each table's user reads its own way.
#include "game/assetDictionary.h"

#include "assets_api/armorDefinition.h"
#include "assets_api/assetRegistry.h"
#include "assets_api/blockDefinition.h"
#include "assets_api/decorationDefinition.h"
#include "assets_api/dropDefinition.h"
#include "assets_api/edibleDefinition.h"
#include "assets_api/oreDefinition.h"
#include "assets_api/staticContainer.h"
#include "assets_api/storedReader.h"
#include "assets_api/swordDefinition.h"
#include "game/saveBlocks.h"
#include "game/saveFolder.h"
#include "stream/streamData.h"

#include <cstdio>
#include <map>

namespace {

// Pairs the tag of one dictionary block with the definition category whose names that block lists.
struct TableInfo {
    std::uint32_t tag;
    AssetCategory category;
};

// tableInfo is indexed by Table values, so its rows must stay in the enum's order (Edibles first,
// Ores last). write emits the blocks in this order.
constexpr TableInfo tableInfo[AssetDictionary::TableCount] = {
    {saveTag("FOOD"), AssetCategory::Edible},
    {saveTag("OBJ "), AssetCategory::Decoration},
    {saveTag("DROP"), AssetCategory::Drop},
    {saveTag("ARMR"), AssetCategory::Armor},
    {saveTag("BLOC"), AssetCategory::Block},
    {saveTag("WPON"), AssetCategory::Sword},
    {saveTag("ORE "), AssetCategory::Ore},
};

// Smallest entry: an empty name's length and the index.
constexpr std::uint64_t minEntryBytes = 8;

// Gives the number of definitions loaded now for a category. A category outside the seven tables
// gives 0, so its name list comes out empty.
std::size_t tableSize(AssetCategory c)
{
    switch (c) {
    case AssetCategory::Edible:
        return StaticContainer<EdibleDefinition>::_elements.size();
    case AssetCategory::Decoration:
        return StaticContainer<DecorationDefinition>::_elements.size();
    case AssetCategory::Drop:
        return StaticContainer<DropDefinition>::_elements.size();
    case AssetCategory::Armor:
        return StaticContainer<ArmorDefinition>::_elements.size();
    case AssetCategory::Block:
        return StaticContainer<BlockDefinition>::_elements.size();
    case AssetCategory::Sword:
        return StaticContainer<SwordDefinition>::_elements.size();
    case AssetCategory::Ore:
        return StaticContainer<OreDefinition>::_elements.size();
    default:
        return 0;
    }
}

// The definition names of a category by index, from the registry, so the reserved block names
// are there too.
std::vector<std::string> definitionNames(AssetCategory c)
{
    // An index that no registry name points at keeps an empty string. A registry index past the
    // container's size is dropped by the bound check.
    std::vector<std::string> names(tableSize(c));
    for (const auto& [name, id] : assetRegistry())
        if (id.category == c && id.index < names.size())
            names[id.index] = name;
    return names;
}

// Reads one block: a count n, then n pairs of name and saved index. For example, with n = 3, the
// entry "copper" saved at 1, and copper now Ore index 4, this gives table[1] = 4 and resolved[1] =
// true. Saved indices with no entry stay -1 and unresolved.
bool readTable(StoredReader& in, AssetCategory category, std::vector<int>& table, std::vector<bool>& resolved,
    std::vector<std::string>& names)
{
    std::uint32_t n = 0;
    // The outputs are emptied first, so any failure below leaves all three empty instead of half
    // filled.
    table.clear();
    resolved.clear();
    names.clear();
    if (!in.readCount(n, minEntryBytes, "a dictionary table"))
        return false;
    // -1: a saved index that names nothing of this run (never some other definition).
    std::vector<int> read(n, -1);
    std::vector<bool> named(n, false);
    std::vector<std::string> savedNames(n);
    for (std::uint32_t e = 0; e < n; ++e) {
        std::string name;
        std::int32_t saved = 0;
        if (!in.read(name, "a dictionary entry") || !in.read(saved, "a dictionary entry"))
            return false;
        // An index the table cannot hold leaves some saved index without its name.
        if (saved < 0 || static_cast<std::uint32_t>(saved) >= n)
            return in.fail(
                "the entry " + name + " has the index " + std::to_string(saved) + " of " + std::to_string(n));
        // The file's name is kept even when it resolves to nothing or to another kind, so
        // savedName can still report it.
        savedNames[saved] = name;
        const AssetId id = assetIdFromName(name);
        // A name that now belongs to another category keeps -1 and false. It never maps to an
        // index of the wrong table.
        if (!id.isVoid() && id.category != category) {
            std::printf("warning: %s is no longer a definition of its kind\n", name.c_str());
            continue;
        }
        read[saved] = id.isVoid() ? -1 : id.index;
        named[saved] = !id.isVoid();
    }
    // The results replace the outputs only after every entry has been read.
    table = std::move(read);
    resolved = std::move(named);
    names = std::move(savedNames);
    return true;
}

} // namespace

std::uint32_t AssetDictionary::tag(Table t) { return tableInfo[t].tag; }
AssetCategory AssetDictionary::category(Table t) { return tableInfo[t].category; }

// An index past the saved names gives a reference to a static empty string, so the returned
// reference is always valid.
const std::string& AssetDictionary::savedName(Table t, std::size_t saved) const
{
    static const std::string none;
    return saved < m_names[t].size() ? m_names[t][saved] : none;
}

const std::vector<int>* AssetDictionary::itemTable(AssetCategory c) const
{
    // Only Edibles through Weapons are searched, so the Ore category gives null even though it has
    // a table. The pointer refers to this object's member.
    for (int t = Edibles; t <= Weapons; ++t)
        if (tableInfo[t].category == c)
            return &m_tables[t];
    return nullptr;
}

std::string AssetDictionary::savedItemName(AssetCategory c, std::size_t saved) const
{
    // Uses the same item-only search as itemTable. A category without an item table gives an empty
    // name.
    for (int t = Edibles; t <= Weapons; ++t)
        if (tableInfo[t].category == c)
            return savedName(static_cast<Table>(t), saved);
    return {};
}

void AssetDictionary::write(amb::StreamData& out) const
{
    // Each block's writer lives for one loop pass, so one block ends before the next tag begins.
    // Each name is written with its own position as its index, so reading the output back gives
    // identity tables.
    for (const TableInfo& info : tableInfo) {
        SaveBlockWriter block(out, info.tag);
        const std::vector<std::string> names = definitionNames(info.category);
        out << static_cast<std::int32_t>(names.size());
        for (std::size_t i = 0; i < names.size(); ++i)
            out << names[i] << static_cast<std::uint32_t>(i);
    }
}

bool AssetDictionary::save(const std::string& path) const
{
    // The whole file is built in memory before saveFileWhole writes it.
    amb::StreamData out;
    write(out);
    return saveFileWhole(out, path);
}

bool AssetDictionary::read(amb::StreamData& data, const std::string& fileName)
{
    std::map<std::uint32_t, SaveBlockReader> readers;
    // Each reader captures references to this object's vectors for its table, so it fills them in
    // place when readSaveBlocks reaches a block with that tag.
    for (int t = 0; t < TableCount; ++t) {
        const TableInfo info = tableInfo[t];
        std::vector<int>& table = m_tables[t];
        std::vector<bool>& resolved = m_resolved[t];
        std::vector<std::string>& names = m_names[t];
        readers[info.tag] = [info, &table, &resolved, &names](
                                StoredReader& in) { return readTable(in, info.category, table, resolved, names); };
    }
    return readSaveBlocks(data, readers, fileName);
}

bool AssetDictionary::load(const std::string& path)
{
    // A missing file is not an error: the tables keep whatever they held.
    if (amb::pathState(path) == amb::PathState::Absent)
        return true;
    amb::StreamData data;
    std::string error;
    if (!loadSaveFile(path, maxFileBytes, data, error)) {
        std::printf("error: %s\n", error.c_str());
        return false;
    }
    // The path doubles as the file name in messages.
    return read(data, path);
}
