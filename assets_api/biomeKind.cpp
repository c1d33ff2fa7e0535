// The biome names and their kinds.
#include "assets_api/biomeKind.h"

const std::map<std::string, BiomeKind>& biomeNames()
{
    // The map is built once, on the first call; std::map keeps the names in alphabetical order,
    // which is the order biomeNameFromKind scans.
    static const std::map<std::string, BiomeKind> names = {
        {"hv_biome_plain", BiomeKinds::Plain},
        {"hv_biome_snow_plain", BiomeKinds::SnowPlain},
        {"hv_biome_mountain", BiomeKinds::Mountain},
        {"hv_biome_desert", BiomeKinds::Desert},
        {"hv_biome_cave1", BiomeKinds::Cave1},
        {"hv_biome_cave2", BiomeKinds::Cave2},
        {"hv_biome_cave3", BiomeKinds::Cave3},
    };
    return names;
}

BiomeKind biomeKindFromName(const std::string& name)
{
    const auto& names = biomeNames();
    const auto found = names.find(name);
    // The lookup is an exact, case-sensitive match on the whole name.
    return found != names.end() ? found->second : BiomeKinds::Unknown;
}

std::string biomeNameFromKind(BiomeKind kind)
{
    // Kinds 0 and 8 have no entry, so both return an empty string.
    for (const auto& [name, k] : biomeNames())
        if (k == kind)
            return name;
    return std::string();
}
