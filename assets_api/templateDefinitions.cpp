// Reading of the three colour tables of the dungeon room pictures.
#include "assets_api/staticContainer.h"
#include "assets_api/templateObjectsDefinition.h"
#include "assets_api/templateSpawnsDefinition.h"
#include "assets_api/templateTilesDefinition.h"
#include "assets_api/treeReaders.h"

namespace {

// Only the red, green and blue of the read colour go into the key.
std::uint32_t readColorKey(amb::StringTreeLayerIterator& it)
{
    amb::Color c;
    it >> c;
    return colorKey(c.r, c.g, c.b);
}

} // namespace

// Each entry is a colour followed by an AssetId. If a colour repeats, the id read last is the one
// kept.
void readColorTable(amb::StringTree* asset, std::map<std::uint32_t, AssetId>& table)
{
    amb::StringTreeLayerIterator it = asset->layerIterator();
    while (it) {
        const std::uint32_t key = readColorKey(it);
        AssetId id;
        it >> id;
        table[key] = id;
    }
}

bool loadTemplateTilesDefinition(
    amb::StringTree* asset, amb::TexturePacker&, amb::TexturePacker&, const std::string&, bool, int)
{
    TemplateTilesDefinition tiles;
    tiles.name = asset->name();
    // Tile and object tables share this reader and differ only in the record they fill.
    readColorTable(asset, tiles.tiles);
    StaticContainer<TemplateTilesDefinition>::_elements.push_back(tiles);
    return true;
}

bool loadTemplateObjectsDefinition(
    amb::StringTree* asset, amb::TexturePacker&, amb::TexturePacker&, const std::string&, bool, int)
{
    TemplateObjectsDefinition objects;
    objects.name = asset->name();
    readColorTable(asset, objects.objects);
    StaticContainer<TemplateObjectsDefinition>::_elements.push_back(objects);
    return true;
}

bool loadTemplateSpawnsDefinition(
    amb::StringTree* asset, amb::TexturePacker&, amb::TexturePacker&, const std::string&, bool, int)
{
    TemplateSpawnsDefinition spawns;
    spawns.name = asset->name();
    amb::StringTreeLayerIterator it = asset->layerIterator();
    while (it) {
        const std::uint32_t key = readColorKey(it);
        // operator[] creates the entry on first use. For a repeated colour, value1 and value2 are
        // overwritten and the clear below drops the earlier monsters.
        SpawnEntry& entry = spawns.spawns[key];
        it >> entry.value1 >> entry.value2;
        entry.monsters.clear();
        // The monsters sit in a nested block as pairs of a monster and a number, read in order.
        amb::StringTreeLayerIterator list = amb::detail::enterBlock(it);
        while (list) {
            SpawnMonster monster;
            list >> monster.monster >> monster.number;
            entry.monsters.push_back(monster);
        }
        // This steps the outer iterator past the block that list has just read, so the next colour
        // is what comes next.
        it.forward();
    }
    StaticContainer<TemplateSpawnsDefinition>::_elements.push_back(spawns);
    return true;
}
