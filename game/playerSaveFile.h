// The player save file: which edibles gave their bonus, life, stamina and souls, the backpack, the
// item bar, the equipment and the learned skills. A file is checked whole before anything of it
// reaches the game, so a damaged one leaves the player as it was.
#pragma once

#include <string>

namespace amb {
class StreamData;
}
class AliveObject;
class AssetDictionary;
class Inventory;

class PlayerSaveFile {
public:
    PlayerSaveFile(AssetDictionary* dictionary, Inventory* backpack, Inventory* bar, Inventory* equipment);

    // The player whose life and stamina "STAT" holds; every new player is set, null is allowed.
    void setPlayer(AliveObject* player);
    // The player set, while it still exists; null otherwise.
    AliveObject* player() const;

    // "ALIM", "STAT", "INV0", "INV1", "INV2", "SKIL". Without a living player "STAT" holds the
    // life and stamina the next player starts with.
    void write(amb::StreamData& out) const;
    // The whole file under a temporary name, renamed into place; false when it was not written.
    bool save(const std::string& path) const;

    // Reads a file through the loaded dictionary. Every block is checked first: on any fault
    // nothing is applied, error() says what is wrong and the answer is false. A missing file is a
    // fault too. Without a player "STAT" gives only the souls.
    bool load(const std::string& path);
    bool read(amb::StreamData& data, const std::string& fileName);
    const std::string& error() const { return m_error; }

private:
    AssetDictionary* m_dictionary;
    AliveObject* m_player = nullptr;
    Inventory* m_backpack;
    Inventory* m_bar;
    Inventory* m_equipment;
    std::string m_error;
};
