// Stream form of spell lists.
#include "magic/spellList.h"

#include "assets_api/storedReader.h"
#include "stream/streamData.h"

#include <cstdio>
#include <string>

namespace {

// The smallest spell: its tag and a suffix effect's three values.
constexpr std::uint64_t minSpellBytes = 16;
// Each cast index is an int32.
constexpr std::uint64_t castIndexBytes = 4;

bool readInto(StoredReader& in, SpellList& list)
{
    std::uint32_t n = 0;
    if (!in.readCount(n, minSpellBytes, "a spell list"))
        return false;
    // Each spell is added only after its body is read in full. After a fault, readSpellList
    // empties whatever was added.
    list.spells.reserve(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        std::int32_t tag = -1;
        if (!in.read(tag, "a spell's kind"))
            return false;
        std::unique_ptr<Spell> spell;
        if (tag == Spell::bulletTag)
            spell = std::make_unique<SpellBullet>();
        else if (tag == Spell::suffixEffectTag)
            spell = std::make_unique<SpellSuffixEffect>();
        else
            return in.fail("a spell list holds the unknown spell kind " + std::to_string(tag));
        // The spell's read reports its own fault, and that spell is dropped.
        if (!spell->read(in))
            return false;
        list.spells.push_back(std::move(spell));
    }

    std::uint32_t m = 0;
    if (!in.readCount(m, castIndexBytes, "a spell list's cast order"))
        return false;
    list.castOrder.assign(m, 0);
    for (std::int32_t& index : list.castOrder) {
        if (!in.read(index, "a spell list's cast order"))
            return false;
        // The index is checked against n, the number of spells just read, so every cast index that
        // is kept names a spell in the list.
        if (index < 0 || static_cast<std::uint32_t>(index) >= n)
            return in.fail("a spell list casts the spell " + std::to_string(index) + " of " + std::to_string(n));
    }
    if (!in.read(list.name, "a spell list's name"))
        return false;
    // A hand-edited figure can make a spell nearly free (a fan arc below -108 turns its cost
    // negative, so 1024 bullets cost 1): every bullet is held to what the editor could make.
    for (const std::unique_ptr<Spell>& spell : list.spells)
        if (auto* bullet = dynamic_cast<SpellBullet*>(spell.get()))
            for (const std::string& change : bullet->keepInEditorRanges())
                std::printf("warning: the stored spell \"%s\": %s\n", list.name.c_str(), change.c_str());
    return true;
}

} // namespace

// The object itself stays usable and can be read into again.
void SpellList::clear()
{
    spells.clear();
    castOrder.clear();
    name.clear();
}

amb::StreamData& operator<<(amb::StreamData& out, const SpellList& list)
{
    out << static_cast<std::uint32_t>(list.spells.size());
    for (const auto& spell : list.spells)
        spell->write(out);
    out << static_cast<std::uint32_t>(list.castOrder.size());
    for (std::int32_t index : list.castOrder)
        out << index;
    out << list.name;
    return out;
}

bool readSpellList(StoredReader& in, SpellList& list)
{
    // The list is emptied first, so spells already in it are never mixed with the ones read.
    list.clear();
    if (readInto(in, list))
        return true;
    // Clearing after a fault means a partly read list is never left behind.
    list.clear();
    return false;
}

amb::StreamReader& operator>>(amb::StreamReader& in, SpellList& list)
{
    // The result is dropped. A fault shows only as the empty list it leaves.
    StoredReader checked(in);
    readSpellList(checked, list);
    return in;
}
