// Small definition sets for the item tests: a clean registry and tables, and named records added one
// by one so that each test sees exactly the indices it sets up.
#pragma once

#include "../assets_loader/definitionFixture.h"
#include "stream/streamData.h"

#include <string>
#include <vector>

namespace itemtest {

// Registry and tables as before any load, with the reserved block names and records.
inline void resetDefinitions()
{
    testdefs::resetDefinitions();
    prepareAssetCounters();
    registerReservedBlockNames();
    StaticContainer<BlockDefinition>::_elements.resize(5);
}

// The next record of T's table, registered under name in category c.
template <class T> AssetId define(AssetCategory c, const std::string& name)
{
    registerAssetName(name, c);
    T record;
    record.name = name;
    StaticContainer<T>::_elements.push_back(record);
    return assetRegistry().at(name);
}

inline AssetId block(const std::string& name) { return define<BlockDefinition>(AssetCategory::Block, name); }
inline AssetId drop(const std::string& name) { return define<DropDefinition>(AssetCategory::Drop, name); }
inline AssetId sword(const std::string& name) { return define<SwordDefinition>(AssetCategory::Sword, name); }
inline AssetId armour(const std::string& name) { return define<ArmorDefinition>(AssetCategory::Armor, name); }
inline AssetId edible(const std::string& name) { return define<EdibleDefinition>(AssetCategory::Edible, name); }
inline AssetId tossing(const std::string& name) { return define<TossingDefinition>(AssetCategory::Tossing, name); }
inline AssetId ore(const std::string& name) { return define<OreDefinition>(AssetCategory::Ore, name); }
// What a new items bar starts with: the wood axe and the tin pickaxe.
inline void defineStartingTools()
{
    sword("hv_axe");
    sword("hv_pickaxe_tin");
}
inline AssetId decoration(const std::string& name)
{
    return define<DecorationDefinition>(AssetCategory::Decoration, name);
}

// The bytes a writer produced.
template <class T> std::vector<unsigned char> bytesOf(const T& value)
{
    amb::StreamData out;
    out << value;
    return {out.data(), out.data() + out.size()};
}

// A stream holding exactly the given bytes, its cursor at the start.
inline amb::StreamData streamOf(const std::vector<unsigned char>& bytes)
{
    amb::StreamData s;
    if (!bytes.empty())
        s.write(bytes.data(), 1, static_cast<std::uint32_t>(bytes.size()));
    s.rewind();
    return s;
}

// Little-endian building blocks for hand-written fixtures.
inline void put32(std::vector<unsigned char>& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

} // namespace itemtest
