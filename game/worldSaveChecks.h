// The checks a world file's blocks go through before anything of them is applied: saved biome
// records translated through the dictionary, the overlay grid's counts, and the tiles' block ids
// against the dictionary that names them.
#pragma once

#include "assets_api/assetId.h"
#include "assets_api/droppedEntries.h"

#include <array>
#include <cstdint>
#include <set>
#include <string>

namespace amb {
class StreamData;
}
class AssetDictionary;
struct BiomeDefinition;

// One kind of record a load dropped (decorations, the contents of chests, biome entries, tiles),
// counted by name under the reason it went, for one line of the standard output.
class DroppedKind {
public:
    enum Reason {
        // The dictionary names it, but this run has no definition of that name (or, for what is
        // saved by index alone, of that index).
        DefinitionGone,
        // It was in a chest that was dropped.
        ChestGone,
        // The dictionary names nothing under its index.
        IndexNotNamed,
        reasonCount
    };

    explicit DroppedKind(DroppedEntries::Noun noun) : m_noun(noun) {}
    void add(Reason why, const std::string& name, std::size_t n = 1) { m_parts[why].add(name, n, m_noun); }
    bool empty() const;
    // A part per reason: "96 decorations of hv_deco_grass_tuft were dropped: their definitions are
    // gone; 1 decoration of an unknown index was dropped: the dictionary names nothing under its index".
    std::string line() const;

private:
    DroppedEntries::Noun m_noun;
    std::array<DroppedEntries, reasonCount> m_parts;
};

// Turns the saved indices a biome names into this run's: ids the dictionary no longer resolves
// are dropped, counted in names under their saved names and in told under those and the biome's
// kind and record number. False, with why, when the record cannot be used: an unknown kind, or an
// area that is not finite, inverted or far outside a world of columns by rows tiles.
bool translateBiome(BiomeDefinition& biome, std::size_t record, const AssetDictionary& dictionary,
    const std::set<AssetId>& known, int columns, int rows, std::string& why, DroppedKind& told, DroppedEntries& names);

// Walks the overlay grid's stream form for that many regions: every count must fit in the data
// and the records must end with the payload. False, with why, otherwise.
bool checkOverlayGrid(const amb::StreamData& payload, std::size_t regions, std::string& why);

// The raw tiles' block ids: each must lie in the dictionary's blocks table, and most of the
// distinct blocks the tiles use must resolve to a block of this run, or the dictionary is not
// this world's. False, with why, otherwise. When they hold, the tiles of blocks this run does not
// have (they load as air) are counted by saved name in names and told: a tile once for each such
// block it holds, back or front, so one with the same block on both sides counts once.
bool checkTileIds(const unsigned char* tiles, std::uint64_t bytes, const AssetDictionary& dictionary, std::string& why,
    DroppedKind& told, DroppedEntries& names);
