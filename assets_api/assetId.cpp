// Stream and definition-text forms of asset ids.
#include "assets_api/assetId.h"

#include "assets_api/assetRegistry.h"
#include "stream/streamData.h"
#include "text/stringTree.h"

#include <string>

amb::StreamData& operator<<(amb::StreamData& out, const AssetId& id)
{
    // Category first as u16, then index, the order the reader below expects.
    return out << static_cast<std::uint16_t>(id.category) << id.index;
}

amb::StreamReader& operator>>(amb::StreamReader& in, AssetId& id)
{
    // The temporary starts at the id's current category, so if the read stops early, casting it
    // back changes nothing.
    auto category = static_cast<std::uint16_t>(id.category);
    in >> category >> id.index;
    id.category = static_cast<AssetCategory>(category);
    return in;
}

amb::StringTreeLayerIterator& operator>>(amb::StringTreeLayerIterator& it, AssetId& id)
{
    std::string name;
    // One child is consumed even when its name is unknown and the id ends void.
    it >> name;
    id = assetIdFromName(name);
    return it;
}
