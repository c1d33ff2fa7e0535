// A fixed number of item slots: the player's backpack, items bar and equipment, and every chest.
// Adding with stacking, removing and counting by item, the mouse moves between a slot and the
// cursor, drawing a page of cells, the stream form and the index translation after a load.
#pragma once

#include "living/itemSlot.h"

#include <cstdint>
#include <vector>

namespace amb {
class StreamData;
class StreamReader;
} // namespace amb
class DroppedEntries;
class ItemTables;
class StoredReader;

class Inventory {
public:
    // Side of an inventory cell on screen, in pixels.
    static constexpr int cellSize = 28;

    // capacity empty slots; the 12-slot items bar starts with the wood axe and the tin pickaxe.
    explicit Inventory(unsigned capacity);
    virtual ~Inventory() = default;

    unsigned capacity() const { return m_capacity; }
    unsigned size() const { return static_cast<unsigned>(m_slots.size()); }

    // No bounds check: i must be below the capacity.
    ItemSlot& slot(int i) { return m_slots[static_cast<std::size_t>(i)]; }
    const ItemSlot& slot(int i) const { return m_slots[static_cast<std::size_t>(i)]; }
    void setSlot(int i, const ItemSlot& item) { slot(i) = item; }
    void clearSlot(int i) { slot(i).clear(); }

    // Stacks onto every matching slot first, then puts the rest in the first empty slot at or after
    // start. False when no such slot was free (units already stacked stay stacked).
    bool add(const ItemSlot& item, unsigned start = 0);
    // The same; gives the units that found no place.
    int addUnits(const ItemSlot& item, unsigned start = 0);
    // Removes the item's count of units of its id; returns the units that were not there.
    int remove(const ItemSlot& item);
    bool contains(const AssetId& id) const;
    // Some single slot of the item's id holds at least its count.
    bool hasStack(const ItemSlot& item) const;
    // Units of id over the slots in order, no longer summed once the sum reaches limit (-1: all).
    int count(const AssetId& id, int limit = -1) const;
    bool isEmpty() const;
    bool isFull() const;

    // The mouse moves between the cursor item and slot i, with the interface's pick or drop sound;
    // each returns the new cursor item. An index at or past the slot count changes nothing.
    static ItemSlot leftClick(Inventory& inventory, ItemSlot cursor, unsigned i);
    static ItemSlot rightClick(Inventory& inventory, ItemSlot cursor, unsigned i);
    static ItemSlot click(Inventory& inventory, ItemSlot cursor, int i, bool right);

    // A page of cols x rows cells from row firstRow, with the cell frames when cells is set.
    void draw(float x, float y, int cols, int rows, int firstRow, bool cells) const;

    // Saved item indices to current ones through the dictionary's table of each category 1 to 6;
    // an index outside its table, or mapped to -1, empties the slot. Tossing weapons keep their
    // index while it is inside their table; spell items keep theirs. Each item emptied is counted
    // in dropped, under the name it was saved with.
    void remap(const ItemTables& dictionary, DroppedEntries* dropped = nullptr);

private:
    std::uint32_t m_capacity;
    std::vector<ItemSlot> m_slots;
};

// x <= px < x + 28 cols and y <= py < y + 28 rows.
bool inventoryGridContains(int px, int py, int x, int y, int cols, int rows);

// u32 slot count, then the slots in index order.
amb::StreamData& operator<<(amb::StreamData& out, const Inventory& inventory);
// Refills the inventory's own slots; a stored count other than the capacity fills the first slots
// and reads past the others. A fault leaves every slot empty and returns false.
bool readInventory(StoredReader& in, Inventory& inventory);
amb::StreamReader& operator>>(amb::StreamReader& in, Inventory& inventory);
