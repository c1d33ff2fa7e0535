// Writing and reading of "userdata/player.bin". Reading runs in two passes: every block is parsed
// and checked against the dictionary, then, only when the whole file holds, applied.
#include "game/playerSaveFile.h"

#include "assets_api/edibleDefinition.h"
#include "assets_api/staticContainer.h"
#include "assets_api/storedReader.h"
#include "game/assetDictionary.h"
#include "common/playerSkills.h"
#include "game/saveBlocks.h"
#include "game/saveFolder.h"
#include "living/aliveObject.h"
#include "living/inventory.h"
#include "living/playerAction.h"
#include "stream/streamData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <vector>

namespace {

// Backpack, item bar, equipment.
constexpr std::uint32_t inventoryTags[] = {saveTag("INV0"), saveTag("INV1"), saveTag("INV2")};
constexpr std::int32_t bonusRoom = 10;
// Packed id, count and spell flag.
constexpr std::uint64_t minSlotBytes = 12;

struct Stats {
    std::int32_t life = 0, stamina = 0, souls = 0;
};

// What a file holds, checked; a block that never came stays unset.
struct ParsedPlayer {
    std::optional<std::vector<std::int32_t>> eaten;
    std::optional<Stats> stats;
    std::optional<std::vector<ItemSlot>> inventories[3];
    std::optional<std::vector<std::uint8_t>> skills;
};

// Toward zero, as the file stores them; values no i32 holds are pinned to its ends.
std::int32_t truncated(float v)
{
    if (!std::isfinite(v))
        return 0;
    const double t = std::trunc(static_cast<double>(v));
    return static_cast<std::int32_t>(std::clamp(
        t, double{std::numeric_limits<std::int32_t>::min()}, double{std::numeric_limits<std::int32_t>::max()}));
}

// Why a slot read from the file names nothing this run can translate; empty when it is sound.
std::string slotFault(const ItemSlot& s, const AssetDictionary& dictionary)
{
    if (s.isEmpty())
        return {};
    const AssetCategory c = s.id().category;
    if (const std::vector<int>* table = dictionary.itemTable(c)) {
        if (s.index() < table->size())
            return {};
        return "names the saved index " + std::to_string(s.index()) + " past the " + std::to_string(table->size()) +
            " entries of its table";
    }
    // Thrown weapons keep their index: one past those defined was taken out of the data, and is
    // dropped on load. Spell items are made at run time.
    if (c == AssetCategory::Tossing || c == AssetCategory::Spell)
        return {};
    return "holds something of category " + std::to_string(static_cast<int>(c)) + ", which is no item";
}

// The stored slots of an inventory of capacity slots. A stored count other than the capacity is
// read whole; slots past the capacity must be empty, or their items would be lost on the next save.
bool readSlots(StoredReader& in, unsigned capacity, const AssetDictionary& dictionary, std::vector<ItemSlot>& slots)
{
    std::uint32_t n = 0;
    if (!in.readCount(n, minSlotBytes, "an inventory"))
        return false;
    slots.assign(capacity, ItemSlot());
    for (std::uint32_t i = 0; i < n; ++i) {
        ItemSlot item;
        if (!readItemSlot(in, item))
            return false;
        if (const std::string why = slotFault(item, dictionary); !why.empty())
            return in.fail("slot " + std::to_string(i) + " " + why);
        if (i < capacity)
            slots[i] = item;
        else if (!item.isEmpty())
            return in.fail("slot " + std::to_string(i) + " holds an item past the " + std::to_string(capacity) +
                " slots of the inventory");
    }
    return true;
}

} // namespace

PlayerSaveFile::PlayerSaveFile(AssetDictionary* dictionary, Inventory* backpack, Inventory* bar, Inventory* equipment)
    : m_dictionary(dictionary), m_backpack(backpack), m_bar(bar), m_equipment(equipment)
{
}

void PlayerSaveFile::setPlayer(AliveObject* player) { m_player = player; }

