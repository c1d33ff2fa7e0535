// Reading of Biome nodes, the biome map queries, dungeon biomes and the
// stored form of a biome in the world save.
#include "assets_api/biomeDefinition.h"

#include "assets_api/definitionBounds.h"
#include "assets_api/staticContainer.h"
#include "assets_api/templateTilesDefinition.h"
#include "assets_api/treeReaders.h"
#include "image/image.h"
#include "stream/streamData.h"
#include "stream/streamReader.h"

#include <tuple>

int BiomeDefinition::zoneAt(float, float) const { return 0; }

AssetId BiomeDefinition::groundFor(int blockIndex) const
{
    // The index is cast to 16 bits before the lookup, so only indices 0 to 65535 name distinct
    // blocks; a block with no entry in grounds gets defaultGround.
    const auto found = grounds.find(AssetId(AssetCategory::Block, static_cast<std::uint16_t>(blockIndex)));
    return found != grounds.end() ? found->second : defaultGround;
}

// The values are read in a fixed order with no option keys: four area edges, the ground-object
// block, ground objects, ceiling objects, default ground, the grounds map, fixed objects, then ore
// veins. The packers, directory and sprite flag are not used, and the result is always true.
bool loadBiomeDefinition(
    amb::StringTree* asset, amb::TexturePacker&, amb::TexturePacker&, const std::string&, bool, int)
{
    auto& table = StaticContainer<BiomeDefinition>::_elements;
    BiomeDefinition biome;
    // A name missing from biomeNames gives kind 0.
    biome.kind = biomeKindFromName(asset->name());
    // The index is the slot the record takes when it is pushed below, so index and table position
    // agree.
    biome.index = static_cast<std::int32_t>(table.size());

    amb::StringTreeLayerIterator it = asset->layerIterator();
    it >> biome.areaRect.x1 >> biome.areaRect.y1 >> biome.areaRect.x2 >> biome.areaRect.y2;
    // Fractions of the world; a little past its edges is fine, far past them would overflow the
    // tile arithmetic once scaled.
    for (float* edge : {&biome.areaRect.x1, &biome.areaRect.y1, &biome.areaRect.x2, &biome.areaRect.y2})
        *edge = boundDefinitionValue(*edge, -1.f, 2.f, "the biome area edge");
    it >> biome.groundObjectBlock;
    it >> biome.groundObjects;
    it >> biome.ceilingObjects;
    it >> biome.defaultGround;
    it >> biome.grounds;
    it >> biome.fixedObjects;
    // Written density, ore, vein size; kept in file order.
    std::vector<std::tuple<float, AssetId, std::int32_t>> veins;
    it >> veins;
    // Each tuple is reordered into OreVein's field order: size, ore, density.
    for (const auto& [density, ore, size] : veins)
        biome.oreVeins.push_back({size, ore, density});

    table.push_back(biome);
    return true;
}

// Each record is multiplied once per call, so a second call scales again; with width 2816 an edge
// of 0.25 becomes 704. A dungeon biome already in the table is in tiles and would be multiplied
// too.
void scaleBiomeAreas(int width, int height)
{
    for (BiomeDefinition& biome : StaticContainer<BiomeDefinition>::_elements) {
        biome.areaRect.x1 *= static_cast<float>(width);
        biome.areaRect.x2 *= static_cast<float>(width);
        biome.areaRect.y1 *= static_cast<float>(height);
        biome.areaRect.y2 *= static_cast<float>(height);
    }
}

int biomeIndexAt(float x, float y)
{
    const auto& table = StaticContainer<BiomeDefinition>::_elements;
    if (table.empty())
        return -1;
    // Truncation toward zero: pixel -8 lies in column 0.
    const float column = static_cast<float>(static_cast<int>(x / 16.0f));
    const float row = static_cast<float>(static_cast<int>(y / 16.0f));
    // First pass: only kind-8 biomes count, and only when the tile lies inside one of their rooms;
    // the area alone is not enough.
    for (std::size_t i = 0; i < table.size(); ++i) {
        const BiomeDefinition& biome = table[i];
        if (biome.kind != 8 || !biome.areaRect.intersect(column, row))
            continue;
        for (const BiomeRoom& room : biome.rooms)
            if (room.room.intersect(column, row))
                return static_cast<int>(i);
    }
    // Second pass: the lowest index whose area holds the tile wins, whatever its kind, so a tile
    // in a dungeon's area but outside its rooms can still land on that dungeon or on an earlier
    // biome.
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].areaRect.intersect(column, row))
            return static_cast<int>(i);
    return -1;
}

