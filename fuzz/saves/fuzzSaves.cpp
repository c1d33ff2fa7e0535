// Feeds arbitrary bytes to the save-file block walk as a dictionary file and as a player file: the
// tables are read, the player file read through them (eaten edibles, values, inventories, skills),
// and what it gave then used as the game would; the run-length readers read the same bytes. No read
// may leave its block or allocate beyond the data. The same bytes are then a save set's marker that
// start-up recovery reads: it may only ever read, or rename into place, the set's own temporaries.
#include "../fuzzDefinitions.h"
#include "assets_api/assetRegistry.h"
#include "assets_api/blockDefinition.h"
#include "assets_api/dropDefinition.h"
#include "assets_api/edibleDefinition.h"
#include "assets_api/staticContainer.h"
#include "assets_api/storedReader.h"
#include "assets_api/swordDefinition.h"
#include "assets_api/tossingDefinition.h"
#include "game/assetDictionary.h"
#include "game/playerSaveFile.h"
#include "common/playerSkills.h"
#include "game/runLength.h"
#include "game/saveSet.h"
#include "living/inventory.h"
#include "magic/spellList.h"
#include "sound/audioContext.h"
#include "stream/streamData.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using fuzzdefs::define;

bool setUp()
{
    if (!fuzzdefs::quietStart())
        return false;
    define<EdibleDefinition>(AssetCategory::Edible, "apple").maxHpBonus = 10;
    define<EdibleDefinition>(AssetCategory::Edible, "root").maxSpBonus = 5;
    define<SwordDefinition>(AssetCategory::Sword, "hv_axe");
    define<SwordDefinition>(AssetCategory::Sword, "hv_pickaxe_tin");
    define<TossingDefinition>(AssetCategory::Tossing, "boomerang");
    initEdibles();
    return true;
}

// A folder of the process's own for the recovery's files, removed at exit (a plain array: no
// destructor runs before the removal).
char recoveryPattern[] = "/tmp/fuzz_saves_XXXXXX";

std::string recoveryFolder()
{
    static const bool made = [] {
        if (!mkdtemp(recoveryPattern))
            return false;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(recoveryPattern, ignored);
        });
        return true;
    }();
    return made ? std::string(recoveryPattern) : std::string();
}

void put(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// A set left with a temporary of each file and the input as its marker.
void recover(const std::uint8_t* data, std::size_t size)
{
    if (recoveryFolder().empty())
        return;
    const std::vector<std::string> paths = {recoveryFolder() + "/world.bin", recoveryFolder() + "/dico.bin"};
    const std::uint8_t mark[] = {'T', 'I', 'M', 'E'};
    for (const std::string& p : paths) {
        put(p, mark, sizeof mark);
        put(saveTemporary(p), mark, 2);
    }
    put(saveSetMarker(paths), data, size);
    // What a start that cannot lock reads: only the set's own files or its own temporaries, within
    // the size it allows.
    const std::vector<ReadFile> newest = readNewestSet(paths, {16, 16});
    for (std::size_t i = 0; i < paths.size(); ++i)
        if ((newest[i].from != paths[i] && newest[i].from != saveTemporary(paths[i])) ||
            (newest[i].read && newest[i].bytes.size() > 16))
            std::abort();
    recoverSaveSet(paths);
}

// What the run computed, kept so the uses are not optimised away.
volatile std::uint64_t sink = 0;

void use(Inventory& inventory)
{
    float costs = 0;
    for (unsigned i = 0; i < inventory.size(); ++i) {
        const ItemSlot& slot = inventory.slot(static_cast<int>(i));
        (void)slot.description();
        (void)slot.armourResistances();
        if (slot.spells())
            for (std::int32_t index : slot.spells()->castOrder)
                costs += slot.spells()->spells.at(static_cast<std::size_t>(index))->cost();
    }
    (void)costs;
    const ItemSlot first = inventory.slot(0);
    inventory.count(first.id(), 100);
    inventory.remove(first);
    inventory.add(first, 1);
    ItemSlot cursor = Inventory::click(inventory, first, 0, true);
    Inventory::click(inventory, cursor, 1, false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = setUp();
    if (!ready)
        return 0;
    amb::StreamData file;
    file.write(data, 1, static_cast<std::uint32_t>(size));
    file.rewind();

    AssetDictionary dictionary(nullptr);
    dictionary.read(file, "dico.bin");

    Inventory backpack(512), bar(12), equipment(20);
    PlayerSaveFile player(&dictionary, &backpack, &bar, &equipment);
    if (player.read(file, "player.bin")) {
        for (Inventory* inventory : {&backpack, &bar, &equipment})
            use(*inventory);
        std::int32_t learned = 0;
        for (int i = 0; i < SkillCount; ++i)
            learned += PlayerSkillsGui::instance().isLearned(i) ? 1 : 0;
        sink = static_cast<std::uint64_t>(playerMaxHp + playerMaxSp + playerSouls + learned);
    }
    // Each input starts from the program's start.
    edibleEaten.clear();
    resetEdibleBonuses();
    initEdibles();
    playerSouls = 0;
    PlayerSkillsGui::instance().learned.assign(SkillCount, 0);

    // The run-length readers over the same bytes, into planes smaller than a run can be.
    std::uint8_t plane8[64];
    std::uint16_t plane16[64];
    file.rewind();
    readRunLength8(file, static_cast<std::uint32_t>(size), plane8, 64, 3, 0xFE);
    file.rewind();
    readRunLength16(file, static_cast<std::uint32_t>(size), plane16, 64, 2, 0xFFFF);

    recover(data, size);
    return 0;
}
