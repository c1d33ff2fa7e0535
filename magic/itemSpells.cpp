// The spell item's list as items and the character use it.
#include "living/itemSpells.h"

#include "magic/spell.h"
#include "magic/spellList.h"
#include "stream/streamData.h"

std::string spellListName(const SpellList& list) { return list.name; }

void writeSpellList(amb::StreamData& out, const SpellList& list) { out << list; }

std::shared_ptr<SpellList> readSharedSpellList(StoredReader& in)
{
    auto list = std::make_shared<SpellList>();
    if (!readSpellList(in, *list))
        return nullptr;
    return list;
}

void castSpellList(const std::shared_ptr<SpellList>& list, AliveObject& caster)
{
    // A copy: a spell may change or empty the list while it is cast.
    const std::vector<std::int32_t> order = list->castOrder;
    for (std::int32_t i : order)
        if (i >= 0 && static_cast<std::size_t>(i) < list->spells.size() && list->spells[static_cast<std::size_t>(i)])
            list->spells[static_cast<std::size_t>(i)]->cast(list, caster);
}
