// The spells of one spell item, the order in which it casts them and its name; shared by the item
// slots and the magic bullets that carry it, and stored inside item slots.
#pragma once

#include "magic/spell.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace amb {
class StreamData;
class StreamReader;
} // namespace amb
class StoredReader;

class SpellList {
public:
    SpellList() = default;
    SpellList(const SpellList&) = delete;
    SpellList& operator=(const SpellList&) = delete;

    std::vector<std::unique_ptr<Spell>> spells;
    // Indices into spells; a spell may be cast several times.
    std::vector<std::int32_t> castOrder;
    std::string name;

    // Empties the list.
    void clear();
};

// u32 spell count, the spells, u32 cast count and the indices, then the name.
amb::StreamData& operator<<(amb::StreamData& out, const SpellList& list);
// Replaces the list. An unknown spell kind or a cast index that names no spell is a fault: the list
// is then left empty and false returned.
bool readSpellList(StoredReader& in, SpellList& list);
// The same without the fault: what cannot be read leaves the list empty.
amb::StreamReader& operator>>(amb::StreamReader& in, SpellList& list);
