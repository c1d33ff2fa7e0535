// Writing and reading of "userdata/world.bin". Reading runs in two passes: every block is parsed
// and checked against the world it is meant for, then, only when the whole file holds, applied.
#include "game/worldSaveFile.h"

#include "assets_api/assetRegistry.h"
#include "assets_api/biomeDefinition.h"
#include "assets_api/biomeKind.h"
#include "assets_api/decorationDefinition.h"
#include "assets_api/staticContainer.h"
#include "assets_api/storedReader.h"
#include "assets_api/tossingDefinition.h"
#include "game/assetDictionary.h"
#include "common/objectType.h"
#include "game/saveBlocks.h"
#include "game/saveFolder.h"
#include "game/saveSet.h"
#include "game/saveWorker.h"
#include "common/time.h"
#include "game/worldSaveChecks.h"
#include "living/chest.h"
#include "living/decoration.h"
#include "living/door.h"
#include "living/trap.h"
#include "living/tree.h"
#include "scene/instanceContext.h"
#include "scene/instanceCreate.h"
#include "stream/streamData.h"
#include "terra/chunk.h"
#include "terra/regionGrid.h"
#include "terra/slopeShape.h"
#include "terra/world.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

constexpr std::uint32_t chunkBytes = terra::Chunk::tileCount * sizeof(terra::Tile);
constexpr float chunkPixels = terra::Chunk::size * terra::World::tileSize;
// Flags, x, y, definition, frame, two flips.
constexpr std::uint64_t decorationBytes = 19;
constexpr std::uint64_t treeBytes = 12;
// Index, area, then the u32 counts and ids of an empty record.
constexpr std::uint64_t biomeBytes = 52;
constexpr std::uint8_t chestFlag = 1, doorFlag = 2;
// The records a load drops, as the standard output counts them.
constexpr DroppedEntries::Noun biomeEntries{"biome entry", "biome entries"};
constexpr DroppedEntries::Noun decorations{"decoration", "decorations"};
constexpr DroppedEntries::Noun chestItems{"chest item", "chest items"};

struct DecorationRecord {
    std::uint8_t flags = 0;
    float x = 0, y = 0, frame = 0;
    unsigned definition = 0;
    bool flipX = false, flipY = false;
    std::unique_ptr<Inventory> contents;
    // The contents held items as saved, before those of missing definitions went.
    bool heldItems = false;
};

struct TreeRecord {
    float x = 0, y = 0;
    std::int32_t length = 0;
};

// What a file holds, checked; a block that never came stays unset.
struct ParsedWorld {
    bool hasTime = false;
    float dayFraction = 0;
    std::uint32_t dayCount = 0;
    bool hasBiomes = false;
    std::vector<BiomeDefinition> biomes;
    std::int64_t tilesAt = -1;
    std::unique_ptr<amb::StreamData> ores;
    bool hasDecorations = false;
    std::vector<DecorationRecord> decorations;
    bool hasTrees = false;
    std::vector<TreeRecord> trees;
};

// The payload left in a block, as a stream of its own: the engine's readers then cannot run
// into the next block.
amb::StreamData payloadOf(amb::StreamData& data, StoredReader& in)
{
    amb::StreamData sub;
    sub.write(data.data() + data.tell(), 1, static_cast<std::uint32_t>(in.remaining()));
    sub.rewind();
    return sub;
}

template <class T> bool readRaw(StoredReader& in, T& v)
{
    in.stream() >> v;
    return in.stream().good();
}

bool finite(float v) { return std::isfinite(v); }

// The name an item was saved under, for what a dropped chest takes with it.
std::string savedItemName(const ItemSlot& s, const AssetDictionary& dictionary)
{
    if (s.id().category == AssetCategory::Tossing) {
        const TossingDefinition* t = StaticContainer<TossingDefinition>::find(s.index());
        return t ? t->name : std::string();
    }
    if (s.id().category == AssetCategory::Spell)
        return "a spell item";
    return dictionary.savedItemName(s.id().category, s.index());
}

