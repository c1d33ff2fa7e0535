// Feeds arbitrary bytes to the save-file block walk as a dictionary file and as a player's
// inventory blocks: the tables are read, the inventories read and remapped through them, and the
// slots then used as the game would; the run-length readers read the same bytes. No read may leave
// its block or allocate beyond the data.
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
#include "game/runLength.h"
#include "game/saveBlocks.h"
#include "living/inventory.h"
#include "magic/spellList.h"
#include "sound/audioContext.h"
#include "stream/streamData.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>

namespace {

using fuzzdefs::define;

bool setUp()
{
    if (!fuzzdefs::quietStart())
        return false;
    define<EdibleDefinition>(AssetCategory::Edible, "apple");
    define<SwordDefinition>(AssetCategory::Sword, "hv_axe");
    define<SwordDefinition>(AssetCategory::Sword, "hv_pickaxe_tin");
    define<TossingDefinition>(AssetCategory::Tossing, "boomerang");
    return true;
}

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
    const std::map<std::uint32_t, SaveBlockReader> readers = {
        {saveTag("INV0"), [&](StoredReader& in) { return readInventory(in, backpack); }},
        {saveTag("INV1"), [&](StoredReader& in) { return readInventory(in, bar); }},
        {saveTag("INV2"), [&](StoredReader& in) { return readInventory(in, equipment); }},
    };
    file.rewind();
    readSaveBlocks(file, readers, "player.bin");
    for (Inventory* inventory : {&backpack, &bar, &equipment}) {
        inventory->remap(dictionary);
        use(*inventory);
    }

    // The run-length readers over the same bytes, into planes smaller than a run can be.
    std::uint8_t plane8[64];
    std::uint16_t plane16[64];
    file.rewind();
    readRunLength8(file, static_cast<std::uint32_t>(size), plane8, 64, 3, 0xFE);
    file.rewind();
    readRunLength16(file, static_cast<std::uint32_t>(size), plane16, 64, 2, 0xFFFF);
    return 0;
}