AliveObject* PlayerSaveFile::player() const
{
    // A player that destroyed itself has left the registry before a new one is set.
    const std::vector<AliveObject*>& living = AliveObject::livingObjects();
    return m_player && std::find(living.begin(), living.end(), m_player) != living.end() ? m_player : nullptr;
}

int PlayerSaveFile::inventoriesToSave(Inventory& backpack, Inventory& bar) const
{
    backpack = *m_backpack;
    bar = *m_bar;
    if (m_held == nullptr || m_held->isEmpty())
        return 0;
    return addToBarOrBackpack(bar, backpack, *m_held);
}

int PlayerSaveFile::heldUnitsWithoutRoom() const
{
    Inventory backpack(0), bar(0);
    return inventoriesToSave(backpack, bar);
}

void PlayerSaveFile::write(amb::StreamData& out) const
{
    {
        SaveBlockWriter block(out, saveTag("ALIM"));
        const std::size_t n = StaticContainer<EdibleDefinition>::_elements.size();
        out << static_cast<std::int32_t>(n);
        for (std::size_t i = 0; i < n; ++i)
            out << std::int32_t{isEdibleEaten(static_cast<unsigned>(i)) ? 1 : 0};
    }
    {
        SaveBlockWriter block(out, saveTag("STAT"));
        // A dead player would start the next run dead: it is saved as the player that respawns; a
        // living one keeps at least the one point that truncation would take from a last sliver.
        const AliveObject* p = player();
        const bool alive = p && p->isAlive();
        out << (alive ? std::max(truncated(p->life), std::int32_t{1}) : playerMaxHp)
            << (alive ? truncated(p->stamina) : playerMaxSp) << playerSouls;
    }
    Inventory backpack(0), bar(0);
    inventoriesToSave(backpack, bar);
    const Inventory* inventories[] = {&backpack, &bar, m_equipment};
    for (int i = 0; i < 3; ++i) {
        SaveBlockWriter block(out, inventoryTags[i]);
        out << *inventories[i];
    }
    {
        SaveBlockWriter block(out, saveTag("SKIL"));
        const std::vector<std::uint8_t>& learned = PlayerSkillsGui::instance().learned;
        out << static_cast<std::uint32_t>(learned.size());
        for (std::uint8_t b : learned)
            out << b;
    }
}

bool PlayerSaveFile::save(const std::string& path) const
{
    amb::StreamData out;
    write(out);
    return saveFileWhole(out, path);
}

bool PlayerSaveFile::load(const std::string& path)
{
    amb::StreamData data;
    m_warnings.clear();
    m_dropped = DroppedEntries();
    if (!loadSaveFile(path, maxFileBytes, data, m_error)) {
        std::printf("error: %s\n", m_error.c_str());
        return false;
    }
    return read(data, path);
}