// Ore records whose saved ore this run does not have: remapOres empties them.
void countDroppedOres(const terra::RegionGrid& grid, const AssetDictionary& dictionary, DroppedEntries& dropped)
{
    const std::vector<int>& ores = dictionary.ores();
    for (int ry = 0; ry < grid.regionsHigh(); ++ry)
        for (int rx = 0; rx < grid.regionsWide(); ++rx)
            if (const terra::RegionGrid::Region* r = grid.regionAt(rx, ry))
                for (const terra::OreTile& o : r->ores) {
                    const auto saved = static_cast<std::size_t>(o.oreIndex);
                    if (o.oreIndex >= 0 && (saved >= ores.size() || ores[saved] < 0))
                        dropped.add(dictionary.savedName(AssetDictionary::Ores, saved));
                }
}

// Chunks in the order written, then every id through the blocks table: one past it, or one whose
// block is gone, is air.
void applyTiles(amb::StreamData& data, std::int64_t at, terra::World& world, const std::vector<int>& blocks)
{
    data.seek(static_cast<std::uint32_t>(at), amb::StreamData::Begin);
    const auto translate = [&blocks](std::uint16_t id) {
        return static_cast<std::uint16_t>(id < blocks.size() && blocks[id] >= 0 ? blocks[id] : 0);
    };
    for (std::uint32_t cx = 0; cx < world.chunksX(); ++cx)
        for (std::uint32_t cy = 0; cy < world.chunksY(); ++cy) {
            terra::Chunk* c = world.chunkAt(static_cast<int>(cx), static_cast<int>(cy));
            if (!c) {
                data.seek(chunkBytes, amb::StreamData::Current);
                continue;
            }
            c->read(data);
            for (terra::Tile& t : c->tiles) {
                t.backId = translate(t.backId);
                t.frontId = translate(t.frontId);
            }
        }
}

void applyDecoration(const DecorationRecord& r)
{
    Decoration* made = nullptr;
    if (r.flags & chestFlag) {
        Chest* chest = amb::instanceCreate<Chest>(r.x, r.y, r.definition);
        // The contents were translated when read.
        if (r.contents && r.heldItems) {
            chest->setInventory(*r.contents);
            chest->lockTiles();
        }
        made = chest;
    } else if (r.flags & doorFlag) {
        // The door's constructor marks its footprint passable; the saved tiles hold it as it was
        // saved (closed, so solid), and they are kept.
        const DecorationDefinition& d = StaticContainer<DecorationDefinition>::at(r.definition);
        const int column = static_cast<int>(r.x / terra::World::tileSize);
        const int row = static_cast<int>(r.y / terra::World::tileSize);
        terra::World& world = *terra::World::instance;
        std::vector<std::uint16_t> saved;
        for (int j = 0; j < d.height; ++j)
            for (int i = 0; i < d.width; ++i)
                saved.push_back(world.tileAt(column + i, row + j).frontId);
        made = amb::instanceCreate<Door>(r.x, r.y, r.definition);
        std::size_t k = 0;
        for (int j = 0; j < d.height; ++j)
            for (int i = 0; i < d.width; ++i)
                world.tileAt(column + i, row + j).frontId = saved[k++];
    } else if (StaticContainer<DecorationDefinition>::at(r.definition).trap) {
        made = amb::instanceCreate<Trap>(r.x, r.y, r.definition, r.flipX, r.flipY);
    } else {
        made = amb::instanceCreate<Decoration>(r.x, r.y, r.definition, r.flipX, r.flipY);
    }
    made->setFrame(r.frame);
}

void applyParsed(amb::StreamData& data, ParsedWorld& parsed, terra::World& world, terra::RegionGrid& regions,
    GameTime& time, const AssetDictionary& dictionary)
{
    if (parsed.hasTime) {
        time.setDayFraction(parsed.dayFraction);
        time.setDayCount(static_cast<std::int32_t>(parsed.dayCount));
    }
    // The saved world's biomes, dungeons included, replace those of the definition files.
    if (parsed.hasBiomes)
        StaticContainer<BiomeDefinition>::_elements = std::move(parsed.biomes);
    if (parsed.tilesAt >= 0)
        applyTiles(data, parsed.tilesAt, world, dictionary.blocks());
    if (parsed.ores) {
        regions.read(*parsed.ores);
        regions.remapOres(dictionary.ores());
    }
    for (const DecorationRecord& r : parsed.decorations)
        applyDecoration(r);
    for (const TreeRecord& t : parsed.trees)
        amb::instanceCreate<TreePlain>(t.x, t.y, t.length, t.length, 0);
}

} // namespace

