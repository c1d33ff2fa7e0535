// Checks of a world file's biome records, overlay grid and tiles.
#include "game/worldSaveChecks.h"

#include "assets_api/assetRegistry.h"
#include "assets_api/biomeDefinition.h"
#include "assets_api/biomeKind.h"
#include "assets_api/droppedEntries.h"
#include "game/assetDictionary.h"
#include "stream/streamData.h"
#include "terra/chunk.h"

#include <cmath>
#include <cstring>
#include <map>
#include <optional>

namespace {

// Kind 8 is accepted as a dungeon whether or not biomeNames lists it.
constexpr BiomeKind dungeonKind = 8;
// Ground records: x, y, u16 ground, sides. Ore records: i32 ore, x, y, hit points.
constexpr std::uint64_t groundRecordBytes = 5, oreRecordBytes = 10;

std::optional<AssetDictionary::Table> tableOf(AssetCategory c)
{
    // The first table whose category matches; categories with no table give nullopt.
    for (int t = 0; t < AssetDictionary::TableCount; ++t)
        if (AssetDictionary::category(static_cast<AssetDictionary::Table>(t)) == c)
            return static_cast<AssetDictionary::Table>(t);
    return std::nullopt;
}

// "ground 7": an id whose saved name is not known, by what it names.
std::string idText(const AssetId& id)
{
    // Only these four categories have a word; any other prints its category number and index.
    static const std::map<AssetCategory, const char*> words = {{AssetCategory::Decoration, "decoration"},
        {AssetCategory::Block, "block"}, {AssetCategory::Ground, "ground"}, {AssetCategory::Ore, "ore"}};
    const auto word = words.find(id.category);
    if (word == words.end())
        return "category " + std::to_string(static_cast<int>(id.category)) + " index " + std::to_string(id.index);
    return word->second + (" " + std::to_string(id.index));
}

// "hv_biome_plain (biome 2)": the kind a record is of, and its place in the table.
std::string biomeText(const BiomeDefinition& b, std::size_t record)
{
    // A dungeon prints as "a dungeon", other kinds by their biome name.
    return (b.kind == dungeonKind ? std::string("a dungeon") : biomeNameFromKind(b.kind)) + " (biome " +
        std::to_string(record) + ")";
}

// Categories with a dictionary table go through it; the others keep their index and must be known.
bool translated(AssetId& id, const AssetDictionary& dictionary, const std::set<AssetId>& known)
{
    // A void id stays void and counts as kept.
    if (id.isVoid())
        return true;
    if (const auto table = tableOf(id.category)) {
        // Resolving is checked before the table is indexed, and the id is rewritten in place to
        // this run's index.
        if (!dictionary.resolves(*table, id.index))
            return false;
        id.index = static_cast<std::uint16_t>(dictionary.table(*table)[id.index]);
        return true;
    }
    // Without a table the saved index is this run's index and must be in known.
    return known.count(id) != 0;
}

bool areaHolds(const amb::Rect& a, int columns, int rows)
{
    const float w = static_cast<float>(columns), h = static_cast<float>(rows);
    // Any infinite or NaN corner rejects the area.
    for (float v : {a.x1, a.y1, a.x2, a.y2})
        if (!std::isfinite(v))
            return false;
    // Definition areas reach a little past the edges; a world's own width either side is room enough.
    return a.x1 <= a.x2 && a.y1 <= a.y2 && a.x1 >= -w && a.x2 <= 2 * w && a.y1 >= -h && a.y2 <= 2 * h;
}

} // namespace

bool DroppedKind::empty() const
{
    for (const DroppedEntries& part : m_parts)
        if (!part.empty())
            return false;
    return true;
}

std::string DroppedKind::line() const
{
    // Indexed by Reason, then singular when a part's total is 1 and plural otherwise.
    static constexpr const char* reasons[reasonCount][2] = {
        {"its definition is gone", "their definitions are gone"},
        {"it went with its chest", "they went with their chests"},
        {"the dictionary names nothing under its index", "the dictionary names nothing under their indices"},
    };
    std::string text;
    // Non-empty parts in Reason order, joined by "; "; all empty gives an empty string.
    for (int r = 0; r < reasonCount; ++r)
        if (const DroppedEntries& part = m_parts[r]; !part.empty())
            text += (text.empty() ? "" : "; ") + part.summary() + ": " + reasons[r][part.total() == 1 ? 0 : 1];
    return text;
}

bool translateBiome(BiomeDefinition& b, std::size_t record, const AssetDictionary& dictionary,
    const std::set<AssetId>& known, int columns, int rows, std::string& why, DroppedKind& told, DroppedEntries& names)
{
    bool kindKnown = b.kind == dungeonKind;
    // Known when it is the dungeon kind or any kind biomeNames lists.
    for (const auto& [name, kind] : biomeNames())
        kindKnown = kindKnown || kind == b.kind;
    if (!kindKnown) {
        why = "the biome kind " + std::to_string(b.kind) + " is unknown";
        return false;
    }
    const amb::Rect a = b.area();
    if (!areaHolds(a, columns, rows)) {
        why = "the biome area (" + std::to_string(a.x1) + ", " + std::to_string(a.y1) + ") to (" +
            std::to_string(a.x2) + ", " + std::to_string(a.y2) + ") does not fit a world of " +
            std::to_string(columns) + " by " + std::to_string(rows) + " tiles";
        return false;
    }
    const auto keep = [&](AssetId& id) {
        // Kept because translated rewrites id before it can fail.
        const AssetId saved = id;
        if (translated(id, dictionary, known))
            return true;
        const auto table = tableOf(saved.category);
        const std::string name = table ? dictionary.savedName(*table, saved.index) : std::string();
        names.add(name);
        // What is saved by index alone is gone from this run's definitions; the rest by its name.
        told.add(table && name.empty() ? DroppedKind::IndexNotNamed : DroppedKind::DefinitionGone,
            (name.empty() ? idText(saved) : name) + " in " + biomeText(b, record));
        // A dropped id becomes void, so a single id such as the default ground is cleared, not
        // removed.
        id = AssetId();
        return false;
    };
    // Survivors keep their saved order.
    const auto filter = [&](std::vector<AssetId>& ids) {
        std::vector<AssetId> kept;
        for (AssetId id : ids)
            if (keep(id))
                kept.push_back(id);
        ids = std::move(kept);
    };
    filter(b.groundObjects);
    filter(b.ceilingObjects);
    keep(b.groundObjectBlock);
    keep(b.defaultGround);
    std::map<AssetId, AssetId> grounds;
    for (const auto& [savedBlock, savedGround] : b.grounds)
        if (AssetId block = savedBlock, ground = savedGround; keep(block) && keep(ground))
            grounds[block] = ground;
    b.grounds = std::move(grounds);
    // True even when entries were dropped; only kind and area reject the record.
    return true;
}

