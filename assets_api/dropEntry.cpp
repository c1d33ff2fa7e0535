// Definition form of loot entries.
#include "assets_api/dropEntry.h"

#include "assets_api/definitionBounds.h"
#include "text/stringTree.h"

#include <string>

namespace {
// A full stack of an inventory cell.
constexpr std::int32_t maxDropCount = 9999;
} // namespace

amb::StringTreeLayerIterator& operator>>(amb::StringTreeLayerIterator& it, DropEntry& entry)
{
    DropEntry read;
    it >> read.chance >> read.item >> read.minimum >> read.maximum;
    // More than a stack is never dropped at once; the bound keeps max - min within an int.
    read.minimum = boundDefinitionValue(read.minimum, -maxDropCount, maxDropCount, "the loot count");
    read.maximum = boundDefinitionValue(read.maximum, -maxDropCount, maxDropCount, "the loot count");
    entry = read;
    return it;
}

void readDropList(amb::StringTreeLayerIterator& it, std::vector<DropEntry>& drops)
{
    while (it) {
        DropEntry entry;
        it >> entry;
        drops.push_back(entry);
    }
}