WorldSaveFile::WorldSaveFile(AssetDictionary* dictionary, terra::World* world, terra::RegionGrid* regions,
    amb::InstanceContext* context, GameTime* time)
    : m_dictionary(dictionary), m_world(world), m_regions(regions), m_context(context), m_time(time)
{
}

void WorldSaveFile::writeHead(amb::StreamData& out) const
{
    {
        SaveBlockWriter block(out, saveTag("TIME"));
        out << m_time->dayFraction() << static_cast<std::uint32_t>(m_time->dayCount());
    }
    {
        SaveBlockWriter block(out, saveTag("BIOM"));
        const auto& biomes = StaticContainer<BiomeDefinition>::_elements;
        out << static_cast<std::int32_t>(biomes.size());
        for (const BiomeDefinition& b : biomes)
            out << b;
    }
    // Saved doors are closed, and so are those of the running game. A door already closed is
    // left alone: closing it again would clear the column beside it.
    for (amb::ObjectBase* o : m_context->instances(ObjectType::Decoration))
        if (auto* door = dynamic_cast<Door*>(o); door && door->isOpen())
            door->use(2);
    // The tiles follow: the block's size counts itself and them.
    out << saveTag("BLOC") << static_cast<std::int32_t>(4 + tileBytes());
}

std::uint64_t WorldSaveFile::tileBytes() const
{
    return std::uint64_t{m_world->chunksX()} * m_world->chunksY() * chunkBytes;
}

void WorldSaveFile::writeTail(amb::StreamData& out) const
{
    const std::vector<amb::ObjectBase*>& decorations = m_context->instances(ObjectType::Decoration);
    {
        SaveBlockWriter block(out, saveTag("ORES"));
        m_regions->write(out);
    }
    {
        SaveBlockWriter block(out, saveTag("DECO"));
        std::vector<const Decoration*> saved;
        for (const amb::ObjectBase* o : decorations)
            if (const auto* d = dynamic_cast<const Decoration*>(o))
                saved.push_back(d);
        std::printf("Save %d objects\n", static_cast<int>(saved.size()));
        out << static_cast<std::uint32_t>(saved.size());
        const Inventory none(Chest::slots);
        for (const Decoration* d : saved) {
            const std::uint8_t flags = (d->isChest() ? chestFlag : 0) | (d->isDoor() ? doorFlag : 0);
            out << flags << d->position.x << d->position.y << static_cast<std::int32_t>(d->definition()) << d->frame()
                << static_cast<std::uint8_t>(d->flippedX()) << static_cast<std::uint8_t>(d->flippedY());
            if (flags & chestFlag) {
                const auto* chest = dynamic_cast<const Chest*>(d);
                out << (chest ? chest->inventory() : none);
            }
        }
    }
    {
        SaveBlockWriter block(out, saveTag("TREE"));
        const std::vector<amb::ObjectBase*>& trees = m_context->instances(ObjectType::TreePlain);
        std::vector<const TreePlain*> saved;
        for (const amb::ObjectBase* o : trees)
            if (const auto* t = dynamic_cast<const TreePlain*>(o))
                saved.push_back(t);
        out << static_cast<std::uint32_t>(saved.size());
        for (const TreePlain* t : saved)
            out << t->position.x << t->position.y << static_cast<std::int32_t>(t->trunkLength());
    }
}

void WorldSaveFile::write(amb::StreamData& out) const
{
    writeHead(out);
    const terra::Chunk blank(0, 0);
    for (std::uint32_t cx = 0; cx < m_world->chunksX(); ++cx)
        for (std::uint32_t cy = 0; cy < m_world->chunksY(); ++cy) {
            const terra::Chunk* c = m_world->chunkAt(static_cast<int>(cx), static_cast<int>(cy));
            (c ? *c : blank).write(out);
        }
    writeTail(out);
}

void WorldSaveFile::take(SaveContent& content) const
{
    amb::StreamData head;
    writeHead(head);
    content.add(std::move(head));
    // Nothing of the tiles is copied in this frame: the writer reads each chunk as it is now, and a
    // chunk the game writes first is copied aside then.
    content.add(m_world->snapshot());
    amb::StreamData tail;
    writeTail(tail);
    content.add(std::move(tail));
}

