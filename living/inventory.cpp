// Inventory operations, stream form and remap after a load.
#include "living/inventory.h"

#include "common/uiSoundBank.h"
#include "assets_api/assetRegistry.h"
#include "assets_api/droppedEntries.h"
#include "assets_api/staticContainer.h"
#include "assets_api/storedReader.h"
#include "assets_api/tossingDefinition.h"
#include "assets_api/itemTables.h"
#include "sprite/sprites.h"
#include "stream/streamData.h"

namespace {
// Capacity alone marks the items bar: any 12-slot inventory gets the two starting tools in slots 0
// and 1.
constexpr unsigned itemsBarCapacity = 12;
// Packed id, count and spell flag.
constexpr std::uint64_t minSlotBytes = 12;

void playUi(UiSoundBank::Entry entry) { UiSoundBank::instance()[entry].play(true, 1); }
} // namespace

Inventory::Inventory(unsigned capacity) : m_capacity(capacity), m_slots(capacity)
{
    if (capacity == itemsBarCapacity) {
        m_slots[0] = ItemSlot(assetIdFromName("hv_axe"), 1);
        m_slots[1] = ItemSlot(assetIdFromName("hv_pickaxe_tin"), 1);
    }
}

bool Inventory::add(const ItemSlot& item, unsigned start) { return addUnits(item, start) == 0; }

// The stacking pass ignores start and covers every slot; the leftover then goes whole into one
// empty slot. Example: 30 units and one matching slot with room for 10 leave a copy of 20 for the
// first empty slot at or after start. If none is free, 20 is returned.
int Inventory::addUnits(const ItemSlot& item, unsigned start)
{
    ItemSlot rest = item;
    int remaining = rest.count();
    for (ItemSlot& s : m_slots) {
        if (s.stacksWith(rest) && !s.isFull()) {
            remaining = s.add(remaining);
            if (remaining == 0)
                return 0;
        }
    }
    // The units already stacked come off the copy; its id and spell list stay.
    if (remaining < rest.count())
        rest.take(rest.count() - remaining);
    for (std::size_t i = start; i < m_slots.size(); ++i) {
        if (m_slots[i].isEmpty()) {
            m_slots[i] = rest;
            return 0;
        }
    }
    return remaining;
}

// Units come out of matching slots in index order, and each exhausted slot is cleared. Slots of 3
// and 5 minus 6 leave the first empty and 2 in the second. When the total falls short, every
// matching slot ends empty and the shortfall is returned.
int Inventory::remove(const ItemSlot& item)
{
    int left = item.count();
    for (ItemSlot& s : m_slots) {
        if (s.id() != item.id())
            continue;
        if (s.count() >= left) {
            s.take(left);
            return 0;
        }
        left -= s.count();
        s.clear();
    }
    return left;
}

bool Inventory::contains(const AssetId& id) const
{
    for (const ItemSlot& s : m_slots)
        if (s.id() == id)
            return true;
    return false;
}

// One slot must hold the count by itself: slots of 3 and 3 do not make a stack of 5.
bool Inventory::hasStack(const ItemSlot& item) const
{
    for (const ItemSlot& s : m_slots)
        if (s.id() == item.id() && s.count() >= item.count())
            return true;
    return false;
}

int Inventory::count(const AssetId& id, int limit) const
{
    int sum = 0;
    for (const ItemSlot& s : m_slots) {
        // The limit is tested before each slot, so the sum can overshoot it: a limit of 5 over
        // slots of 4 and 4 returns 8.
        if (limit != -1 && sum >= limit)
            break;
        if (s.id() == id)
            sum += s.count();
    }
    return sum;
}

bool Inventory::isEmpty() const
{
    for (const ItemSlot& s : m_slots)
        if (!s.isEmpty())
            return false;
    return true;
}

bool Inventory::isFull() const
{
    for (const ItemSlot& s : m_slots)
        if (s.isEmpty())
            return false;
    return true;
}

// A stacking cursor merges into the slot, and any overflow returns as a cursor built from the id
// and the overflow count. Otherwise the two swap, with the pick sound when the slot held something
// and the drop sound when only the cursor did.
ItemSlot Inventory::leftClick(Inventory& inventory, ItemSlot cursor, unsigned i)
{
    if (i >= inventory.size())
        return cursor;
    ItemSlot& target = inventory.slot(static_cast<int>(i));
    if (cursor.stacksWith(target)) {
        playUi(UiSoundBank::Drop);
        const int overflow = target.add(cursor.count());
        return overflow != 0 ? ItemSlot(cursor.id(), overflow) : ItemSlot();
    }
    if (!target.isEmpty())
        playUi(UiSoundBank::Pick);
    else if (!cursor.isEmpty())
        playUi(UiSoundBank::Drop);
    ItemSlot taken = target;
    target = cursor;
    return taken;
}

