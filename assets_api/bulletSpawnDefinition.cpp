// Reading of BulletSpawn nodes: a motion word, then a pattern word and its
// parameters.
#include "assets_api/bulletSpawnDefinition.h"

#include "assets_api/staticContainer.h"

bool loadBulletSpawnDefinition(
    amb::StringTree* asset, amb::TexturePacker&, amb::TexturePacker&, const std::string&, bool, int)
{
    BulletSpawnDefinition spawn;
    spawn.name = asset->name();
    std::string motion, pattern;
    amb::StringTreeLayerIterator it = asset->layerIterator();
    it >> motion >> pattern;
    if (pattern == "directional") {
        spawn.patternValue = BulletSpawnDefinition::Directional;
        it >> spawn.parameters[0];
    } else if (pattern == "radial") {
        spawn.patternValue = BulletSpawnDefinition::Radial;
        it >> spawn.parameters[0] >> spawn.parameters[1];
    }
    // Any other pattern word reads nothing and keeps a directional pattern
    // with zero parameters.
    StaticContainer<BulletSpawnDefinition>::_elements.push_back(spawn);
    return true;
}
