// The built-in monster types: the index of a monster's record in the Monster
// table and the selector of its class; the definitions name them.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace amb {
class StreamData;
class StreamReader;
class StringTreeLayerIterator;
} // namespace amb

// 0 to 23; a distinct type so that its stream form (an i32) cannot be
// confused with a plain u16.
enum MonsterType : std::uint16_t {};

constexpr int monsterTypeCount = 24;

// Built-in monster name to type.
const std::map<std::string, MonsterType>& monsterNames();

// The map's type; 0 for any other name.
MonsterType monsterTypeFromName(const std::string& name);
// The first name in name order whose type is that one, or "".
std::string monsterNameFromType(MonsterType type);

// Written as an i32.
amb::StreamData& operator<<(amb::StreamData& out, MonsterType type);
// Reads an i32 and keeps its low 16 bits; unchanged when the data runs out.
amb::StreamReader& operator>>(amb::StreamReader& in, MonsterType& type);
// Definition form: a name, through monsterTypeFromName.
amb::StringTreeLayerIterator& operator>>(amb::StringTreeLayerIterator& it, MonsterType& type);
