// Name registry of the definitions and the look-up every definition uses to
// name another one.
#include "assets_api/assetRegistry.h"

#include "assets_api/monsterType.h"

#include <array>
#include <cstdio>

// "Plant" shares Decoration's category, and the three armour keywords share Armor, so their names
// draw from one counter. For example, a first ArmorLegs then a first ArmorHead get Armor indices 0
// and 1.
const std::map<std::string, AssetCategory>& categoryKeywords()
{
    static const std::map<std::string, AssetCategory> keywords = {
        {"Edible", AssetCategory::Edible},
        {"Decoration", AssetCategory::Decoration},
        {"Plant", AssetCategory::Decoration},
        {"Drop", AssetCategory::Drop},
        {"ArmorBody", AssetCategory::Armor},
        {"ArmorHead", AssetCategory::Armor},
        {"ArmorLegs", AssetCategory::Armor},
        {"Block", AssetCategory::Block},
        {"Sword", AssetCategory::Sword},
        {"Tossing", AssetCategory::Tossing},
        {"Ground", AssetCategory::Ground},
        {"Ore", AssetCategory::Ore},
        {"Craft", AssetCategory::Craft},
        {"ChestDrop", AssetCategory::ChestDrop},
        {"Monster", AssetCategory::Monster},
        {"Biome", AssetCategory::Biome},
        {"Bullet", AssetCategory::Bullet},
        {"BulletSpawn", AssetCategory::BulletSpawn},
        {"Donjon", AssetCategory::Donjon},
        {"TemplateTiles", AssetCategory::TemplateTiles},
        {"TemplateObjects", AssetCategory::TemplateObjects},
        {"TemplateSpawns", AssetCategory::TemplateSpawns},
        {"Sound", AssetCategory::Sound},
    };
    return keywords;
}

std::map<std::string, AssetId>& assetRegistry()
{
    static std::map<std::string, AssetId> registry;
    return registry;
}

std::vector<std::int32_t>& assetCounters()
{
    static std::vector<std::int32_t> counters;
    return counters;
}

AssetId assetIdFromName(const std::string& name)
{
    // Checked before the registry, so "void" never prints a warning.
    if (name == "void")
        return AssetId();
    const auto& registry = assetRegistry();
    const auto found = registry.find(name);
    if (found != registry.end())
        return found->second;
    std::printf("warning: %s doesn't exists\n", name.c_str());
    return AssetId();
}

std::int32_t assetCount(std::uint16_t category)
{
    const auto& counters = assetCounters();
    // A category past the counters, including any category before prepareAssetCounters, gives 0.
    return category < counters.size() ? counters[category] : 0;
}

void prepareAssetCounters()
{
    auto& counters = assetCounters();
    counters.resize(assetCategoryCount, 0);
    // Block indices 0 to 4 belong to the reserved names, so the first block from the files gets
    // index 5.
    counters[static_cast<int>(AssetCategory::Block)] = 5;
    counters[static_cast<int>(AssetCategory::Monster)] = monsterTypeCount;
}

bool registerAssetName(const std::string& name, AssetCategory category)
{
    auto& registry = assetRegistry();
    // The map is keyed by name alone, so a repeat in any category is refused. A definition named
    // "_HVB_Air" fails because the reserved names are registered first.
    if (registry.count(name) != 0)
        return false;
    auto& counters = assetCounters();
    const auto c = static_cast<std::size_t>(category);
    // Grows the counters for a category number beyond them, so any category value can register.
    if (c >= counters.size())
        counters.resize(c + 1, 0);
    // Indices are 16-bit in ids; the counter itself keeps counting.
    registry[name] = AssetId(category, static_cast<std::uint16_t>(counters[c]));
    // The id takes the counter's old value: the first name of an empty category gets index 0.
    ++counters[c];
    return true;
}

void registerReservedBlockNames()
{
    static const std::array<const char*, 5> names = {
        "_HVB_Air", "_HVB_Reserved", "_HVB_LockDown", "_HVB_Platform", "_HVB_Debug"};
    auto& registry = assetRegistry();
    for (std::uint16_t i = 0; i < names.size(); ++i)
        registry[names[i]] = AssetId(AssetCategory::Block, i);
}

void registerBuiltinMonsterNames()
{
    auto& registry = assetRegistry();
    // The index equals the type's enum value, below the counter start that prepareAssetCounters
    // sets for file monsters.
    for (int t = 0; t < monsterTypeCount; ++t)
        registry[monsterNameFromType(static_cast<MonsterType>(t))] =
            AssetId(AssetCategory::Monster, static_cast<std::uint16_t>(t));
}
