// The alteration names, in id order.
#include "assets_api/alterationId.h"

#include <algorithm>
#include <cctype>
#include <vector>

// Looks the name up by linear search in a fixed list and returns its one-based position, which
// leaves 0 free for an unknown name. For example, "Haste" is lowered to "haste", found at position
// 26, and gets id 27.
AlterationId alterationIdByName(const std::string& name)
{
    // Order is the id scheme: each id is the entry's position plus one, so inserting or moving an
    // entry shifts every id after it. Entries are all lower case to match the lowered input.
    static const std::vector<std::string> names = {
        "giantbonus",
        "staminabonus",
        "lifebonus",
        "damagebonus",
        "recoilprotect",
        "criticalbonus",
        "criticaldamagebonus",
        "staminaregeneration",
        "liferegeneration",
        "fireresistance",
        "iceresistance",
        "rockresistance",
        "thunderresistance",
        "lightresistance",
        "shadowresistance",
        "fireimmunity",
        "iceimmunity",
        "rockimmunity",
        "thunderimmunity",
        "lightimmunity",
        "shadowimmunity",
        "bluntresistance",
        "stabbingresistance",
        "cuttingresistance",
        "explosiveresistance",
        "elementaldamagereduction",
        "haste",
        "slow",
        "gold",
        "ghost",
        "invisibility",
        "burned",
        "poisoned",
        "frozen",
        "stone",
        "stopregenlife",
    };
    std::string lower = name;
    // tolower takes the byte as unsigned: bytes above 0x7F stay as they are.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Spaces are not trimmed, so " haste" or an empty name finds nothing and falls to 0.
    const auto found = std::find(names.begin(), names.end(), lower);
    return found == names.end() ? 0 : static_cast<AlterationId>(found - names.begin() + 1);
}
