// The biome names and their kinds.
#include "assets_api/biomeKind.h"

const std::map<std::string, BiomeKind>& biomeNames()
{
    static const std::map<std::string, BiomeKind> names = {
        {"hv_biome_plain", 1},
        {"hv_biome_snow_plain", 2},
        {"hv_biome_mountain", 3},
        {"hv_biome_desert", 4},
        {"hv_biome_cave1", 5},
        {"hv_biome_cave2", 6},
        {"hv_biome_cave3", 7},
    };
    return names;
}

BiomeKind biomeKindFromName(const std::string& name)
{
    const auto& names = biomeNames();
    const auto found = names.find(name);
    return found != names.end() ? found->second : 0;
}

std::string biomeNameFromKind(BiomeKind kind)
{
    for (const auto& [name, k] : biomeNames())
        if (k == kind)
            return name;
    return std::string();
}