ItemSlot Inventory::rightClick(Inventory& inventory, ItemSlot cursor, unsigned i)
{
    if (i >= inventory.size())
        return cursor;
    ItemSlot& target = inventory.slot(static_cast<int>(i));
    // An empty cursor takes one unit. A single unit leaves as the whole slot; otherwise a fresh
    // one-unit slot of the id is taken.
    if (cursor.isEmpty()) {
        if (target.isEmpty())
            return cursor;
        playUi(UiSoundBank::Pick);
        if (target.count() == 1) {
            ItemSlot taken = target;
            target.clear();
            return taken;
        }
        target.take(1);
        return ItemSlot(target.id(), 1);
    }
    // One unit moves from the slot to the cursor. A cursor already at the stack limit takes
    // nothing, though the pick sound still plays.
    if (cursor.stacksWith(target)) {
        playUi(UiSoundBank::Pick);
        if (cursor.add(1) == 0)
            target.take(1);
        return cursor;
    }
    // Onto an empty slot the cursor drops one unit. Over any other slot, both stay unchanged.
    if (target.isEmpty()) {
        playUi(UiSoundBank::Drop);
        if (cursor.count() == 1) {
            target = cursor;
            return ItemSlot();
        }
        target = ItemSlot(cursor.id(), 1);
        cursor.take(1);
        return cursor;
    }
    return cursor;
}

ItemSlot Inventory::click(Inventory& inventory, ItemSlot cursor, int i, bool right)
{
    // A negative index is as far out of range as one past the end.
    const unsigned at = i < 0 ? inventory.size() : static_cast<unsigned>(i);
    return right ? rightClick(inventory, std::move(cursor), at) : leftClick(inventory, std::move(cursor), at);
}

bool inventoryGridContains(int px, int py, int x, int y, int cols, int rows)
{
    return x <= px && px < x + Inventory::cellSize * cols && y <= py && py < y + Inventory::cellSize * rows;
}

void Inventory::draw(float x, float y, int cols, int rows, int firstRow, bool cells) const
{
    if (cells) {
        amb::metatextureUse("userInterface");
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                amb::drawSprite("invCell", 0, x + cellSize * c, y + cellSize * r);
    }
    amb::metatextureUse("icons");
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // The index is checked against both ends, so a negative firstRow or a page past the
            // last slot leaves those cells blank. Icons are inset by 2 pixels and drawn after the
            // frames.
            const long long i = static_cast<long long>(firstRow + r) * cols + c;
            if (i >= 0 && i < static_cast<long long>(m_slots.size()))
                m_slots[static_cast<std::size_t>(i)].draw(x + 2 + cellSize * c, y + 2 + cellSize * r);
        }
    }
}

void Inventory::remap(const ItemTables& dictionary, DroppedEntries* dropped)
{
    // A slot is counted only when it held something. The name comes from the saved table, or is
    // empty for tossing weapons and negative indices.
    const auto drop = [dropped](ItemSlot& s, const std::string& name) {
        if (dropped && !s.isEmpty())
            dropped->add(name);
        s.clear();
    };
    for (ItemSlot& s : m_slots) {
        if (s.id().category == AssetCategory::Tossing) {
            // No table translates them, nor names them; an index past the current ones names nothing.
            if (!StaticContainer<TossingDefinition>::find(s.index()))
                drop(s, {});
            continue;
        }
        const std::vector<int>* table = dictionary.itemTable(s.id().category);
        if (!table)
            continue;
        // The index is read as a signed 16-bit value. Index 0xFFFF becomes -1 and is dropped with
        // an empty name, while index 3 with (*table)[3] == 7 becomes 7.
        const int saved = static_cast<std::int16_t>(s.index());
        if (saved >= 0 && saved < static_cast<int>(table->size()) && (*table)[saved] != -1)
            s.setId(AssetId(s.id().category, static_cast<std::uint16_t>((*table)[saved] & 0xFFFF)));
        else
            drop(s, saved >= 0 ? dictionary.savedItemName(s.id().category, static_cast<std::size_t>(saved)) : "");
    }
}

amb::StreamData& operator<<(amb::StreamData& out, const Inventory& inventory)
{
    // The capacity is written as the count; it equals the size because the slot vector is built
    // from it.
    out << inventory.capacity();
    for (unsigned i = 0; i < inventory.size(); ++i)
        out << inventory.slot(static_cast<int>(i));
    // Fire and firebig share every motion and size setting; only the life range, the sprite and
    // the colour the gradient starts from differ, and the gradient always ends at Color(255, 0, 0,
    // 0).
    return out;
}

bool readInventory(StoredReader& in, Inventory& inventory)
{
    std::uint32_t n = 0;
    bool ok = in.readCount(n, minSlotBytes, "an inventory");
    // Every stored slot is read, even past the inventory's size, so the stream stays aligned.
    // Storing 15 slots into 12 discards slots 12 to 14; storing 8 clears slots 8 to 11.
    for (std::uint32_t i = 0; ok && i < n; ++i) {
        ItemSlot item;
        ok = readItemSlot(in, item);
        if (ok && i < inventory.size())
            inventory.slot(static_cast<int>(i)) = item;
    }
    if (ok) {
        for (std::uint32_t i = n; i < inventory.size(); ++i)
            inventory.slot(static_cast<int>(i)).clear();
        return true;
    }
    // On a fault, slots already filled from the stream are emptied as well.
    for (unsigned i = 0; i < inventory.size(); ++i)
        inventory.slot(static_cast<int>(i)) = ItemSlot();
    return false;
}

amb::StreamReader& operator>>(amb::StreamReader& in, Inventory& inventory)
{
    StoredReader checked(in);
    // The result is dropped here; a caller that must know about a fault uses readInventory.
    readInventory(checked, inventory);
    return in;
}