bool WorldSaveFile::save(const std::string& path) const
{
    amb::StreamData out;
    write(out);
    return saveFileWhole(out, path);
}

std::uint64_t WorldSaveFile::maxFileBytes() const
{
    return maxFileBytesFor(std::uint64_t{m_world->chunksX()} * m_world->chunksY());
}

std::uint64_t WorldSaveFile::maxFileBytesFor(std::uint64_t chunks)
{
    // The tiles, and room for the rest many times over what a full world gives.
    const std::uint64_t tiles = chunks * chunkBytes;
    return tiles + tiles / 2 + (16u << 20);
}

bool WorldSaveFile::load(const std::string& path)
{
    amb::StreamData data;
    m_warnings.clear();
    m_dropped = DroppedEntries();
    if (!loadSaveFile(path, maxFileBytes(), data, m_error)) {
        std::printf("error: %s\n", m_error.c_str());
        return false;
    }
    return read(data, path);
}

bool WorldSaveFile::read(amb::StreamData& data, const std::string& fileName)
{
    m_error.clear();
    m_warnings.clear();
    m_dropped = DroppedEntries();
    ParsedWorld parsed;
    // Where the block being read starts, for the warnings.
    std::uint32_t blockStart = 0;
    const auto line = [&](const char* tag, const std::string& text) {
        return "warning: " + fileName + ": block \"" + tag + "\" at byte " + std::to_string(blockStart) + ": " + text;
    };
    const auto warn = [&](const char* tag, const std::string& text) {
        m_warnings.push_back(line(tag, text));
        std::printf("%s\n", m_warnings.back().c_str());
    };
    // What a block dropped for missing definitions: a line per kind, told after the file's one
    // warning that counts it all, once the whole file holds.
    std::vector<std::string> told;
    const auto tell = [&](const char* tag, const DroppedKind& kind) {
        if (!kind.empty())
            told.push_back(line(tag, kind.line()));
    };
    const float worldWidth = static_cast<float>(m_world->chunksX()) * chunkPixels;
    const float worldHeight = static_cast<float>(m_world->chunksY()) * chunkPixels;
    const auto inWorld = [&](float x, float y) {
        return finite(x) && finite(y) && x >= 0 && y >= 0 && x < worldWidth && y < worldHeight;
    };
    std::set<AssetId> known;
    for (const auto& [name, id] : assetRegistry())
        known.insert(id);

    std::map<std::uint32_t, SaveBlockReader> readers;
    readers[saveTag("TIME")] = [&](StoredReader& in) {
        blockStart = data.tell() - 8;
        if (!in.need(8, "the clock"))
            return false;
        readRaw(in, parsed.dayFraction) && readRaw(in, parsed.dayCount);
        if (!finite(parsed.dayFraction))
            return in.fail("the day fraction is not a number");
        if (parsed.dayFraction < 0 || parsed.dayFraction > 1) {
            warn("TIME", "the day fraction " + std::to_string(parsed.dayFraction) + " was clamped to [0, 1]");
            parsed.dayFraction = std::clamp(parsed.dayFraction, 0.f, 1.f);
        }
        if (parsed.dayCount > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) {
            warn("TIME", "the day count " + std::to_string(parsed.dayCount) + " was clamped");
            parsed.dayCount = static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max());
        }
        parsed.hasTime = true;
        return true;
    };
    readers[saveTag("BIOM")] = [&](StoredReader& in) {
        blockStart = data.tell() - 8;
        std::uint32_t n = 0;
        if (!in.readCount(n, biomeBytes, "the biome table"))
            return false;
        amb::StreamData sub = payloadOf(data, in);
        // Records are appended as they are read: a count is only as good as the data behind it.
        std::vector<BiomeDefinition> biomes;
        std::string why;
        DroppedKind dropped(biomeEntries);
        for (std::uint32_t i = 0; i < n; ++i) {
            BiomeDefinition& b = biomes.emplace_back();
            sub >> b;
            if (sub.failed())
                return in.fail("the biome table is cut short");
            // Saved ids are the saving run's indices, as the tiles' are.
            if (!translateBiome(
                    b, i, *m_dictionary, known, m_world->columns(), m_world->rows(), why, dropped, m_dropped))
                return in.fail("biome " + std::to_string(i) + ": " + why);
        }
        tell("BIOM", dropped);
        parsed.biomes = std::move(biomes);
        parsed.hasBiomes = true;
        return true;
    };
    readers[saveTag("BLOC")] = [&](StoredReader& in) {
        blockStart = data.tell() - 8;
        const std::uint64_t expected = std::uint64_t{m_world->chunksX()} * m_world->chunksY() * chunkBytes;
        if (in.remaining() != expected)
            return in.fail("the tiles fill " + std::to_string(in.remaining()) + " bytes where a world of " +
                std::to_string(m_world->chunksX()) + " by " + std::to_string(m_world->chunksY()) + " chunks has " +
                std::to_string(expected) + ": a world of another size or a damaged file");
        // The renderer and the collision masks index their tables by shape.
        const auto* bytes = reinterpret_cast<const unsigned char*>(data.data() + data.tell());
        for (std::uint64_t i = 0; i < expected; i += sizeof(terra::Tile))
            if (bytes[i + 4] >= terra::slopeShapeCount || bytes[i + 5] >= terra::slopeShapeCount)
                return in.fail("the tile at byte " + std::to_string(i) + " of the tiles has an unknown shape");
        std::string why;
        DroppedKind dropped(DroppedEntries::tiles);
        if (!checkTileIds(bytes, expected, *m_dictionary, why, dropped, m_dropped))
            return in.fail(why);
        tell("BLOC", dropped);
        parsed.tilesAt = data.tell();
        return true;
    };
    readers[saveTag("ORES")] = [&](StoredReader& in) {
        blockStart = data.tell() - 8;
        auto sub = std::make_unique<amb::StreamData>(payloadOf(data, in));
        std::string why;
        if (!checkOverlayGrid(*sub,
                static_cast<std::size_t>(m_regions->regionsWide()) * static_cast<std::size_t>(m_regions->regionsHigh()),
                why))
            return in.fail(why);
        terra::RegionGrid check(0, 0);
        check.resize(m_regions->regionsWide(), m_regions->regionsHigh());
        // A false answer with the data intact means grounds whose definition is gone were dropped.
        std::size_t grounds = 0;
        if (!check.read(*sub, &grounds) && sub->failed())
            return in.fail("the overlay grid is cut short");
        const std::size_t before = m_dropped.total();
        // Grounds are saved by index alone: no name of theirs is known.
        m_dropped.add(DroppedEntries::unknownIndex, grounds);
        countDroppedOres(check, *m_dictionary, m_dropped);
        if (m_dropped.total() > before)
            told.push_back(line("ORES",
                std::to_string(grounds) + " grounds and " + std::to_string(m_dropped.total() - before - grounds) +
                    " ores whose definition is gone were dropped"));
        sub->rewind();
        sub->clearFailure();
        parsed.ores = std::move(sub);
        return true;
    };
    readers[saveTag("DECO")] = [&](StoredReader& in) {
        blockStart = data.tell() - 8;
        std::uint32_t n = 0;
        if (!in.readCount(n, decorationBytes, "the decorations"))
            return false;
        const std::vector<int>& objects = m_dictionary->objects();
        const std::size_t definitions = StaticContainer<DecorationDefinition>::_elements.size();
        std::vector<DecorationRecord> records;
        DroppedKind dropped(decorations), items(chestItems);
        // What kept chests held of definitions that are gone.
        DroppedEntries contents;
        for (std::uint32_t i = 0; i < n; ++i) {
            DecorationRecord r;
            std::int32_t definition = 0;
            std::uint8_t flipX = 0, flipY = 0;
            if (!in.need(decorationBytes, "a decoration"))
                return false;
            readRaw(in, r.flags) && readRaw(in, r.x) && readRaw(in, r.y) && readRaw(in, definition) &&
                readRaw(in, r.frame) && readRaw(in, flipX) && readRaw(in, flipY);
            if (r.flags & chestFlag) {
                r.contents = std::make_unique<Inventory>(Chest::slots);
                if (!readInventory(in, *r.contents))
                    return in.fail("the contents of chest " + std::to_string(i) + " are unreadable");
                r.heldItems = !r.contents->isEmpty();
            }
            if (!inWorld(r.x, r.y) || !finite(r.frame))
                return in.fail("decoration " + std::to_string(i) + " lies outside the world (" + std::to_string(r.x) +
                    ", " + std::to_string(r.y) + ", frame " + std::to_string(r.frame) + ")");
            // A definition this run does not have is dropped, its contents read all the same.
            const int current = definition >= 0 && static_cast<std::size_t>(definition) < objects.size()
                ? objects[static_cast<std::size_t>(definition)]
                : -1;
            if (current < 0 || static_cast<std::size_t>(current) >= definitions) {
                const std::string name = definition >= 0
                    ? m_dictionary->savedName(AssetDictionary::Objects, static_cast<std::size_t>(definition))
                    : std::string();
                m_dropped.add(name);
                dropped.add(name.empty() ? DroppedKind::IndexNotNamed : DroppedKind::DefinitionGone, name);
                // What a chest held goes with it.
                for (unsigned k = 0; r.contents && k < r.contents->size(); ++k)
                    if (const ItemSlot& item = r.contents->slot(static_cast<int>(k)); !item.isEmpty()) {
                        const std::string itemName = savedItemName(item, *m_dictionary);
                        m_dropped.add(itemName);
                        items.add(DroppedKind::ChestGone, itemName);
                    }
                continue;
            }
            // Contents name items by their saved indices, as the player's inventories do.
            if (r.contents)
                r.contents->remap(*m_dictionary, &contents);
            r.definition = static_cast<unsigned>(current);
            r.flipX = flipX != 0;
            r.flipY = flipY != 0;
            records.push_back(std::move(r));
        }
        m_dropped.add(contents);
        // An item without a saved name: past its table, or a thrown weapon (saved by index alone).
        for (const auto& [name, count] : contents.counts())
            items.add(name == DroppedEntries::unknownIndex ? DroppedKind::IndexNotNamed : DroppedKind::DefinitionGone,
                name, count);
        tell("DECO", dropped);
        tell("DECO", items);
        parsed.decorations = std::move(records);
        parsed.hasDecorations = true;
        return true;
    };
    readers[saveTag("TREE")] = [&](StoredReader& in) {
        std::uint32_t n = 0;
        if (!in.readCount(n, treeBytes, "the trees"))
            return false;
        std::vector<TreeRecord> trees(n);
        for (std::uint32_t i = 0; i < n; ++i) {
            TreeRecord& t = trees[i];
            readRaw(in, t.x) && readRaw(in, t.y) && readRaw(in, t.length);
            if (!inWorld(t.x, t.y) || t.length < 0 || t.length > TreePlain::maxTrunkLength)
                return in.fail("tree " + std::to_string(i) + " lies outside the world or has the length " +
                    std::to_string(t.length));
        }
        parsed.trees = std::move(trees);
        parsed.hasTrees = true;
        return true;
    };

    data.rewind();
    if (!readSaveBlocks(data, readers, fileName)) {
        m_error = fileName + " is damaged";
        m_dropped = DroppedEntries();
        return false;
    }
    // Other blocks may be missing, but a file without tiles is a damaged one, not an empty world.
    if (parsed.tilesAt < 0) {
        m_error = fileName + " holds no tiles";
        m_dropped = DroppedEntries();
        std::printf("error: %s: the file holds no \"BLOC\" block of tiles\n", fileName.c_str());
        return false;
    }
    if (!m_dropped.empty()) {
        const std::string line =
            "warning: " + fileName + ": " + m_dropped.summary() + ": their definitions are missing";
        std::printf("%s\n", line.c_str());
        m_warnings.insert(m_warnings.begin(), line);
    }
    for (const std::string& t : told)
        std::printf("%s\n", t.c_str());
    applyParsed(data, parsed, *m_world, *m_regions, *m_time, *m_dictionary);
    return true;
}

bool saveWorldSet(const WorldSaveFile& world, const AssetDictionary& dictionary, const std::string& worldPath,
    const std::string& dictionaryPath)
{
    // The set is taken in memory and written on a thread of its own, as Ctrl+S does it.
    std::vector<SaveSetFile> files(2);
    files[0].path = worldPath;
    world.take(files[0].content);
    amb::StreamData dico;
    dictionary.write(dico);
    files[1] = {dictionaryPath, SaveContent(std::move(dico))};
    SaveWorker worker;
    worker.start(saveFolderOf(worldPath), std::move(files));
    worker.wait();
    return worker.poll().value_or(SaveResult()).saved;
}
