// One loot entry of a block, ore, decoration, chest or monster: a chance, an
// item and a count range. Rolled and spawned by the living objects' code.
#pragma once

#include "assets_api/assetId.h"

#include <cstdint>
#include <vector>

namespace amb {
class StringTreeLayerIterator;
}

struct DropEntry {
    // Probability 0 to 1.
    float chance = 0;
    AssetId item;
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
};

// Definition form: chance, item name, minimum, maximum.
amb::StringTreeLayerIterator& operator>>(amb::StringTreeLayerIterator& it, DropEntry& entry);

// Entries from the iterator itself, four values each, appended until it runs
// out; a partial entry at the end throws like any value read past the last.
void readDropList(amb::StringTreeLayerIterator& it, std::vector<DropEntry>& drops);