bool checkOverlayGrid(const amb::StreamData& payload, std::size_t regions, std::string& why)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(payload.data());
    const std::uint64_t size = payload.size();
    std::uint64_t at = 0;
    for (std::size_t r = 0; r < regions; ++r)
        for (const std::uint64_t record : {groundRecordBytes, oreRecordBytes}) {
            std::int32_t count = 0;
            // at never passes size, so size - at cannot wrap.
            if (size - at < sizeof count) {
                why = "the overlay grid ends at byte " + std::to_string(at) + ", in region " + std::to_string(r) +
                    " of " + std::to_string(regions);
                return false;
            }
            std::memcpy(&count, bytes + at, sizeof count);
            const std::uint64_t countAt = at;
            at += sizeof count;
            // Compared by division so count times record cannot overflow: 30 bytes left allows at
            // most 3 ore records of 10.
            if (count < 0 || static_cast<std::uint64_t>(count) > (size - at) / record) {
                why = "region " + std::to_string(r) + " of the overlay grid has the count " + std::to_string(count) +
                    " at byte " + std::to_string(countAt) + " of the block";
                return false;
            }
            at += static_cast<std::uint64_t>(count) * record;
        }
    // Bytes left after the last region reject the grid as well.
    if (at != size) {
        why = "the overlay grid's " + std::to_string(regions) + " regions end at byte " + std::to_string(at) +
            " of its " + std::to_string(size);
        return false;
    }
    return true;
}

bool checkTileIds(const unsigned char* tiles, std::uint64_t bytes, const AssetDictionary& dictionary, std::string& why,
    DroppedKind& told, DroppedEntries& names)
{
    // Saved block index to this run's index; a negative entry means no block of this run.
    const std::vector<int>& blocks = dictionary.blocks();
    // Tiles per possible id, counted in a single pass: millions of tiles are read at start-up. A
    // tile with one id on both sides counts once.
    std::vector<std::uint32_t> uses(std::size_t{1} << 16, 0);
    for (std::uint64_t i = 0; i < bytes; i += sizeof(terra::Tile)) {
        // Each tile starts with its back id and then its front id, both little-endian 16-bit.
        const auto back = static_cast<std::uint16_t>(tiles[i] | tiles[i + 1] << 8);
        const auto front = static_cast<std::uint16_t>(tiles[i + 2] | tiles[i + 3] << 8);
        ++uses[back];
        // A tile with one id on both sides counts once.
        uses[front] += front != back ? 1 : 0;
    }
    // Only ids past the table are scanned here; the first one used triggers a rescan that reports
    // the earliest tile naming any id past the table, which may not be this id.
    for (std::size_t id = blocks.size(); id < uses.size(); ++id) {
        if (!uses[id])
            continue;
        // The first tile naming an id past the dictionary, as the player is told of it.
        for (std::uint64_t i = 0; i < bytes; i += sizeof(terra::Tile))
            for (std::uint64_t field : {0, 2}) {
                const std::uint16_t bad = static_cast<std::uint16_t>(tiles[i + field] | tiles[i + field + 1] << 8);
                if (bad >= blocks.size()) {
                    why = "the tile at byte " + std::to_string(i) + " of the tiles names the block " +
                        std::to_string(bad) + " past the " + std::to_string(blocks.size()) +
                        " blocks of the dictionary";
                    return false;
                }
            }
    }
    std::size_t used = 0, resolved = 0;
    // Distinct used ids within the table, and how many of them the dictionary resolves.
    for (std::size_t id = 0; id < blocks.size() && id < uses.size(); ++id)
        if (uses[id]) {
            ++used;
            resolved += dictionary.resolves(AssetDictionary::Blocks, id) ? 1 : 0;
        }
    // More than half must resolve: 10 used with 5 resolved is rejected, 6 passes; no used ids
    // passes.
    if (used > 0 && resolved * 2 <= used) {
        why = "the dictionary resolves only " + std::to_string(resolved) + " of the " + std::to_string(used) +
            " blocks the tiles use: it is not this world's";
        return false;
    }
    // As the tiles are applied: a block the table does not translate is air. Air (0) stays air.
    for (std::size_t id = 1; id < blocks.size() && id < uses.size(); ++id)
        if (uses[id] && blocks[id] < 0) {
            const std::string& name = dictionary.savedName(AssetDictionary::Blocks, id);
            names.add(name, uses[id], DroppedEntries::tiles);
            told.add(name.empty() ? DroppedKind::IndexNotNamed : DroppedKind::DefinitionGone, name, uses[id]);
        }
    return true;
}
