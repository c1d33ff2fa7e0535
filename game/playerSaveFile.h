// The player save file: which edibles gave their bonus, life, stamina and souls, the backpack, the
// item bar, the equipment and the learned skills. A file is checked whole before anything of it
// reaches the game, so a damaged one leaves the player as it was.
#pragma once

#include "assets_api/droppedEntries.h"

#include <cstdint>
#include <string>
#include <vector>

namespace amb {
class StreamData;
}
class AliveObject;
class AssetDictionary;
class Inventory;
class ItemSlot;

class PlayerSaveFile {
public:
    PlayerSaveFile(AssetDictionary* dictionary, Inventory* backpack, Inventory* bar, Inventory* equipment);

    // The player whose life and stamina "STAT" holds; every new player is set, null is allowed.
    void setPlayer(AliveObject* player);
    // The player set, while it still exists; null otherwise.
    AliveObject* player() const;
    // An item held outside the inventories (the one on the pointer), null for none: the file has
    // it in the bar or backpack where a pick-up would put it, while the player keeps holding it.
    void setHeldItem(const ItemSlot* item) { m_held = item; }
    // Units of the held item that the bar and backpack have no room for: a save leaves them out.
    int heldUnitsWithoutRoom() const;

    // "ALIM", "STAT", "INV0", "INV1", "INV2", "SKIL". Without a living player "STAT" holds the
    // life and stamina the next player starts with; the backpack and bar hold the held item.
    void write(amb::StreamData& out) const;
    // The whole file under a temporary name, renamed into place; false when it was not written.
    bool save(const std::string& path) const;

    // Reads a file through the loaded dictionary. Every block is checked first: on any fault (a
    // block missing or twice, an item index past its dictionary table) nothing is applied, error()
    // says what is wrong and the answer is false. A missing, unopenable or oversized file is a fault
    // too. Life, stamina and souls outside what the game holds are clamped, and items whose
    // definition is gone dropped, with a warning. Without a player "STAT" gives only the souls.
    bool load(const std::string& path);
    bool read(amb::StreamData& data, const std::string& fileName);
    const std::string& error() const { return m_error; }
    // What the last read changed to make the file fit: first, when items were dropped, one line
    // counting them by name; then each value clamped, naming the block and its byte.
    const std::vector<std::string>& warnings() const { return m_warnings; }
    // The items the last read dropped because this run has no definition for them.
    const DroppedEntries& dropped() const { return m_dropped; }
    // Larger files are refused before they are read.
    static constexpr std::uint64_t maxFileBytes = 64u << 20;
    // More souls than a save keeps: the count must not overflow as souls are picked up.
    static constexpr std::int32_t maxSouls = 1'000'000'000;

private:
    // Copies of the backpack and bar as the file holds them; gives the held units left out.
    int inventoriesToSave(Inventory& backpack, Inventory& bar) const;

    AssetDictionary* m_dictionary;
    AliveObject* m_player = nullptr;
    Inventory* m_backpack;
    Inventory* m_bar;
    Inventory* m_equipment;
    const ItemSlot* m_held = nullptr;
    std::string m_error;
    std::vector<std::string> m_warnings;
    DroppedEntries m_dropped;
};
