// What items and the character do with a spell item's list: its name, its stream form and its
// casting. The spells are magic's, a floor up, which defines these.
#pragma once

#include <memory>
#include <string>

namespace amb {
class StreamData;
}
class AliveObject;
class SpellList;
class StoredReader;

std::string spellListName(const SpellList& list);
void writeSpellList(amb::StreamData& out, const SpellList& list);
// Null on a fault: an unknown spell kind, or a cast index that names no spell.
std::shared_ptr<SpellList> readSharedSpellList(StoredReader& in);
// Every spell of the cast order, each cast by the caster.
void castSpellList(const std::shared_ptr<SpellList>& list, AliveObject& caster);