void createDonjonBiome(const std::vector<amb::Rect>& rects, float anchorX, float anchorY,
    const std::vector<const amb::Image*>& spawnPictures, int x, int y)
{
    auto& table = StaticContainer<BiomeDefinition>::_elements;
    BiomeDefinition biome;
    biome.index = static_cast<std::int32_t>(table.size());
    biome.kind = 8;
    // The shift moves the layout's anchor onto (x, y): anchor (10, 5) placed at (100, 40) gives dx
    // 90 and dy 35, and a room (12, 6, 20, 14) becomes (102, 41, 110, 49).
    const float dx = static_cast<float>(x) - anchorX;
    const float dy = static_cast<float>(y) - anchorY;
    const auto moved = [dx, dy](amb::Rect r) { return amb::Rect(r.x1 + dx, r.y1 + dy, r.x2 + dx, r.y2 + dy); };
    // With no rects the area keeps its default rectangle and there are no rooms; each room gets
    // value 0.
    if (!rects.empty())
        biome.areaRect = moved(rects[0]);
    for (std::size_t k = 1; k < rects.size(); ++k)
        biome.rooms.push_back({moved(rects[k]), 0});

    // Definitions without a spawn table give dungeons without monsters.
    const TemplateSpawnsDefinition* spawns = StaticContainer<TemplateSpawnsDefinition>::find(0);
    static const TemplateSpawnsDefinition none;
    const TemplateSpawnsDefinition& spawnTable = spawns ? *spawns : none;
    // Picture k belongs to room rects[k + 1]; the loop ends at the shorter of the two lists, and
    // writing k + 1 < size keeps an empty rects from running it.
    for (std::size_t k = 0; k + 1 < rects.size() && k < spawnPictures.size(); ++k) {
        const amb::Image* picture = spawnPictures[k];
        if (picture == nullptr)
            continue;
        const amb::Rect& room = rects[k + 1];
        for (int py = 0; py < picture->height(); ++py) {
            for (int px = 0; px < picture->width(); ++px) {
                // Alpha plays no part in the key.
                const auto found = spawnTable.spawns.find(
                    colorKey(picture->getpixelR(px, py), picture->getpixelG(px, py), picture->getpixelB(px, py)));
                if (found == spawnTable.spawns.end())
                    continue;
                BiomeSpawn spawn;
                // Each matching pixel makes one spawn, offset from the room's unshifted corner and
                // then shifted: pixel (3, 2) in a room with x1 12 and dx 90 gives x 105.
                spawn.x = static_cast<float>(px) + room.x1 + dx;
                spawn.y = static_cast<float>(py) + room.y1 + dy;
                spawn.value1 = found->second.value1;
                spawn.value2 = found->second.value2;
                spawn.monsters = found->second.monsters;
                biome.spawns.push_back(spawn);
            }
        }
    }
    table.push_back(biome);
}

// Global (not anonymous) so that the engine's list readers find them.
static amb::StreamData& operator<<(amb::StreamData& out, const SpawnMonster& monster)
{
    return out << monster.monster << monster.number;
}

static amb::StreamReader& operator>>(amb::StreamReader& in, SpawnMonster& monster)
{
    return in >> monster.monster >> monster.number;
}

static amb::StreamData& operator<<(amb::StreamData& out, const BiomeRoom& room)
{
    return out << room.room << room.value;
}

static amb::StreamReader& operator>>(amb::StreamReader& in, BiomeRoom& room) { return in >> room.room >> room.value; }

amb::StreamData& operator<<(amb::StreamData& out, const BiomeSpawn& spawn)
{
    // The spawn fields come first, then the monster count as u32, then each monster as its id and
    // number.
    out << spawn.x << spawn.y << spawn.value1 << spawn.value2;
    out << static_cast<std::uint32_t>(spawn.monsters.size());
    for (const SpawnMonster& monster : spawn.monsters)
        out << monster;
    return out;
}

amb::StreamReader& operator>>(amb::StreamReader& in, BiomeSpawn& spawn)
{
    in >> spawn.x >> spawn.y >> spawn.value1 >> spawn.value2;
    spawn.monsters.clear();
    in >> spawn.monsters;
    return in;
}

// The save layout is index, area, room count as u32 and the rooms, kind widened to i32, spawns,
// ground objects, ground-object block, ceiling objects, grounds and default ground; the reader
// below follows the same order.
amb::StreamData& operator<<(amb::StreamData& out, const BiomeDefinition& biome)
{
    out << biome.index << biome.areaRect;
    out << static_cast<std::uint32_t>(biome.rooms.size());
    for (const BiomeRoom& room : biome.rooms)
        out << room;
    out << static_cast<std::int32_t>(biome.kind);
    out << biome.spawns;
    out << biome.groundObjects << biome.groundObjectBlock;
    out << biome.ceilingObjects;
    out << biome.grounds << biome.defaultGround;
    return out;
}

amb::StreamReader& operator>>(amb::StreamReader& in, BiomeDefinition& biome)
{
    biome.rooms.clear();
    biome.spawns.clear();
    biome.groundObjects.clear();
    biome.ceilingObjects.clear();
    biome.grounds.clear();
    std::int32_t kind = biome.kind;
    in >> biome.index >> biome.areaRect;
    in >> biome.rooms;
    in >> kind;
    // The value is narrowed to the 16-bit BiomeKind, so a stored 65544 comes back as 8.
    biome.kind = static_cast<BiomeKind>(kind);
    in >> biome.spawns;
    in >> biome.groundObjects >> biome.groundObjectBlock;
    in >> biome.ceilingObjects;
    in >> biome.grounds >> biome.defaultGround;
    return in;
}
