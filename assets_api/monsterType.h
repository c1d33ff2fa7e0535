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

// The built-in types by name, in type order (the definitions' names are in monsterType.cpp).
namespace MonsterTypes {
inline constexpr MonsterType Wisp{0}, Slime{1}, SandSlime{2}, SnowSlime{3}, CavernSlime{4}, Zombi{5}, Skeleton{6},
    Repty{7}, SandRepty{8}, SnowRepty{9}, SandWorm{10}, WormRock{11}, Scorpion{12}, Fourmilion{13}, Yeti{14},
    IceEagle{15}, Bat{16}, ToxicBat{17}, Headcrab{18}, Crawler{19}, Spirit{20}, Mimic{21}, Butcher{22}, LavaGolem{23};
} // namespace MonsterTypes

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
