// The identifier of a game definition: its category and its index in that
// category's table. Definitions name each other through it; the world's
// biome records and other definition records store it in saves.
#pragma once

#include <cstdint>

namespace amb {
class StreamData;
class StreamReader;
class StringTreeLayerIterator;
} // namespace amb

// Category numbers of the definition tables. Spell (8) has no keyword and no
// table: the spell editor makes such items at run time.
enum class AssetCategory : std::uint16_t {
    Void = 0,
    Edible = 1,
    Decoration = 2, // "Decoration" and "Plant"
    Drop = 3,
    Armor = 4, // "ArmorBody", "ArmorHead", "ArmorLegs"
    Block = 5,
    Sword = 6,
    Tossing = 7,
    Spell = 8,
    Ground = 9,
    Ore = 10,
    Craft = 11,
    ChestDrop = 12,
    Monster = 13,
    Biome = 14,
    Bullet = 15,
    BulletSpawn = 16,
    Donjon = 17,
    TemplateTiles = 18,
    TemplateObjects = 19,
    TemplateSpawns = 20,
    Sound = 21,
};

// Number of category numbers, 0 to 21.
constexpr int assetCategoryCount = 22;

struct AssetId {
    // Any value read from a save is kept, known category or not.
    AssetCategory category = AssetCategory::Void;
    std::uint16_t index = 0;

    // The void id: no definition.
    AssetId() = default;
    AssetId(std::uint16_t category, std::uint16_t index) : category(static_cast<AssetCategory>(category)), index(index)
    {
    }
    AssetId(AssetCategory category, std::uint16_t index) : category(category), index(index) {}

    // Void whatever the index holds.
    bool isVoid() const { return category == AssetCategory::Void; }
    bool operator==(const AssetId& other) const { return category == other.category && index == other.index; }
    // By category, then index, both unsigned: the order of every map keyed by ids.
    bool operator<(const AssetId& other) const
    {
        if (category != other.category)
            return static_cast<std::uint16_t>(category) < static_cast<std::uint16_t>(other.category);
        return index < other.index;
    }
};

static_assert(sizeof(AssetId) == 4, "an asset id is two 16-bit fields");

// Stream form: u16 category, then u16 index (4 bytes).
amb::StreamData& operator<<(amb::StreamData& out, const AssetId& id);
// With too few bytes left, the fields not read stay as they were.
amb::StreamReader& operator>>(amb::StreamReader& in, AssetId& id);
// Definition form: the next child's name, looked up with assetIdFromName.
amb::StringTreeLayerIterator& operator>>(amb::StringTreeLayerIterator& it, AssetId& id);
