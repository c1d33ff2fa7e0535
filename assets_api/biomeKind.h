// Names of the biome kinds as the definition files write them. Kind 8
// (dungeon) has no name; 0 stands for an unknown name.
#pragma once

#include <cstdint>
#include <map>
#include <string>

using BiomeKind = std::uint16_t;

namespace BiomeKinds {
inline constexpr BiomeKind Unknown = 0, Plain = 1, SnowPlain = 2, Mountain = 3, Desert = 4, Cave1 = 5, Cave2 = 6,
                           Cave3 = 7, Dungeon = 8;
} // namespace BiomeKinds

// Plain to desert lie open to the sky: the night is theirs (its music and its spawns).
inline constexpr bool surfaceBiome(BiomeKind kind) { return kind >= BiomeKinds::Plain && kind <= BiomeKinds::Desert; }

const std::map<std::string, BiomeKind>& biomeNames();

// The map's kind; 0 for any other name.
BiomeKind biomeKindFromName(const std::string& name);
// The first name in name order whose kind is that one, or "".
std::string biomeNameFromKind(BiomeKind kind);
