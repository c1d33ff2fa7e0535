// One cell of an inventory, the item on the cursor or inside a dropped item: an item id, a count
// and, for spell items, a shared spell list. Holds the stacking rules, icon, tooltip and stream form.
#pragma once

#include "assets_api/assetId.h"
#include "assets_api/resistanceVector.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace amb {
class StreamData;
class StreamReader;
} // namespace amb
class SpellList;
class StoredReader;

class ItemSlot {
public:
    static constexpr std::int32_t stackLimit = 9999;

    // The empty slot.
    ItemSlot() = default;
    // count units of an item, without a spell list.
    ItemSlot(AssetId id, int count) : m_id(id), m_count(count) {}
    // Copies share the source's spell list.
    ItemSlot(const ItemSlot&) = default;
    ItemSlot& operator=(const ItemSlot&) = default;
    virtual ~ItemSlot() = default;

    AssetId id() const { return m_id; }
    std::uint16_t category() const { return static_cast<std::uint16_t>(m_id.category); }
    std::uint16_t index() const { return m_id.index; }
    std::int32_t count() const { return m_count; }
    // Keeps the count and the spell list.
    void setId(const AssetId& id) { m_id = id; }

    bool isEmpty() const { return m_id.category == AssetCategory::Void || m_count == 0; }
    bool isFull() const { return m_count == stackLimit; }
    static int maxStack() { return stackLimit; }

    // Adds n units up to the stack limit and returns the units that did not fit; the category is
    // not looked at.
    int add(int n);
    // Takes n units; taking all of them or more clears the slot.
    void take(int n);
    void clear();
    // Both hold items, this one of a stacking kind, with equal ids.
    bool stacksWith(const ItemSlot& other) const;

    void setSpells(std::shared_ptr<SpellList> spells) { m_spells = std::move(spells); }
    const std::shared_ptr<SpellList>& spells() const { return m_spells; }

    // The resistances of the Armor definition at the slot's index (zero when there is none).
    ResistanceVector armourResistances() const;
    // Tooltip title and body.
    std::pair<std::string, std::string> description() const;
    // Icon and count; the caller makes the "icons" atlas current.
    void draw(float x, float y) const;

private:
    std::shared_ptr<SpellList> m_spells;
    AssetId m_id;
    std::int32_t m_count = 0;
};

// The "icons" atlas sprite of an item of categories 1 to 7; blocks and materials lying in the world
// have an icon of their own. -1 when the definition is not there.
int itemIcon(AssetId id, bool lyingInWorld);

// Crafting's test: a of a stacking kind, b not void, equal ids.
bool canStack(AssetId a, AssetId b);

// u32 category << 16 | index, i32 count, u32 spell flag, then the spell list when the flag is 1.
amb::StreamData& operator<<(amb::StreamData& out, const ItemSlot& slot);
// Replaces the slot. A count outside 0 to the stack limit empties the slot; a broken spell list is a
// fault that leaves the slot empty and returns false.
bool readItemSlot(StoredReader& in, ItemSlot& slot);
amb::StreamReader& operator>>(amb::StreamReader& in, ItemSlot& slot);
