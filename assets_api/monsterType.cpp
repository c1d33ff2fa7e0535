// Names and stream forms of the built-in monster types.
#include "assets_api/monsterType.h"

#include "stream/streamData.h"
#include "text/stringTree.h"

const std::map<std::string, MonsterType>& monsterNames()
{
    // The map is built once, on the first call. A name's position in byType is its type value, so
    // byType must stay in step with MonsterType and monsterTypeCount.
    static const std::map<std::string, MonsterType> names = [] {
        static const char* const byType[monsterTypeCount] = {
            "hv_monster_wisp_small",
            "hv_monster_slime",
            "hv_monster_sand_slime",
            "hv_monster_snow_slime",
            "hv_monster_cavern_slime",
            "hv_monster_zombi",
            "hv_monster_skeleton",
            "hv_monster_repty",
            "hv_monster_sand_repty",
            "hv_monster_snow_repty",
            "hv_monster_sandworm",
            "hv_monster_wormrock",
            "hv_monster_scorpion",
            "hv_monster_fourmilion",
            "hv_monster_yeti",
            "hv_monster_ice_eagle",
            "hv_monster_bat",
            "hv_monster_toxic_bat",
            "hv_monster_headcrab",
            "hv_monster_crawler",
            "hv_monster_spirit",
            "hv_monster_mimic",
            "hv_monster_butcher",
            "hv_monster_lava_golem",
        };
        std::map<std::string, MonsterType> m;
        for (int t = 0; t < monsterTypeCount; ++t)
            m[byType[t]] = static_cast<MonsterType>(t);
        return m;
    }();
    return names;
}

MonsterType monsterTypeFromName(const std::string& name)
{
    const auto& names = monsterNames();
    const auto found = names.find(name);
    // An unknown name gives type 0, the same as the first built-in name. A caller that must tell
    // the two apart checks monsterNames() first, as loadMonsterDefinition does.
    return found != names.end() ? found->second : MonsterType{};
}

std::string monsterNameFromType(MonsterType type)
{
    // This walks the map in name order. The table holds one name per type, so at most one entry
    // matches.
    for (const auto& [name, t] : monsterNames())
        if (t == type)
            return name;
    return std::string();
}

amb::StreamData& operator<<(amb::StreamData& out, MonsterType type) { return out << static_cast<std::int32_t>(type); }

amb::StreamReader& operator>>(amb::StreamReader& in, MonsterType& type)
{
    // Starting v from the current value means that, if the read leaves v unchanged, type keeps its
    // old value.
    std::int32_t v = static_cast<std::int32_t>(type);
    in >> v;
    // Only the low 16 bits are kept, so 65537 becomes 1 and -1 becomes 65535.
    type = static_cast<MonsterType>(static_cast<std::uint16_t>(v));
    return in;
}

amb::StringTreeLayerIterator& operator>>(amb::StringTreeLayerIterator& it, MonsterType& type)
{
    std::string name;
    it >> name;
    // Names outside the built-in list come back as type 0.
    type = monsterTypeFromName(name);
    return it;
}
