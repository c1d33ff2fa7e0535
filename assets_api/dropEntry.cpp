// Definition form of loot entries.
#include "assets_api/dropEntry.h"

#include "text/stringTree.h"

#include <string>

amb::StringTreeLayerIterator& operator>>(amb::StringTreeLayerIterator& it, DropEntry& entry)
{
    DropEntry read;
    it >> read.chance >> read.item >> read.minimum >> read.maximum;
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