bool PlayerSaveFile::read(amb::StreamData& data, const std::string& fileName)
{
    m_error.clear();
    m_warnings.clear();
    m_dropped = DroppedEntries();
    ParsedPlayer parsed;
    std::uint32_t statAt = 0;
    const AssetDictionary& dictionary = *m_dictionary;

    std::map<std::uint32_t, SaveBlockReader> readers;
    readers[saveTag("ALIM")] = [&](StoredReader& in) {
        std::uint32_t n = 0;
        if (!in.readCount(n, 4, "the eaten edibles"))
            return false;
        // Flags the dictionary cannot translate would give some other edible's bonus.
        if (n > dictionary.edibles().size())
            return in.fail("the eaten-edible list holds " + std::to_string(n) +
                " entries where the saved Edible table had " + std::to_string(dictionary.edibles().size()));
        std::vector<std::int32_t> flags(n);
        for (std::int32_t& f : flags)
            in.read(f, "the eaten edibles");
        parsed.eaten = std::move(flags);
        return true;
    };
    readers[saveTag("STAT")] = [&](StoredReader& in) {
        statAt = data.tell() - 8;
        Stats s;
        if (!in.read(s.life, "the player's values") || !in.read(s.stamina, "the player's values") ||
            !in.read(s.souls, "the player's values"))
            return false;
        if (s.life < 0 || s.stamina < 0 || s.souls < 0)
            return in.fail("life " + std::to_string(s.life) + ", stamina " + std::to_string(s.stamina) + " or souls " +
                std::to_string(s.souls) + " is negative");
        parsed.stats = s;
        return true;
    };
    const Inventory* targets[] = {m_backpack, m_bar, m_equipment};
    for (int i = 0; i < 3; ++i)
        readers[inventoryTags[i]] = [&, i](StoredReader& in) {
            std::vector<ItemSlot> slots;
            if (!readSlots(in, targets[i]->capacity(), dictionary, slots))
                return false;
            parsed.inventories[i] = std::move(slots);
            return true;
        };
    readers[saveTag("SKIL")] = [&](StoredReader& in) {
        std::uint32_t n = 0;
        if (!in.readCount(n, 1, "the skills"))
            return false;
        std::vector<std::uint8_t> learned(n);
        if (n > 0)
            in.stream().read(learned.data(), 1, n);
        // The skills panel sells skills 0 to 6 by writing their flags: a shorter list is padded.
        if (learned.size() < SkillCount)
            learned.resize(SkillCount, 0);
        parsed.skills = std::move(learned);
        return true;
    };

    data.rewind();
    if (!readSaveBlocks(data, readers, fileName)) {
        m_error = fileName + " is damaged";
        return false;
    }

    if (parsed.eaten) {
        resetEdibleBonuses();
        initEdibles();
        const std::vector<int>& edibles = dictionary.edibles();
        const std::size_t current = StaticContainer<EdibleDefinition>::_elements.size();
        for (std::size_t i = 0; i < parsed.eaten->size(); ++i) {
            const int now = edibles[i];
            // A removed edible maps to the first one, which may be gone as well.
            if ((*parsed.eaten)[i] != 0 && now >= 0 && static_cast<std::size_t>(now) < current)
                eatEdible(static_cast<unsigned>(now));
        }
    }
    if (parsed.stats) {
        // Against the maxima the eaten edibles just gave.
        const auto clamp = [&](std::int32_t& v, std::int32_t low, std::int32_t high, std::int32_t below,
                               const char* what) {
            if (v >= low && v <= high)
                return;
            const std::int32_t was = v;
            v = v < low ? below : high;
            const std::string line = "warning: " + fileName + ": block \"STAT\" at byte " + std::to_string(statAt) +
                ": the " + what + " " + std::to_string(was) + " was set to " + std::to_string(v);
            std::printf("%s\n", line.c_str());
            m_warnings.push_back(line);
        };
        // A life of 0 would start the run dead: the game saves such a player as the one that respawns.
        // Alteration bonuses raise the maxima for a while; ten times the base is beyond any of them.
        clamp(parsed.stats->life, 1, bonusRoom * playerMaxHp, playerMaxHp, "life");
        clamp(parsed.stats->stamina, 0, bonusRoom * playerMaxSp, 0, "stamina");
        clamp(parsed.stats->souls, 0, maxSouls, 0, "souls");
        playerSouls = parsed.stats->souls;
        if (AliveObject* p = player()) {
            p->life = static_cast<float>(parsed.stats->life);
            p->stamina = static_cast<float>(parsed.stats->stamina);
        }
    }
    Inventory* inventories[] = {m_backpack, m_bar, m_equipment};
    for (int i = 0; i < 3; ++i) {
        if (!parsed.inventories[i])
            continue;
        for (std::size_t s = 0; s < parsed.inventories[i]->size(); ++s)
            inventories[i]->setSlot(static_cast<int>(s), (*parsed.inventories[i])[s]);
        inventories[i]->remap(dictionary, &m_dropped);
    }
    if (!m_dropped.empty()) {
        const std::string line =
            "warning: " + fileName + ": " + m_dropped.summary() + ": their definitions are missing";
        std::printf("%s\n", line.c_str());
        m_warnings.insert(m_warnings.begin(), line);
    }
    if (parsed.skills)
        PlayerSkillsGui::instance().learned = std::move(*parsed.skills);
    return true;
}
